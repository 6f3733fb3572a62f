#pragma once
// Hears a host parameter's changes for an open editor: registered as a dependent of the host
// parameter object, it only records the newest value. Hosts may change parameters from any thread,
// so nothing here touches the editor; the editor's tick collects the value on the GUI thread.

#include "base/source/fobject.h"

#include <atomic>

namespace Steinberg::Vst
{
class Parameter;
}

namespace Steinberg::Vst::Ostra
{
class VST3UpdateHandler : public FObject
{
  public:
    // [GUI thread] The parameter is not owned; the editor keeps it alive while the handler is
    // registered. Starts from the parameter's current value.
    explicit VST3UpdateHandler(Parameter* parameter);

    // [any thread] The host parameter announced a change: keep its value for the next tick.
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;

    // [GUI thread] The newest value recorded since the last call, if any.
    bool takeChange(double& normalized);
    // [GUI thread] A change taken but not applied yet (the user holds the control): offered again.
    void deferChange() { pending.store(true, std::memory_order_release); }
    // [GUI thread] The newest value known, taken or not.
    double newestValue() const { return latest.load(std::memory_order_acquire); }

    OBJ_METHODS(VST3UpdateHandler, FObject)

  private:
    Parameter* parameter = nullptr;
    std::atomic<double> latest{0.0};
    std::atomic<bool> pending{false};
};
} // namespace Steinberg::Vst::Ostra
