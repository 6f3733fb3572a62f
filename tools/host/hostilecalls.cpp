/*
 * Probes a plug-in with calls that ask for things that do not exist and records whether it refused
 * each one. Bus queries use indices past the end, negative or extreme indices, and directions and
 * media types beyond the valid ones. Controller probes cover parameter indices and an unused
 * parameter id, and, when those interfaces are offered, unit and program-list queries and MIDI
 * controller assignments with bad bus, channel or controller numbers. Every probe goes through
 * Calls, which runs it and appends a HostileCall; runHostileCalls returns that list in the order
 * the probes were made.
 */
#include "hostilecalls.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <functional>
#include <limits>
#include <set>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The int32 extremes join every list of missing indices, so range checks are also tried with
// values far from count and zero.
constexpr int32 kMinIndex = std::numeric_limits<int32>::min();
constexpr int32 kMaxIndex = std::numeric_limits<int32>::max();
// The program attribute every host asks for first.
constexpr char kNameAttribute[] = "Name";

// Indices that do not exist in a list of count entries.
std::vector<int32> missingIndices(int32 count)
{
    // For count 3 this gives {3, -1, INT32_MIN, INT32_MAX, 4}. count itself is the first index
    // past the end, and for count 0 that is index 0.
    std::vector<int32> indices{count, -1, kMinIndex, kMaxIndex};
    // count + 1 is added only below kMaxIndex - 1. For count INT32_MAX - 1 it would repeat
    // kMaxIndex, and for INT32_MAX it would overflow.
    if (count < kMaxIndex - 1)
        indices.push_back(count + 1);
    return indices;
}

// Collects one outcome per probe, judged by kind. A call passes when it returns anything other
// than kResultOk, a count passes only when it is zero, and a plain check passes when it holds.
class Calls
{
  public:
    void expectRefused(const std::string& name, const std::function<tresult()>& call)
    {
        const tresult result = call();
        // The raw tresult is kept beside the pass flag, so a report can show what the plug-in
        // actually returned.
        results.push_back({name, result, result != kResultOk});
    }
    // The count itself fills the result slot in place of a tresult.
    void expectZero(const std::string& name, int32 count) { results.push_back({name, count, count == 0}); }
    // kResultOk fills the result slot here; only holds decides the outcome.
    void expectTrue(const std::string& name, bool holds) { results.push_back({name, kResultOk, holds}); }
    std::vector<HostileCall> results;
};

// An id none of the given ids uses.
template <typename Id> Id unusedId(const std::set<Id>& used)
{
    // Counts down from 0x7FFFFFF0 until an id is free. With an empty set the start value is
    // returned, and with {0x7FFFFFF0, 0x7FFFFFEF} the result is 0x7FFFFFEE.
    Id candidate = static_cast<Id>(0x7FFFFFF0);
    while (used.count(candidate))
        --candidate;
    return candidate;
}

// For each of the four media and direction pairs, tries getBusInfo and activateBus at every
// missing index, and getBusArrangement for audio buses when there is a processor. It then uses
// invalid directions and media types, for which getBusCount must be zero and bus 0 must be
// refused.
void busCalls(Calls& calls, IComponent* component, IAudioProcessor* processor)
{
    const struct
    {
        MediaType type;
        const char* name;
    } media[] = {{kAudio, "audio"}, {kEvent, "event"}};
    const struct
    {
        BusDirection dir;
        const char* name;
    } directions[] = {{kInput, "input"}, {kOutput, "output"}};

    for (const auto& m : media)
        for (const auto& d : directions)
        {
            const int32 count = component->getBusCount(m.type, d.dir);
            // count comes from the plug-in itself, so the probes follow its real bus layout. With
            // no buses, even index 0 is probed as missing.
            for (int32 index : missingIndices(count))
            {
                const std::string where =
                    std::string(m.name) + " " + d.name + " bus " + std::to_string(index);
                // These lambdas capture by reference. expectRefused calls them at once, while the
                // loop variables they use are still alive.
                calls.expectRefused("getBusInfo " + where,
                                    [&]
                                    {
                                        BusInfo info{};
                                        return component->getBusInfo(m.type, d.dir, index, info);
                                    });
                calls.expectRefused("activateBus " + where,
                                    [&] { return component->activateBus(m.type, d.dir, index, true); });
                // Only audio buses have arrangements, so event buses skip this probe. Without a
                // processor it is skipped as well.
                if (m.type == kAudio && processor)
                    calls.expectRefused("getBusArrangement " + where,
                                        [&]
                                        {
                                            SpeakerArrangement arrangement = 0;
                                            return processor->getBusArrangement(d.dir, index, arrangement);
                                        });
            }
        }

    // 2 is the first value past the two valid directions. -1 and int32 max cover a negative value
    // and the extreme.
    for (BusDirection dir : {2, -1, kMaxIndex})
    {
        const std::string where = "direction " + std::to_string(dir);
        calls.expectZero("getBusCount audio " + where, component->getBusCount(kAudio, dir));
        calls.expectRefused("getBusInfo audio " + where + " bus 0",
                            [&]
                            {
                                BusInfo info{};
                                return component->getBusInfo(kAudio, dir, 0, info);
                            });
        calls.expectRefused("activateBus audio " + where + " bus 0",
                            [&] { return component->activateBus(kAudio, dir, 0, true); });
        if (processor)
            calls.expectRefused("getBusArrangement " + where + " bus 0",
                                [&]
                                {
                                    SpeakerArrangement arrangement = 0;
                                    return processor->getBusArrangement(dir, 0, arrangement);
                                });
    }
    // The same three bad values are used as media types. Those probes use the input direction only
    // and skip getBusArrangement, which takes no media type.
    for (MediaType type : {2, -1, kMaxIndex})
    {
        const std::string where = "media type " + std::to_string(type);
        calls.expectZero("getBusCount " + where, component->getBusCount(type, kInput));
        calls.expectRefused("getBusInfo " + where + " bus 0",
                            [&]
                            {
                                BusInfo info{};
                                return component->getBusInfo(type, kInput, 0, info);
                            });
        calls.expectRefused("activateBus " + where + " bus 0",
                            [&] { return component->activateBus(type, kInput, 0, true); });
    }
}

// Collects the ids of every parameter the plug-in describes, then probes missing indices and three
// calls on an id outside that set.
void parameterCalls(Calls& calls, IEditController* controller)
{
    std::set<ParamID> ids;
    const int32 count = controller->getParameterCount();
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        // An entry the plug-in fails to describe is skipped, so unusedId does not avoid its id.
        if (controller->getParameterInfo(i, info) == kResultOk)
            ids.insert(info.id);
    }
    for (int32 index : missingIndices(count))
        calls.expectRefused("getParameterInfo " + std::to_string(index),
                            [&]
                            {
                                ParameterInfo info{};
                                return controller->getParameterInfo(index, info);
                            });

    const ParamID unknown = unusedId(ids);
    const std::string id = " of unknown id " + std::to_string(unknown);
    calls.expectRefused("getParamStringByValue" + id,
                        [&]
                        {
                            String128 text{};
                            // Only the id is invalid here; 0.5 is an ordinary normalized value.
                            return controller->getParamStringByValue(unknown, 0.5, text);
                        });
    calls.expectRefused("getParamValueByString" + id,
                        [&]
                        {
                            // A one-character null-terminated string, so only the unknown id can
                            // cause the refusal.
                            TChar text[] = {'1', 0};
                            ParamValue value = 0.0;
                            return controller->getParamValueByString(unknown, text, value);
                        });
    calls.expectRefused("setParamNormalized" + id,
                        [&] { return controller->setParamNormalized(unknown, 0.5); });
}

void unitCalls(Calls& calls, IEditController* controller)
{
    // A controller without IUnitInfo skips every unit and program-list probe.
    FUnknownPtr<IUnitInfo> units(controller);
    if (!units)
        return;
    std::set<UnitID> unitIds;
    const int32 unitCount = units->getUnitCount();
    for (int32 i = 0; i < unitCount; ++i)
    {
        UnitInfo info{};
        if (units->getUnitInfo(i, info) == kResultOk)
            unitIds.insert(info.id);
    }
    for (int32 index : missingIndices(unitCount))
        calls.expectRefused("getUnitInfo " + std::to_string(index),
                            [&]
                            {
                                UnitInfo info{};
                                return units->getUnitInfo(index, info);
                            });
    // Read before the refused selectUnit, so the check after it can tell whether the refusal still
    // changed the selection.
    const UnitID selected = units->getSelectedUnit();
    const UnitID unknownUnit = unusedId(unitIds);
    calls.expectRefused("selectUnit of unknown id " + std::to_string(unknownUnit),
                        [&] { return units->selectUnit(unknownUnit); });
    calls.expectTrue("selected unit unchanged after a refused selectUnit",
                     units->getSelectedUnit() == selected);

    std::set<ProgramListID> listIds;
    const int32 listCount = units->getProgramListCount();
    for (int32 index : missingIndices(listCount))
        calls.expectRefused("getProgramListInfo " + std::to_string(index),
                            [&]
                            {
                                ProgramListInfo info{};
                                return units->getProgramListInfo(index, info);
                            });
    // Each list that describes itself is probed at its own missing program indices with all four
    // per-program queries. Its id is also collected so the unknown-list probe can avoid it.
    for (int32 i = 0; i < listCount; ++i)
    {
        ProgramListInfo list{};
        if (units->getProgramListInfo(i, list) != kResultOk)
            continue;
        listIds.insert(list.id);
        for (int32 program : missingIndices(list.programCount))
        {
            const std::string where =
                " list " + std::to_string(list.id) + " program " + std::to_string(program);
            calls.expectRefused("getProgramName" + where,
                                [&]
                                {
                                    String128 name{};
                                    return units->getProgramName(list.id, program, name);
                                });
            calls.expectRefused("getProgramInfo" + where,
                                [&]
                                {
                                    String128 value{};
                                    return units->getProgramInfo(list.id, program, kNameAttribute, value);
                                });
            calls.expectRefused("hasProgramPitchNames" + where,
                                [&] { return units->hasProgramPitchNames(list.id, program); });
            calls.expectRefused("getProgramPitchName" + where,
                                [&]
                                {
                                    String128 name{};
                                    // Only the program index is out of range here; the pitch is
                                    // held fixed.
                                    return units->getProgramPitchName(list.id, program, 60, name);
                                });
        }
    }
    // An id used by none of the described lists. With no lists it is 0x7FFFFFF0.
    const ProgramListID unknownList = unusedId(listIds);
    calls.expectRefused("getProgramName of unknown list " + std::to_string(unknownList),
                        [&]
                        {
                            String128 name{};
                            return units->getProgramName(unknownList, 0, name);
                        });
    calls.expectRefused("getProgramInfo of unknown list",
                        [&]
                        {
                            String128 value{};
                            return units->getProgramInfo(unknownList, 0, kNameAttribute, value);
                        });
}

void midiMappingCalls(Calls& calls, IComponent* component, IEditController* controller)
{
    // A controller without IMidiMapping skips the MIDI probes.
    FUnknownPtr<IMidiMapping> mapping(controller);
    if (!mapping)
        return;
    const int32 eventBuses = component->getBusCount(kEvent, kInput);
    BusInfo firstBus{};
    // The channel count of the first event input bus, or 0 when there is none. That count is then
    // probed as the first channel past the end.
    const int32 channels = eventBuses > 0 && component->getBusInfo(kEvent, kInput, 0, firstBus) == kResultOk
                               ? firstBus.channelCount
                               : 0;
    // Each row makes one field bad against bus 0, channel 0 and controller 7. The bad field is the
    // bus count or an extreme bus, the channel count or int16 extremes for the channel, or
    // negative and out-of-range controller numbers.
    const struct
    {
        int32 bus;
        int32 channel;
        int32 controllerNumber;
    } cases[] = {
        {eventBuses, 0, 7}, {-1, 0, 7},     {kMinIndex, 0, 7}, {kMaxIndex, 0, 7},
        {0, channels, 7},   {0, -1, 7},     {0, 32767, 7},     {0, -32768, 7},
        {0, 0, -1},         {0, 0, -32768}, {0, 0, 32767},
    };
    for (const auto& c : cases)
        calls.expectRefused(
            "getMidiControllerAssignment bus " + std::to_string(c.bus) + " channel " +
                std::to_string(c.channel) + " controller " + std::to_string(c.controllerNumber),
            [&]
            {
                ParamID id = 0;
                // The channel is cast to int16. The values 32767 and -32768 are that type's
                // limits, so they pass the cast unchanged.
                return mapping->getMidiControllerAssignment(c.bus, static_cast<int16>(c.channel),
                                                            static_cast<CtrlNumber>(c.controllerNumber), id);
            });
}
} // namespace

std::vector<HostileCall> runHostileCalls(PluginInstance& plugin)
{
    Calls calls;
    busCalls(calls, plugin.component(), plugin.processor());
    // Without a controller, only the bus probes are recorded.
    if (IEditController* controller = plugin.controller())
    {
        parameterCalls(calls, controller);
        unitCalls(calls, controller);
        // The component is passed as well, to find the event bus and channel counts for the MIDI
        // cases.
        midiMappingCalls(calls, plugin.component(), controller);
    }
    return calls.results;
}
