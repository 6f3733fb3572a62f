// Calls a careless host makes, straight at the object: indices and ids that do not exist, null
// buffers, bus directions and media types that do not exist. Each gets its error code, none throws.
#include "hostcallguard.h"
#include "plugincore.h"
#include "pluginfixture.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{

// The int32 extremes catch index checks that go wrong through sign or overflow arithmetic, not
// just through off-by-one.
constexpr int32 kMin = std::numeric_limits<int32>::min();
constexpr int32 kMax = std::numeric_limits<int32>::max();

// Any thrown type becomes kInternalError, whether it is a standard exception or an int. A normal
// return passes through unchanged, and the two-argument form answers with its given fallback, here
// -1.
TEST(HostCallGuard, TurnsAnyExceptionIntoTheFailureAnswer)
{
    EXPECT_EQ(guardHostCall([]() -> tresult { throw std::out_of_range("at"); }), kInternalError);
    EXPECT_EQ(guardHostCall([]() -> tresult { throw std::bad_alloc(); }), kInternalError);
    EXPECT_EQ(guardHostCall([]() -> tresult { throw 7; }), kInternalError);
    EXPECT_EQ(guardHostCall([]() -> tresult { return kResultFalse; }), kResultFalse);
    EXPECT_EQ(guardHostCall<int32>(-1, []() -> int32 { throw std::runtime_error("x"); }), -1);
}

using HostileCalls = TestHost::PluginFixture<>;

TEST_F(HostileCalls, EachIsRefusedWithItsCode)
{
    const int32 parameterCount = controller()->getParameterCount();
    // With 148 parameters, index 148 is the first one past the end.
    ASSERT_EQ(parameterCount, 148);
    ParameterInfo parameterInfo{};
    UnitInfo unitInfo{};
    ProgramListInfo listInfo{};
    BusInfo busInfo{};
    SpeakerArrangement arrangement = 0;
    String128 text{};
    TChar one[] = {'1', 0};
    ParamValue value = 0.0;
    const auto list = kFactoryPresetListID;
    // The preset count is the first program index that does not exist.
    const auto pastTheEnd = static_cast<int32>(plugin->core()->presetCount());

    // A table of named calls. Each lambda captures the locals above by reference and returns the
    // code the call gave, beside the code expected. Bad indices for parameters, units, buses and
    // arrangements get kInvalidArgument; unknown programs, ids, lists and units get kResultFalse;
    // null output buffers get either code, as each row says.
    const struct
    {
        const char* name;
        std::function<tresult()> call;
        tresult expected;
    } cases[] = {
        {"getParameterInfo count", [&] { return controller()->getParameterInfo(148, parameterInfo); },
         kInvalidArgument},
        {"getParameterInfo -1", [&] { return controller()->getParameterInfo(-1, parameterInfo); },
         kInvalidArgument},
        {"getParameterInfo min", [&] { return controller()->getParameterInfo(kMin, parameterInfo); },
         kInvalidArgument},
        {"getParameterInfo max", [&] { return controller()->getParameterInfo(kMax, parameterInfo); },
         kInvalidArgument},
        {"getUnitInfo 1", [&] { return units()->getUnitInfo(1, unitInfo); }, kInvalidArgument},
        {"getUnitInfo -1", [&] { return units()->getUnitInfo(-1, unitInfo); }, kInvalidArgument},
        {"getUnitInfo max", [&] { return units()->getUnitInfo(kMax, unitInfo); }, kInvalidArgument},
        {"getProgramListInfo 1", [&] { return units()->getProgramListInfo(1, listInfo); }, kInvalidArgument},
        {"getProgramListInfo -1", [&] { return units()->getProgramListInfo(-1, listInfo); },
         kInvalidArgument},
        {"getProgramName past the end", [&] { return units()->getProgramName(list, pastTheEnd, text); },
         kResultFalse},
        {"getProgramName -1", [&] { return units()->getProgramName(list, -1, text); }, kResultFalse},
        {"getProgramName max", [&] { return units()->getProgramName(list, kMax, text); }, kResultFalse},
        {"getProgramName other list", [&] { return units()->getProgramName(7, 0, text); }, kResultFalse},
        {"getProgramName null", [&] { return units()->getProgramName(list, 0, nullptr); }, kResultFalse},
        {"getProgramInfo 1", [&] { return units()->getProgramInfo(list, 1, "Name", text); }, kResultFalse},
        {"getProgramInfo min", [&] { return units()->getProgramInfo(list, kMin, "Name", text); },
         kResultFalse},
        {"getProgramInfo other list", [&] { return units()->getProgramInfo(7, 0, "Name", text); },
         kResultFalse},
        {"getProgramInfo null id", [&] { return units()->getProgramInfo(list, 0, nullptr, text); },
         kInvalidArgument},
        {"hasProgramPitchNames -1", [&] { return units()->hasProgramPitchNames(list, -1); }, kResultFalse},
        {"getProgramPitchName max", [&] { return units()->getProgramPitchName(list, kMax, 60, text); },
         kResultFalse},
        {"getProgramPitchName null", [&] { return units()->getProgramPitchName(list, 0, 60, nullptr); },
         kInvalidArgument},
        {"selectUnit unknown", [&] { return units()->selectUnit(5); }, kResultFalse},
        {"selectUnit -7", [&] { return units()->selectUnit(-7); }, kResultFalse},
        {"getBusInfo audio in 2", [&] { return component()->getBusInfo(kAudio, kInput, 2, busInfo); },
         kInvalidArgument},
        {"getBusInfo audio out -1", [&] { return component()->getBusInfo(kAudio, kOutput, -1, busInfo); },
         kInvalidArgument},
        {"getBusInfo event in 1", [&] { return component()->getBusInfo(kEvent, kInput, 1, busInfo); },
         kInvalidArgument},
        {"getBusInfo direction 2", [&] { return component()->getBusInfo(kAudio, 2, 0, busInfo); },
         kInvalidArgument},
        {"getBusInfo direction -1", [&] { return component()->getBusInfo(kAudio, -1, 0, busInfo); },
         kInvalidArgument},
        {"getBusInfo media 2", [&] { return component()->getBusInfo(2, kInput, 0, busInfo); },
         kInvalidArgument},
        {"activateBus direction 3", [&] { return component()->activateBus(kAudio, 3, 0, true); },
         kInvalidArgument},
        {"activateBus event out", [&] { return component()->activateBus(kEvent, kOutput, 0, true); },
         kInvalidArgument},
        {"getBusArrangement direction 2", [&] { return processor()->getBusArrangement(2, 0, arrangement); },
         kInvalidArgument},
        {"getBusArrangement out 1", [&] { return processor()->getBusArrangement(kOutput, 1, arrangement); },
         kInvalidArgument},
        {"getBusArrangement in min",
         [&] { return processor()->getBusArrangement(kInput, kMin, arrangement); }, kInvalidArgument},
        {"getParamStringByValue unknown",
         [&] { return controller()->getParamStringByValue(999999, 0.5, text); }, kResultFalse},
        {"getParamStringByValue null", [&] { return controller()->getParamStringByValue(0, 0.5, nullptr); },
         kInvalidArgument},
        {"getParamValueByString unknown",
         [&] { return controller()->getParamValueByString(999999, one, value); }, kResultFalse},
        {"getParamValueByString null", [&] { return controller()->getParamValueByString(0, nullptr, value); },
         kInvalidArgument},
        {"setParamNormalized unknown", [&] { return controller()->setParamNormalized(999999, 0.5); },
         kResultFalse},
        {"setKnobMode 3", [&] { return plugin->setKnobMode(3); }, kInvalidArgument},
        {"setKnobMode -1", [&] { return plugin->setKnobMode(-1); }, kInvalidArgument},
        {"notify null", [&] { return plugin->notify(nullptr); }, kInvalidArgument},
        {"getState null", [&] { return component()->getState(nullptr); }, kResultFalse},
        {"setState null", [&] { return component()->setState(nullptr); }, kResultFalse},
    };
    // EXPECT_NO_THROW lets a throwing case be reported by name while the loop goes on. Because
    // result starts at kResultOk, which no row expects, a case that throws also fails its code
    // check.
    for (const auto& c : cases)
    {
        tresult result = kResultOk;
        EXPECT_NO_THROW(result = c.call()) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
    }
    // Nothing the refused calls touched has changed.
    EXPECT_EQ(units()->getSelectedUnit(), kRootUnitID);
    // The object reports two audio input buses.
    EXPECT_EQ(component()->getBusCount(kAudio, kInput), 2);
}

// getBusCount answers with a count rather than a result code, so a direction or media type that
// does not exist gives zero buses.
TEST_F(HostileCalls, CountsOfDirectionsAndTypesThatDoNotExistAreZero)
{
    for (BusDirection dir : {2, -1, kMax})
        EXPECT_EQ(component()->getBusCount(kAudio, dir), 0) << dir;
    for (MediaType type : {2, -1, kMin})
        EXPECT_EQ(component()->getBusCount(type, kInput), 0) << type;
    // The real ones still answer.
    EXPECT_EQ(component()->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(component()->getBusCount(kEvent, kInput), 1);
}

} // namespace
