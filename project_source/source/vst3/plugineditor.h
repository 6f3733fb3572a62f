#pragma once
// The plug-in's editor view: the IPlugView the host embeds, the editor GUI itself, and the GUI's window
// frame. It opens the GUI when the host attaches it to a window, keeps the host window at the GUI's
// size, and carries host parameter changes into the bound controls on the GUI's own tick.

#include "editorcontentscale.h"
#include "guiinterfaces.h"
#include "plugingui.h"
#include "threadcheck.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/vsttypes.h"
#include "public.sdk/source/common/pluginview.h"

#include <map>

class PluginBase;

namespace Steinberg::Vst
{
class Parameter;
}

namespace Steinberg::Vst::Ostra
{
class GUIPluginConnector;
class PluginHostConnector;
class VST3Plugin;
class VST3UpdateHandler;

class PluginEditor : public CPluginView,
                     public VSTGUI::PluginGUI,
                     public IGUIWindowFrame,
                     public IPlugViewContentScaleSupport,
                     public VSTGUI::IScaleFactorChangedListener
{
  public:
    // None of these is owned; each outlives the view. The view starts with an empty rectangle.
    PluginEditor(PluginBase* core, GUIPluginConnector* guiConnector, PluginHostConnector* hostConnector,
                 VST3Plugin* plugin);
    ~PluginEditor() override;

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

    // The key hooks of the GUI stay reachable beside the view's own.
    using VSTGUI::PluginGUI::onKeyDown;
    using VSTGUI::PluginGUI::onKeyUp;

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
    // [main thread] One timer tick, with the plug-in side checked first.
    void idleUpdate() override;

    // [main thread] How many host parameters the open editor follows.
    size_t updateHandlerCount() const { return updateHandlers.size(); }
    // [main thread] The component is terminating: from now on nothing of the plug-in side that it
    // is about to destroy is reached, whatever the user does in a window still open.
    void pluginTerminating();

    // Type queries stay the view base's: the class answers as "CPluginView". Its interfaces are
    // the view base's and the content scale support.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE;
    REFCOUNT_METHODS(CPluginView)

  protected:
    // Once the editor follows a host parameter, the value its handler recorded: host threads may
    // be writing the parameter object itself.
    double pluginPosition(uint32_t tag) override;

  private:
    bool openGUI(void* parent, IGUIPluginConnector* connector);
    void followPluginSide();
    void addUpdateHandlers();
    void removeUpdateHandlers();
    void applyContentScale();
    void applyHostChanges();
    // The size the editor opens at: the layout's size at the stored "Scale GUI" entry.
    int64_t storedScaleIndex() const;
    ViewRect openingRect() const;
    // What the host sees: the open frame's size, or before attach the opening size.
    ViewRect currentRect() const;

    std::map<ParamID, IPtr<VST3UpdateHandler>> updateHandlers;
    // The host parameters the handlers depend on: a handler is unregistered from the object it was
    // registered with, whatever the controller holds by then.
    std::map<ParamID, IPtr<Parameter>> followedParameters;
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
