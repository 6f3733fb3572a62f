#pragma once
// The editor's controller: loads the layout once, builds a frame with the template "Editor" when the
// host hands over a window, keeps controls and parameters in step through one ControlBinding per tag,
// switches the zoom, and releases everything again on close. Every operation runs on the GUI thread.

#include "controlbindingregistry.h"
#include "guiinterfaces.h"
#include "pluginparameter.h"

#include "vstgui/lib/ccommandmenuitem.h"
#include "vstgui/lib/cfileselector.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/iframeobservers.h"
#include "vstgui/lib/platformtype.h"
#include "vstgui/lib/vstguieditorinterface.h"
#include "vstgui/uidescription/icontroller.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI
{
class CControl;
class ControlBinding;
class UIDescription;

class PluginGUI : public IController,
                  public IViewAddedRemovedObserver,
                  public IMouseObserver,
                  public IKeyboardHook,
                  public VSTGUIEditorInterface,
                  public CBaseObject,
                  public ICommandMenuItemTarget,
                  public IGUIView
{
  public:
    // Tags the editor itself gives meaning to (besides the parameter ids).
    static constexpr int32_t kTagXYTrackpad = 131073;
    static constexpr int32_t kTagWritePresetFile = 131076;
    static constexpr int32_t kTagScaleGuiSize = 131077;
    static constexpr uint32_t kTickPeriodMs = 50;

    // [main thread] Parses the layout resource `layoutName` (registered with the toolkit by the
    // first editor of the module).
    explicit PluginGUI(const std::string& layoutName);
    ~PluginGUI() override;
    PluginGUI(const PluginGUI&) = delete;
    PluginGUI& operator=(const PluginGUI&) = delete;

    // [main thread] Builds the frame inside `parent` from `templateName`, copying `parameters` (the
    // caller keeps its own). `config` carries the platform's extras (the host's run loop on X11).
    // False, with nothing left open, when there are no parameters, no layout or no template.
    bool open(const std::string& templateName, void* parent, const std::vector<PluginParameter*>* parameters,
              const PlatformType& platformType, IGUIPluginConnector* guiConnector,
              IPlatformFrameConfig* config = nullptr);
    // [main thread] Releases what open built; safe without a successful open.
    void close();
    bool isOpen() const { return frame != nullptr; }

    // IGUIView
    void setWindowFrame(IGUIWindowFrame* frame) override { windowFrame = frame; }

    // For the views, the update handlers and the preset writer.
    ControlBinding* bindingFor(int32_t tag) const;
    PluginParameter* snapshotParameter(uint32_t id) const;
    const std::vector<PluginParameter*>& getParameterSnapshot() const { return parameterSnapshot; }
    IGUIPluginConnector* getConnector() const { return connector; }
    UIDescription* getDescription() const { return description; }
    void addMeterControl(const PluginParameter* parameter, CControl* control);
    void removeMeterControl(CControl* control);
    // Pulls the plug-in side's value of `tag` into its controls.
    void refreshControls(int32_t tag);
    // Turns a "Scale GUI" index into the zoom, rescales the frame and asks the window to follow.
    void applyScale(int64_t index);
    // [GUI thread] The host changed "Scale GUI" (automation, undo, a preset, a state load): the next
    // tick applies it as a pick of the menu does, so the window and the menu agree. Several changes
    // within one tick resize once.
    void followHostScale(int64_t index) { hostScale = index; }
    double getZoom() const { return zoom; }
    // The zoom of a "Scale GUI" index (100 % outside the table).
    static double zoomForScale(int64_t index);
    // The unscaled size of `templateName` in the layout, read without opening anything; false
    // without a layout or a "size" on the template.
    bool templateSize(const std::string& templateName, CPoint& size) const;
    float getGuiWidth() const { return guiWidth; }
    float getGuiHeight() const { return guiHeight; }
    // Writes the current settings as preset source text (asks for a file first; where the platform
    // can, the dialog runs without blocking and the tick writes the file once it is answered; where
    // its dialogs are modal only, the next tick runs it).
    void writePresetFile();
    bool isPresetDialogOpen() const { return presetDialog != nullptr; }

    // IController
    void valueChanged(CControl* control) override;
    int32_t controlModifierClicked(CControl* /*control*/, CButtonState /*button*/) override { return 0; }
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;
    void controlTagWillChange(CControl* control) override;
    void controlTagDidChange(CControl* control) override;
    int32_t getTagForName(UTF8StringPtr /*name*/, int32_t registeredTag) const override
    {
        return registeredTag;
    }
    IControlListener* getControlListener(UTF8StringPtr /*controlTagName*/) override { return this; }
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
    CView* verifyView(CView* view, const UIAttributes& /*attributes*/,
                      const IUIDescription* /*description*/) override
    {
        return view;
    }
    IController* createSubController(UTF8StringPtr name, const IUIDescription* description) override;
    // [main thread] One timer tick: the plug-in side's tick, the meters, the frame's redraw.
    virtual void idleUpdate();

    // VSTGUIEditorInterface
    int32_t getKnobMode() const override;

    // CBaseObject: the timer's tick. The GUI outlives a tick that runs a modal dialog, whatever its
    // owner releases meanwhile.
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // IViewAddedRemovedObserver
    void onViewAdded(CFrame* /*frame*/, CView* /*view*/) override {}
    void onViewRemoved(CFrame* frame, CView* view) override;

    // IMouseObserver
    void onMouseEntered(CView* /*view*/, CFrame* /*frame*/) override {}
    void onMouseExited(CView* /*view*/, CFrame* /*frame*/) override {}

    // IKeyboardHook
    int32_t onKeyDown(const VstKeyCode& /*code*/, CFrame* /*frame*/) override { return -1; }
    int32_t onKeyUp(const VstKeyCode& /*code*/, CFrame* /*frame*/) override { return -1; }

    // ICommandMenuItemTarget
    bool validateCommandMenuItem(CCommandMenuItem* /*item*/) override { return false; }
    bool onCommandMenuItemSelected(CCommandMenuItem* /*item*/) override { return false; }

  protected:
    // [main thread] The plug-in side's position of `tag`, read when a control of it is bound.
    virtual double pluginPosition(uint32_t tag);
    bool buildEditorView();
    void registerControl(int32_t tag, CControl* control);
    void unregisterControl(int32_t tag, CControl* control);
    void reportTypedValue(CControl* label, ControlBinding& binding, double& plain, double& position,
                          bool& accepted);
    bool padValueChanged(CControl* control);
    bool padTagDidChange(CControl* control);
    bool padRemoved(CControl* control);
    std::vector<uint32_t> editedTags(CControl* control) const;
    void endOpenEdits();
    void pollPresetDialog();
    void runModalPresetDialog();
    // The platform's dialog, started without blocking where it can, else asked modally for a path
    // (empty when cancelled). Tests stand in for the user here.
    virtual bool startPresetDialog(CNewFileSelector& selector);
    virtual std::string askPresetPathModally(CNewFileSelector& selector);
    void writePresetText(const std::string& path);
    bool layoutBitmapsLoad() const;
    void releaseOpenState();
    void discardFailedFrame();

    IGUIPluginConnector* connector = nullptr; // not owned
    UIDescription* description = nullptr;     // one reference held
    std::string templateName;
    std::string layoutName;
    double zoom = 1.0;
    CVSTGUITimer* timer = nullptr; // one reference held
    float guiWidth = 400.0f;
    float guiHeight = 200.0f;
    IGUIWindowFrame* windowFrame = nullptr; // not owned
    int32_t knobMode = 2;
    ControlBindingRegistry bindings;
    std::vector<CControl*> meterControls;            // one reference each
    std::vector<PluginParameter*> parameterSnapshot; // owned
    std::map<uint32_t, int32_t> openEdits;           // tag -> edits begun and not yet ended
    // The preset file dialog while it is open or waits for the tick to run it modally; released
    // (and so ended, or never run) when the editor closes.
    SharedPointer<CNewFileSelector> presetDialog;
    bool presetDialogWaits = false;
    // A "Scale GUI" entry the host set since the last tick, or none.
    std::optional<int64_t> hostScale;
};
} // namespace VSTGUI
