// VST3Plugin, state: one flat little-endian record of every core parameter's plain value and the
// bypass flag. One reader serves both sides: the component side restores the core, the controller
// side the host parameters.
#include "vst3plugin.h"

#include "plugincore.h"
#include "storedfloat.h"

#include "base/source/fstreamer.h"

#include <cmath>

namespace Steinberg::Vst::Ostra
{

namespace
{

// The one reader of the record, for both sides: the header, one double per core parameter in table
// order, then the bypass flag. Each value goes to its destination as soon as it is read. A read that
// fails ends the load with kResultFalse and what was delivered before it stays, so a truncated record
// restores its complete prefix on the component and the controller side alike.
template <typename ValueDestination, typename BypassDestination>
tresult readStateRecord(IBStream* state, PluginCore& core, ValueDestination deliverValue,
                        BypassDestination deliverBypass)
{
    IBStreamer streamer(state, kLittleEndian);
    uint64 header = 0;
    if (!streamer.readInt64u(header))
        return kResultFalse;
    const uint32_t count = core.parameterCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        PluginParameter* parameter = core.parameterAt(i);
        if (!parameter)
            continue;
        double value = 0.0;
        if (!streamer.readDouble(value))
            return kResultFalse;
        deliverValue(*parameter, value);
    }
    int16 bypassFlag = 0;
    if (!streamer.readInt16(bypassFlag))
        return kResultFalse;
    deliverBypass(bypassFlag != 0);
    return kResultOk;
}

} // namespace

tresult VST3Plugin::saveComponentState(IBStream* state)
{
    if (!state || !pluginCore)
        return kResultFalse;
    IBStreamer streamer(state, kLittleEndian);
    if (!streamer.writeInt64u(0))
        return kResultFalse;
    const uint32_t count = pluginCore->parameterCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const PluginParameter* parameter = pluginCore->parameterAt(i);
        if (!parameter)
            continue;
        if (!streamer.writeDouble(static_cast<double>(parameter->plainValue())))
            return kResultFalse;
    }
    if (!streamer.writeInt16(isBypassed() ? 1 : 0))
        return kResultFalse;
    return kResultOk;
}

tresult VST3Plugin::loadComponentState(IBStream* state)
{
    if (!state || !pluginCore)
        return kResultFalse;
    return readStateRecord(
        state, *pluginCore,
        [](PluginParameter& parameter, double value)
        {
            // Not range-checked here: the core limits what it applies at its next refresh.
            // Into the value itself, not the smoother's target, without switching the smoothing off
            // and on under the audio thread's eyes.
            parameter.storePlainValue(toStoredFloat(value));
        },
        [this](bool isOn)
        {
            bypassed.store(isOn);
            setParamNormalized(kBypassParamID, isOn ? 1.0 : 0.0);
        });
}

tresult PLUGIN_API VST3Plugin::setComponentState(IBStream* state)
{
    return guardHostCall([&]() -> tresult { return loadControllerState(state); });
}

tresult VST3Plugin::loadControllerState(IBStream* state)
{
    if (!state || !pluginCore)
        return kResultFalse;
    return readStateRecord(
        state, *pluginCore,
        [this](const PluginParameter& parameter, double value)
        {
            Parameter* host = getParameterObject(parameter.id);
            if (!host)
                return;
            // A list value outside the list selects the entry the core's bound variable gets.
            if (parameter.kind == ValueKind::List)
                value = listIndexOf(value, static_cast<uint32_t>(parameter.entries.size()));
            // A value that is not a number has no knob position: the host parameter keeps its own.
            const ParamValue normalized = host->toNormalized(value);
            if (!std::isnan(normalized))
                EditControllerEx1::setParamNormalized(parameter.id, normalized);
        },
        [this](bool isOn) { bypassed.store(isOn); });
}

} // namespace Steinberg::Vst::Ostra
