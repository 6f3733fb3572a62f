// VST3Plugin, parameter bridge: the host parameters made from the core's, the MIDI mapping and bypass
// parameters, the factory presets, and controller-side changes passed on to the core.
#include "vst3plugin.h"

#include "antilogparameter.h"
#include "controlids.h"
#include "hosttext.h"
#include "logparameter.h"
#include "peakparameter.h"
#include "plugincore.h"
#include "voltoctaveparameter.h"
#include "vstparamupdatequeue.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Steinberg::Vst::Ostra
{

namespace
{

// Host values outside 0..1 are clamped at the boundary; a value that is not a number gives false.
bool clampNormalized(ParamValue& value)
{
    if (std::isnan(value))
        return false;
    if (value < 0.0)
        value = 0.0;
    else if (value > 1.0)
        value = 1.0;
    return true;
}

} // namespace

void VST3Plugin::createHostParameters()
{
    const uint32_t count = pluginCore->parameterCount();
    if (sampleAccurateMode)
        updateQueues.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        PluginParameter* parameter = pluginCore->parameterAt(i);
        if (!parameter)
            continue;
        if (sampleAccurateMode)
            updateQueues[i] = std::make_unique<VSTParamUpdateQueue>();
        createHostParameter(*parameter);
    }
    createMidiMappingParameters();
    createBypassParameter();
    createUnitsAndPresets();
}

void VST3Plugin::createHostParameter(const PluginParameter& parameter)
{
    const HostText title(parameter.name);
    const HostText units(parameter.units);
    const ParamID id = parameter.id;

    if (parameter.kind == ValueKind::Meter || parameter.kind == ValueKind::Unbound)
    {
        auto* peak = new PeakParameter(ParameterInfo::kIsReadOnly, id, title.get());
        peak->setNormalized(0.0);
        parameters.addParameter(peak);
        return;
    }
    if (parameter.kind == ValueKind::List)
    {
        // The editor's page and size are no sound settings: the component's state keeps them, hosts
        // restore them with it, and no automation list needs them.
        const bool editorSetting = id == controlID::m_uVIEW || id == controlID::SCALE_GUI_SIZE;
        const int32 flags = ParameterInfo::kIsList | (editorSetting ? 0 : ParameterInfo::kCanAutomate);
        auto* list = new StringListParameter(title.get(), id, nullptr, flags, kRootUnitID);
        for (const std::string& entry : parameter.entries)
        {
            HostText entryText(entry);
            list->appendString(entryText.units);
        }
        // The host starts where the core starts: a list whose default is not its first entry
        // ("Scale GUI" is "Normal") would otherwise show another value than the plug-in uses.
        const ParamValue defaultNormalized = list->toNormalized(parameter.defaultPlain);
        list->getInfo().defaultNormalizedValue = defaultNormalized;
        list->setNormalized(defaultNormalized);
        parameters.addParameter(list);
        return;
    }

    const ParamValue low = parameter.rangeLow;
    const ParamValue high = parameter.rangeHigh;
    const ParamValue defaultPlain = parameter.defaultPlain;
    const int32 flags = ParameterInfo::kCanAutomate;
    Parameter* host = nullptr;
    switch (parameter.taper)
    {
    case Taper::Log:
        host = new LogParameter(title.get(), id, units.get(), low, high, defaultPlain, 0, flags, kRootUnitID);
        break;
    case Taper::AntiLog:
        host = new AntiLogParameter(title.get(), id, units.get(), low, high, defaultPlain, 0, flags,
                                    kRootUnitID);
        break;
    case Taper::VoltOctave:
        host = new VoltOctaveParameter(title.get(), id, units.get(), low, high, defaultPlain, 0, flags,
                                       kRootUnitID);
        break;
    default:
        host =
            new RangeParameter(title.get(), id, units.get(), low, high, defaultPlain, 0, flags, kRootUnitID);
        break;
    }
    host->setPrecision(parameter.kind == ValueKind::Int ? 0 : static_cast<int32>(parameter.decimals));
    parameters.addParameter(host);
}

void VST3Plugin::createMidiMappingParameters()
{
    for (int32 n = 0; n < kMidiMapParamCount; ++n)
    {
        std::string name;
        if (n <= 127)
            name = "midiCC_" + std::to_string(n);
        else
            name = n == 128 ? "midiAT" : "midiPB";
        const HostText title(name);
        const ParamValue defaultValue = n == 7 ? 1.0 : 0.0;
        // Only the host's MIDI mapping writes them: hidden, so that no automation list or generic
        // editor offers 130 controls that are no setting of the flanger.
        parameters.addParameter(new RangeParameter(title.get(), kMidiMapParamBase + static_cast<ParamID>(n),
                                                   STR16(""), 0.0, 1.0, defaultValue, 0,
                                                   ParameterInfo::kIsHidden, kRootUnitID));
    }
}

void VST3Plugin::createBypassParameter()
{
    parameters.addParameter(new RangeParameter(STR16("Bypass"), kBypassParamID, STR16(""), 0.0, 1.0, 0.0, 0,
                                               ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
                                               kRootUnitID));
}

void VST3Plugin::createUnitsAndPresets()
{
    const uint32_t presetCount = pluginCore->presetCount();
    if (presetCount > 0)
    {
        auto* presets = new StringListParameter(STR16("MyPresets"), kPresetParamID, STR16(""),
                                                ParameterInfo::kIsProgramChange, kRootUnitID);
        for (uint32_t i = 0; i < presetCount; ++i)
        {
            HostText name(pluginCore->presetName(i));
            presets->appendString(name.units);
        }
        parameters.addParameter(presets);
    }

    addUnit(new Unit(STR16("Root"), kRootUnitID, kNoParentUnitId,
                     presetCount > 0 ? kFactoryPresetListID : kNoProgramListId));
    if (presetCount > 0)
    {
        auto* list = new ProgramList(STR16("Factory Presets"), kFactoryPresetListID, kRootUnitID);
        for (uint32_t i = 0; i < presetCount; ++i)
        {
            HostText name(pluginCore->presetName(i));
            list->addProgram(name.units);
        }
        addProgramList(list);
    }
}

tresult PLUGIN_API VST3Plugin::setParamNormalized(ParamID tag, ParamValue value)
{
    return guardHostCall([&]() -> tresult { return setControllerValue(tag, value); });
}

tresult VST3Plugin::setControllerValue(ParamID tag, ParamValue value)
{
    if (!clampNormalized(value))
        return kInvalidArgument;
    if (tag == kPresetParamID)
        return applyPreset(value);

    const tresult result = EditControllerEx1::setParamNormalized(tag, value);
    if (pluginCore)
        pluginCore->setParameterValueById(tag, normalizedParamToPlain(tag, value));
    return result;
}

tresult VST3Plugin::applyPreset(ParamValue normalizedIndex)
{
    Parameter* presets = getParameterObject(kPresetParamID);
    if (!presets || !pluginCore)
        return kResultFalse;
    const auto index = static_cast<uint32_t>(presets->toPlain(normalizedIndex));
    const PresetInfo* preset = pluginCore->presetAt(index);
    if (!preset)
        return kResultFalse;
    tresult result = kResultFalse;
    for (const PresetParameter& entry : preset->presetParameters)
    {
        const ParamValue normalized = plainParamToNormalized(entry.controlID, entry.value);
        const bool changed = getParamNormalized(entry.controlID) != normalized;
        pluginCore->setParameterValueById(entry.controlID, entry.value);
        // Through the base, so the editor's update handlers (the parameters' dependents) see it.
        result = EditControllerEx1::setParamNormalized(entry.controlID, normalized);
        // The host hears of each changed value as of an edit, so its controls, generic view and
        // automation lanes follow the program. (A restartComponent(kParamValuesChanged) from inside the
        // host's own program change stalls some hosts, which hold a lock around the call.)
        if (changed && componentHandler)
        {
            componentHandler->beginEdit(entry.controlID);
            componentHandler->performEdit(entry.controlID, normalized);
            componentHandler->endEdit(entry.controlID);
        }
    }
    return result;
}

void VST3Plugin::applyPresetValues(ParamValue normalizedIndex)
{
    // The program-change parameter's own mapping (a string list of presetCount entries), worked out
    // here without its object: the controller side belongs to the main thread.
    const uint32_t count = pluginCore ? pluginCore->presetCount() : 0;
    if (count == 0)
        return;
    const auto scaled = static_cast<uint32_t>(std::clamp(normalizedIndex, 0.0, 1.0) * count);
    const PresetInfo* preset = pluginCore->presetAt(std::min(scaled, count - 1));
    if (!preset)
        return;
    // Only atomic stores into the parameters: nothing allocates, nothing waits.
    for (const PresetParameter& entry : preset->presetParameters)
        pluginCore->setParameterValueById(entry.controlID, entry.value);
}

tresult PLUGIN_API VST3Plugin::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                     String128 string)
{
    if (!string)
        return kInvalidArgument;
    // The list classes index their entries with the value: one outside 0..1 would index past them.
    if (!clampNormalized(valueNormalized))
        valueNormalized = 0.0;
    return guardHostCall([&]() -> tresult
                         { return EditControllerEx1::getParamStringByValue(tag, valueNormalized, string); });
}

tresult PLUGIN_API VST3Plugin::getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                           CtrlNumber midiControllerNumber, ParamID& id)
{
    if (!pluginCore)
        return kResultFalse;
    id = kNoParamId;
    // The one event bus has 16 channels; every one of them maps alike, any other number is no channel.
    if (busIndex != 0 || channel < 0 || channel >= kMidiChannelCount)
        return kResultFalse;
    if (midiControllerNumber < kMidiMapParamCount)
    {
        // Negative controller numbers are not controllers: they map to nothing.
        if (midiControllerNumber < 0)
            return kResultFalse;
        id = kMidiMapParamBase + static_cast<ParamID>(midiControllerNumber);
        return kResultOk;
    }
    id = 0;
    return kResultFalse;
}

tresult PLUGIN_API VST3Plugin::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
    if (listId != kFactoryPresetListID || !name)
        return kResultFalse;
    Parameter* presets = getParameterObject(kPresetParamID);
    if (!presets)
        return kResultFalse;
    // An index without a preset would make the list look past its names.
    if (programIndex < 0 || programIndex > presets->getInfo().stepCount)
        return kResultFalse;
    return guardHostCall(
        [&]() -> tresult
        {
            presets->toString(presets->toNormalized(static_cast<ParamValue>(programIndex)), name);
            return kResultOk;
        });
}

} // namespace Steinberg::Vst::Ostra
