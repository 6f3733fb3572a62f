#pragma once
// IComponent and IEditController both declare getState/setState with the same signature, so one
// override in a class that implements both would answer for both. This face gives the component's
// pair its own names, so the controller's pair can answer differently (it has no state of its own).

#include "hostcallguard.h"

#include "pluginterfaces/vst/ivstcomponent.h"

namespace Steinberg::Vst
{

class ComponentStateFace : public IComponent
{
  public:
    // [main thread] The host saves the component: forwarded to saveComponentState.
    tresult PLUGIN_API getState(IBStream* state) SMTG_OVERRIDE
    {
        return guardHostCall([&]() -> tresult { return saveComponentState(state); });
    }
    // [main thread] The host restores the component: forwarded to loadComponentState.
    tresult PLUGIN_API setState(IBStream* state) SMTG_OVERRIDE
    {
        return guardHostCall([&]() -> tresult { return loadComponentState(state); });
    }

    // [main thread] Writes the component's state record; kNotImplemented unless overridden.
    virtual tresult saveComponentState(IBStream* /*state*/) { return kNotImplemented; }
    // [main thread] Reads the component's state record; kNotImplemented unless overridden.
    virtual tresult loadComponentState(IBStream* /*state*/) { return kNotImplemented; }
};

} // namespace Steinberg::Vst
