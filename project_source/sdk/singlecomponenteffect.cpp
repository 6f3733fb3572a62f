/*
 * Implements one object that answers the host's component, audio processor, edit controller, unit
 * and program calls. It keeps four bus lists (audio and event, each input and output) and the
 * current process set-up. Most host calls run their work through guardHostCall and check indices,
 * counts and pointers first. Bad input therefore gets kInvalidArgument or kResultFalse, while a
 * throw becomes kInternalError. Controller queries are passed on to EditControllerEx1 once those
 * checks pass. The add methods fill the bus lists, and terminate empties them. process,
 * setProcessing and routing answer kNotImplemented here.
 */
#include "singlecomponenteffect.h"

#include "pluginterfaces/vst/ivstmessage.h"

namespace Steinberg::Vst
{

SingleComponentEffect::SingleComponentEffect()
    : audioInputs(kAudio, kInput), audioOutputs(kAudio, kOutput), eventInputs(kEvent, kInput),
      eventOutputs(kEvent, kOutput)
{
    // A sensible set-up before the host sends one, so activation without set-up still has a rate.
    processSetup.processMode = kRealtime;
    // 32-bit samples, the only size canProcessSampleSize accepts.
    processSetup.symbolicSampleSize = kSample32;
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.sampleRate = 44100.0;
}

SingleComponentEffect::~SingleComponentEffect() = default;

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
    // Guarded, so a throw in the base initialize becomes kInternalError.
    return guardHostCall([&]() -> tresult { return EditControllerEx1::initialize(context); });
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
    return guardHostCall(
        [&]() -> tresult
        {
            // The busses are dropped before the base class terminates, so a terminated object
            // reports zero busses of every kind.
            removeAllBusses();
            return EditControllerEx1::terminate();
        });
}

// For example, (kEvent, kOutput) gives eventOutputs. An unknown media type gives null, which
// getBusCount reports as 0 busses.
BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
    // A direction other than input or output is refused, never taken as the other direction.
    if (dir != kInput && dir != kOutput)
        return nullptr;
    if (type == kAudio)
        return dir == kInput ? &audioInputs : &audioOutputs;
    if (type == kEvent)
        return dir == kInput ? &eventInputs : &eventOutputs;
    return nullptr;
}

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                               int32 flags)
{
    // Passing false to IPtr takes over the bus's creation reference instead of adding one, so
    // clearing the list releases the bus. The returned raw pointer is borrowed and stays valid
    // while the bus remains in the list.
    auto* bus = new AudioBus(name, busType, flags, arr);
    audioInputs.push_back(IPtr<Bus>(bus, false));
    return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arr, BusType busType,
                                                int32 flags)
{
    auto* bus = new AudioBus(name, busType, flags, arr);
    audioOutputs.push_back(IPtr<Bus>(bus, false));
    return bus;
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType busType,
                                               int32 flags)
{
    // Same ownership as the audio busses: the list keeps the creation reference.
    auto* bus = new EventBus(name, busType, flags, channels);
    eventInputs.push_back(IPtr<Bus>(bus, false));
    return bus;
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType busType,
                                                int32 flags)
{
    auto* bus = new EventBus(name, busType, flags, channels);
    eventOutputs.push_back(IPtr<Bus>(bus, false));
    return bus;
}

tresult SingleComponentEffect::removeAudioBusses()
{
    audioInputs.clear();
    audioOutputs.clear();
    return kResultOk;
}

tresult SingleComponentEffect::removeEventBusses()
{
    eventInputs.clear();
    eventOutputs.clear();
    return kResultOk;
}

tresult SingleComponentEffect::removeAllBusses()
{
    removeAudioBusses();
    removeEventBusses();
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode)
{
    return kNotImplemented;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
    BusList* list = getBusList(type, dir);
    // An unknown type or direction counts as zero busses, not as an error.
    return list ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index,
                                                     BusInfo& info)
{
    return guardHostCall(
        [&]() -> tresult
        {
            BusList* list = getBusList(type, dir);
            // The index is checked before at(), so misuse gets kInvalidArgument rather than the
            // guard's kInternalError.
            if (!list || index < 0 || index >= static_cast<int32>(list->size()))
                return kInvalidArgument;
            Bus* bus = list->at(static_cast<size_t>(index));
            // The media type and direction come from the request and the bus fills in the rest. A
            // false from the bus becomes kResultFalse.
            info.mediaType = type;
            info.direction = dir;
            return bus->getInfo(info) ? kResultOk : kResultFalse;
        });
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index,
                                                      TBool state)
{
    return guardHostCall(
        [&]() -> tresult
        {
            BusList* list = getBusList(type, dir);
            if (!list || index < 0 || index >= static_cast<int32>(list->size()))
                return kInvalidArgument;
            // The index is checked above; the state is passed to the bus as given.
            list->at(static_cast<size_t>(index))->setActive(state);
            return kResultOk;
        });
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool)
{
    // Activation is accepted with no work to do.
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // Null arrays are allowed only with a count of zero.
            if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
                return kInvalidArgument;
            // The host must give exactly one arrangement per existing bus. With one input and one
            // output bus, numIns 2 gives kResultFalse and nothing is changed.
            if (numIns != static_cast<int32>(audioInputs.size()) ||
                numOuts != static_cast<int32>(audioOutputs.size()))
                return kResultFalse;
            // Arrangement i goes to bus i, inputs first, then outputs.
            for (int32 i = 0; i < numIns; ++i)
                FCast<AudioBus>(audioInputs.at(static_cast<size_t>(i)).get())->setArrangement(inputs[i]);
            for (int32 i = 0; i < numOuts; ++i)
                FCast<AudioBus>(audioOutputs.at(static_cast<size_t>(i)).get())->setArrangement(outputs[i]);
            return kResultOk;
        });
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index,
                                                            SpeakerArrangement& arr)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // Only audio busses have arrangements, so the media type is fixed to audio.
            BusList* list = getBusList(kAudio, dir);
            if (!list || index < 0 || index >= static_cast<int32>(list->size()))
                return kInvalidArgument;
            auto* bus = FCast<AudioBus>(list->at(static_cast<size_t>(index)).get());
            // A bus in the audio list that is not an AudioBus answers kResultFalse.
            if (!bus)
                return kResultFalse;
            arr = bus->getArrangement();
            return kResultOk;
        });
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    // Only 32-bit samples; a request for 64-bit is refused.
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
    return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // A refused set-up leaves the previous processSetup in place, such as the defaults
            // from the constructor.
            if (canProcessSampleSize(setup.symbolicSampleSize) != kResultOk)
                return kResultFalse;
            processSetup = setup;
            return kResultOk;
        });
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::process(ProcessData&)
{
    return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
    return kNoTail;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements()
{
    return processContextRequirements;
}

int32 PLUGIN_API SingleComponentEffect::getParameterCount()
{
    // A throw makes the object report zero parameters.
    return guardHostCall<int32>(0, [&] { return EditControllerEx1::getParameterCount(); });
}

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // The index is checked against the parameter container before the base reads from it.
            if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
                return kInvalidArgument;
            return EditControllerEx1::getParameterInfo(paramIndex, info);
        });
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID tag, TChar* string,
                                                                ParamValue& valueNormalized)
{
    return guardHostCall(
        [&]() -> tresult
        {
            if (!string)
                return kInvalidArgument;
            return EditControllerEx1::getParamValueByString(tag, string, valueNormalized);
        });
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
    // A throw in a conversion gives 0.0.
    return guardHostCall<ParamValue>(
        0.0, [&] { return EditControllerEx1::normalizedParamToPlain(tag, valueNormalized); });
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
    return guardHostCall<ParamValue>(0.0, [&]
                                     { return EditControllerEx1::plainParamToNormalized(tag, plainValue); });
}

ParamValue PLUGIN_API SingleComponentEffect::getParamNormalized(ParamID tag)
{
    return guardHostCall<ParamValue>(0.0, [&] { return EditControllerEx1::getParamNormalized(tag); });
}

tresult PLUGIN_API SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
    return guardHostCall([&]() -> tresult { return EditControllerEx1::setComponentHandler(handler); });
}

tresult PLUGIN_API SingleComponentEffect::setKnobMode(KnobMode mode)
{
    // Only the three knob modes are passed on; any other value is refused before the base sees it.
    if (mode != kCircularMode && mode != kRelativCircularMode && mode != kLinearMode)
        return kInvalidArgument;
    return EditControllerEx1::setKnobMode(mode);
}

int32 PLUGIN_API SingleComponentEffect::getUnitCount()
{
    return static_cast<int32>(units.size());
}

tresult PLUGIN_API SingleComponentEffect::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // Same range check as the parameters, against the units container.
            if (unitIndex < 0 || unitIndex >= static_cast<int32>(units.size()))
                return kInvalidArgument;
            return EditControllerEx1::getUnitInfo(unitIndex, info);
        });
}

int32 PLUGIN_API SingleComponentEffect::getProgramListCount()
{
    return static_cast<int32>(programLists.size());
}

tresult PLUGIN_API SingleComponentEffect::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
    return guardHostCall(
        [&]() -> tresult
        {
            if (listIndex < 0 || listIndex >= static_cast<int32>(programLists.size()))
                return kInvalidArgument;
            return EditControllerEx1::getProgramListInfo(listIndex, info);
        });
}

tresult PLUGIN_API SingleComponentEffect::getProgramInfo(ProgramListID listId, int32 programIndex,
                                                         CString attributeId, String128 attributeValue)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // A null attribute id or value buffer is refused before the base writes into it.
            if (!attributeId || !attributeValue)
                return kInvalidArgument;
            return EditControllerEx1::getProgramInfo(listId, programIndex, attributeId, attributeValue);
        });
}

tresult PLUGIN_API SingleComponentEffect::hasProgramPitchNames(ProgramListID listId, int32 programIndex)
{
    return guardHostCall([&]() -> tresult
                         { return EditControllerEx1::hasProgramPitchNames(listId, programIndex); });
}

tresult PLUGIN_API SingleComponentEffect::getProgramPitchName(ProgramListID listId, int32 programIndex,
                                                              int16 midiPitch, String128 name)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // A null name buffer is refused.
            if (!name)
                return kInvalidArgument;
            return EditControllerEx1::getProgramPitchName(listId, programIndex, midiPitch, name);
        });
}

bool SingleComponentEffect::hasUnitId(UnitID unitId) const
{
    // Null entries in the unit list are skipped.
    for (const auto& unit : units)
        if (unit && unit->getID() == unitId)
            return true;
    return false;
}

tresult PLUGIN_API SingleComponentEffect::selectUnit(UnitID unitId)
{
    // An unknown unit id answers kResultFalse without reaching the base.
    if (!hasUnitId(unitId))
        return kResultFalse;
    return EditControllerEx1::selectUnit(unitId);
}

tresult PLUGIN_API SingleComponentEffect::notify(IMessage* message)
{
    return guardHostCall(
        [&]() -> tresult
        {
            // A null message, or one without an attribute list, is refused before the base reads
            // it.
            if (!message || !message->getAttributes())
                return kInvalidArgument;
            return EditControllerEx1::notify(message);
        });
}

} // namespace Steinberg::Vst
