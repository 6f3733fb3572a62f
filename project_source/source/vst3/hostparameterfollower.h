#pragma once
// How an open editor follows the host's parameters: one update handler per parameter it can show,
// registered with the host parameter object, recording changes from any thread; the GUI's tick
// applies what was recorded to the bound controls.

#include "base/source/fobject.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <functional>
#include <map>

namespace VSTGUI
{
class PluginGUI;
}

namespace Steinberg::Vst
{
class EditController;
class Parameter;
} // namespace Steinberg::Vst

namespace Steinberg::Vst::Ostra
{
class VST3UpdateHandler;

class HostParameterFollower
{
  public:
    HostParameterFollower();
    // Stops following: no handler stays registered with a parameter.
    ~HostParameterFollower();
    HostParameterFollower(const HostParameterFollower&) = delete;
    HostParameterFollower& operator=(const HostParameterFollower&) = delete;

    // [main thread] Follows each parameter of `controller` that `shown` accepts (once each).
    void follow(EditController& controller, const std::function<bool(ParamID)>& shown);
    // [main thread] Unregisters every handler from the parameter it was registered with.
    void stop();
    size_t count() const { return handlers.size(); }

    // [main thread] The newest value recorded for a followed parameter; false for one not followed.
    bool newestValue(ParamID id, double& normalized) const;
    // [GUI thread] Carries the changes recorded since the last call into the GUI's bound controls.
    // A control the user holds keeps its value; the host's newest value applies after release.
    // A new "Scale GUI" goes to the GUI's zoom too.
    void applyChanges(VSTGUI::PluginGUI& gui);

  private:
    std::map<ParamID, IPtr<VST3UpdateHandler>> handlers;
    // A handler is unregistered from the object it was registered with, whatever the controller
    // holds by then.
    std::map<ParamID, IPtr<Parameter>> followed;
};
} // namespace Steinberg::Vst::Ostra
