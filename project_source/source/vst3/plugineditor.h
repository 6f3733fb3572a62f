#pragma once
// The plug-in's editor view: the IPlugView the host embeds. Its own reference count, the host's, is
// the only one deciding its life. It owns the editor's GUI controller, opens it when the host attaches
// the view to a window, keeps the host window at the GUI's size, and follows the host's parameters for
// the GUI's tick.

#include "editorcontentscale.h"
#include "guiinterfaces.h"
#include "hostparameterfollower.h"
#include "threadcheck.h"
#include "vst3editorgui.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/vsttypes.h"
#include "public.sdk/source/common/pluginview.h"

class PluginBase;

namespace Steinberg::Vst::Ostra
{
class GUIPluginConnector;
class PluginHostConnector;
class VST3Plugin;

class PluginEditor : public CPluginView,
                     public IPlugViewContentScaleSupport,
                     public IGUIWindowFrame,
                     public VSTGUI::IScaleFactorChangedListener,
                     private VST3EditorGUI::ViewSide
{
  public:
    // None of these is owned; each outlives the view. The view starts with an empty rectangle.
    PluginEditor(PluginBase* core, GUIPluginConnector* guiConnector, PluginHostConnector* hostConnector,
                 VST3Plugin* plugin);
    ~PluginEditor() override;
    PluginEditor(const PluginEditor&) = delete;
    PluginEditor& operator=(const PluginEditor&) = delete;

    // IPlugView [main thread]
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API attached(void* parent, FIDString type) SMTG_OVERRIDE;
    tresult PLUGIN_API removed() SMTG_OVERRIDE;
    tresult PLUGIN_API onWheel(float /*distance*/) SMTG_OVERRIDE { return kResultFalse; }
    tresult PLUGIN_API onKeyDown(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/) SMTG_OVERRIDE
    {
        return kResultFalse;
    }
    tresult PLUGIN_API onKeyUp(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/) SMTG_OVERRIDE
    {
        return kResultFalse;
    }
    tresult PLUGIN_API getSize(ViewRect* size) SMTG_OVERRIDE;
    tresult PLUGIN_API onSize(ViewRect* newSize) SMTG_OVERRIDE;
    tresult PLUGIN_API onFocus(TBool /*state*/) SMTG_OVERRIDE { return kResultFalse; }
    tresult PLUGIN_API setFrame(IPlugFrame* frame) SMTG_OVERRIDE;
    tresult PLUGIN_API canResize() SMTG_OVERRIDE { return kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) SMTG_OVERRIDE;

    // IPlugViewContentScaleSupport [main thread]: the host's display scale, which multiplies
    // with "Scale GUI"; once given, the window's own display scale no longer counts.
    tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) SMTG_OVERRIDE;
    double contentScaleFactor() const { return contentScale.factor(); }

    // IScaleFactorChangedListener: the window moved to a display of another scale.
    void onScaleFactorChanged(VSTGUI::CFrame* frame, double newScaleFactor) override;

    // IGUIWindowFrame [main thread]
    bool resizeFrame(double left, double top, double right, double bottom) override;
    bool frameSize(double& left, double& top, double& right, double& bottom) override;
    void enableDesigner(bool /*enable*/) override {}

    // [main thread] The window kind the GUI opens in `attached`: the platform's own by default;
    // tests and screenshots draw offscreen.
    void setPlatformType(VSTGUI::PlatformType type) { platformType = type; }
    // [main thread] The editor's GUI controller, alive at least as long as the view.
    VST3EditorGUI& gui() const { return *editorGUI; }

    // [main thread] How many host parameters the open editor follows.
    size_t updateHandlerCount() const { return hostParameters.count(); }
    // [main thread] The component is terminating: from now on nothing of the plug-in side that it
    // is about to destroy is reached, whatever the user does in a window still open.
    void pluginTerminating();

    // Type queries stay the view base's: the class answers as "CPluginView". Its interfaces are
    // the view base's and the content scale support.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE;
    REFCOUNT_METHODS(CPluginView)

  private:
    // VST3EditorGUI::ViewSide
    void beforeTick() override;
    bool followedPosition(uint32_t tag, double& position) override;

    bool openGUI(void* parent, IGUIPluginConnector* connector);
    void closeGUI();
    void followPluginSide();
    void followHostParameters();
    void applyContentScale();
    // The size the editor opens at: the layout's size at the stored "Scale GUI" entry.
    int64_t storedScaleIndex() const;
    ViewRect openingRect() const;
    // What the host sees: the open frame's size, or before attach the opening size.
    ViewRect currentRect() const;

    // The one owner's reference: the view's destructor cuts the GUI's pointers back to it.
    VSTGUI::SharedPointer<VST3EditorGUI> editorGUI;
    HostParameterFollower hostParameters;
    PluginBase* core = nullptr;                   // not owned
    GUIPluginConnector* guiConnector = nullptr;   // not owned
    PluginHostConnector* hostConnector = nullptr; // not owned, kept for the plug-in side
    // The view keeps its controller alive, whatever order the host releases them in.
    IPtr<VST3Plugin> plugin;
    VSTGUI::PlatformType platformType = VSTGUI::PlatformType::kDefaultNative;
    EditorContentScale contentScale;
    // The host's GUI thread: the one that created the view.
    ThreadOwner guiThread;
};
} // namespace Steinberg::Vst::Ostra
