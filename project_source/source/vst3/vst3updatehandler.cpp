#include "vst3updatehandler.h"

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg::Vst::Ostra
{
VST3UpdateHandler::VST3UpdateHandler(Parameter* parameter) : parameter(parameter)
{
    if (parameter)
        latest.store(parameter->getNormalized(), std::memory_order_relaxed);
}

void PLUGIN_API VST3UpdateHandler::update(FUnknown*, int32 message)
{
    if (message != IDependent::kChanged || !parameter)
        return;
    // The value first, then the flag: a tick that sees the flag sees this value or a newer one.
    latest.store(parameter->getNormalized(), std::memory_order_release);
    pending.store(true, std::memory_order_release);
}

bool VST3UpdateHandler::takeChange(double& normalized)
{
    if (!pending.exchange(false, std::memory_order_acquire))
        return false;
    normalized = latest.load(std::memory_order_relaxed);
    return true;
}
} // namespace Steinberg::Vst::Ostra
