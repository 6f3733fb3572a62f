// The component's state record: exact bytes, round trip, truncated and odd records.

#include "bundlefixture.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr size_t kCoreParameters = 16;
// The record is an 8-byte header, then 16 doubles, then 2 bypass bytes: 8 + 128 + 2 = 138 bytes.
constexpr size_t kRecordSize = 8 + 8 * kCoreParameters + 2;

// stateOf serializes through getState into memory and copies out the bytes. It uses EXPECT because
// GoogleTest's ASSERT macros only work in functions returning void.
std::vector<unsigned char> stateOf(PluginInstance& plugin)
{
    MemoryStream stream;
    EXPECT_EQ(plugin.component()->getState(&stream), kResultOk);
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return std::vector<unsigned char>(data, data + stream.getSize());
}

// As a host loads a project: component first, then the controller, from the same bytes.
tresult loadState(PluginInstance& plugin, const std::vector<unsigned char>& bytes, size_t length,
                  tresult* controllerResult = nullptr)
{
    // MemoryStream takes a non-const pointer, so the bytes are cast. The streams are only passed
    // to setState and setComponentState.
    auto* data = const_cast<unsigned char*>(bytes.data());
    // The length may be shorter than the vector, which lets the tests simulate a truncated record.
    MemoryStream component(data, static_cast<TSize>(length));
    const tresult result = plugin.component()->setState(&component);
    // The controller gets a fresh stream over the same bytes so it reads from offset 0. Reusing
    // the first stream would leave it at the position where the component stopped.
    MemoryStream controller(data, static_cast<TSize>(length));
    const tresult second = plugin.controller()->setComponentState(&controller);
    if (controllerResult)
        *controllerResult = second;
    return result;
}

// Value i starts at byte 8 + 8i, after the header, so index 2 occupies bytes 24 to 31. memcpy
// avoids an unaligned double read.
double valueAt(const std::vector<unsigned char>& record, size_t index)
{
    double value = 0.0;
    std::memcpy(&value, record.data() + 8 + 8 * index, sizeof(value)); // little-endian machine
    return value;
}

// putValue writes value i at the same offset that valueAt reads.
void putValue(std::vector<unsigned char>& record, size_t index, double value)
{
    std::memcpy(record.data() + 8 + 8 * index, &value, sizeof(value));
}

// Plain values of a fresh instance in registration order.
const double kDefaults[kCoreParameters] = {1.0, static_cast<float>(0.18), 50.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                           1.0, static_cast<float>(0.18), 50.0, 0.0, 0.0, 0.0, 3.0};
} // namespace

TEST(State, FreshRecordIsHeaderValuesAndBypassFlag)
{
    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    const auto record = stateOf(*plugin);
    ASSERT_EQ(record.size(), kRecordSize);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(record[i], 0) << "header byte " << i;
    // Exact equality is required, so 0.18 must be stored as the float-rounded value that kDefaults
    // holds.
    for (size_t i = 0; i < kCoreParameters; ++i)
        EXPECT_EQ(valueAt(record, i), kDefaults[i]) << "value " << i;
    EXPECT_EQ(record[kRecordSize - 2], 0);
    EXPECT_EQ(record[kRecordSize - 1], 0);
}

TEST(State, RoundTripRestoresCoreValuesControllerAndBypass)
{
    auto source = Bundle::newInstance();
    ASSERT_TRUE(source);
    IEditController* controller = source->controller();
    // Normalized 0.25 for depth must be stored as plain 25.0 at index 2. FeedbackR at 1.0 becomes
    // 90.0 at index 12, and InputChannel at 1.0 becomes entry 3.
    controller->setParamNormalized(kDepth, 0.25);
    controller->setParamNormalized(kFeedbackR, 1.0);
    controller->setParamNormalized(kInputChannel, 1.0);
    controller->setParamNormalized(kRate, 0.3);
    // The bypass flag is the processor's: set it the way a host automates it.
    HostProcessData buffers;
    source->setup(48000.0, 64);
    source->activate();
    buffers.prepare(source->component(), source->processor(), 64, 48000.0);
    buffers.inputChanges.addChange(kBypassId, 1.0);
    // A single processed block carries the bypass change to the processor before the state is
    // read.
    ASSERT_EQ(buffers.process(source->processor(), 64), kResultOk);

    const auto record = stateOf(*source);
    ASSERT_EQ(record.size(), kRecordSize);
    EXPECT_EQ(valueAt(record, 2), 25.0);
    EXPECT_EQ(valueAt(record, 12), 90.0);
    EXPECT_EQ(valueAt(record, 5), 3.0) << "a list stores its entry index";
    EXPECT_EQ(record[kRecordSize - 2], 1);
    EXPECT_EQ(record[kRecordSize - 1], 0);

    auto target = Bundle::newInstance();
    ASSERT_TRUE(target);
    tresult controllerResult = kResultFalse;
    ASSERT_EQ(loadState(*target, record, record.size(), &controllerResult), kResultOk);
    EXPECT_EQ(controllerResult, kResultOk);
    // The target, restored from the record, must serialize back to the identical 138 bytes.
    EXPECT_EQ(stateOf(*target), record);
    EXPECT_NEAR(target->controller()->getParamNormalized(kDepth), 0.25, 1e-6);
    EXPECT_NEAR(target->controller()->getParamNormalized(kRate), controller->getParamNormalized(kRate), 1e-6);
    EXPECT_EQ(target->controller()->getParamNormalized(kInputChannel), 1.0);
    EXPECT_EQ(target->controller()->getParamNormalized(kBypassId), 1.0);
}

TEST(State, ARecordCutAfterTheThirdValueChangesOnlyThoseThree)
{
    std::vector<unsigned char> record(kRecordSize, 0);
    const double values[] = {0.5, 1.5, 75.0, -45.0};
    for (size_t i = 0; i < 4; ++i)
        putValue(record, i, values[i]);
    record[kRecordSize - 2] = 1;

    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    tresult controllerResult = kResultOk;
    // The first 32 bytes hold the header and the values 0.5, 1.5 and 75.0. The fourth value,
    // -45.0, and the bypass byte lie past the cut, so the load reports failure.
    EXPECT_EQ(loadState(*plugin, record, 8 + 3 * 8, &controllerResult), kResultFalse);
    // The controller side follows the same rule: the three values read, the rest untouched.
    EXPECT_EQ(controllerResult, kResultFalse);
    // Parameter 2 must read 0.75 after the plain 75 was loaded, and parameter 3 must keep
    // normalized 0.5.
    EXPECT_NEAR(plugin->controller()->getParamNormalized(2), 0.75, 1e-6) << "Depth 75 % was read";
    EXPECT_EQ(plugin->controller()->getParamNormalized(3), 0.5) << "Feedback keeps its default";
    EXPECT_EQ(plugin->controller()->getParamNormalized(kBypassId), 0.0) << "the bypass keeps its default";
    const auto after = stateOf(*plugin);
    EXPECT_EQ(valueAt(after, 0), 0.5);
    EXPECT_EQ(valueAt(after, 1), 1.5);
    EXPECT_EQ(valueAt(after, 2), 75.0);
    for (size_t i = 3; i < kCoreParameters; ++i)
        EXPECT_EQ(valueAt(after, i), kDefaults[i]) << "value " << i << " must keep its old value";
    EXPECT_EQ(after[kRecordSize - 2], 0) << "the bypass flag keeps its old value";

    // The lengths 0, 7 (less than the header) and 137 (missing the last bypass byte) must all fail
    // on both the component and the controller side. Only a full 138 bytes loads.
    for (size_t length : {size_t{0}, size_t{7}, kRecordSize - 1})
    {
        auto fresh = Bundle::newInstance();
        ASSERT_TRUE(fresh);
        EXPECT_EQ(loadState(*fresh, record, length, &controllerResult), kResultFalse) << length << " bytes";
        EXPECT_EQ(controllerResult, kResultFalse) << length << " bytes";
    }
}

TEST(State, AnyHeaderAndAnyNonZeroBypassAreAccepted)
{
    // 0xEE fills the header and five extra trailing bytes, so any header content and any excess
    // length must still load.
    std::vector<unsigned char> record(kRecordSize + 5, 0xEE); // longer than a record: the rest is ignored
    for (size_t i = 0; i < kCoreParameters; ++i)
        putValue(record, i, kDefaults[i]);
    // A stored 2.0 for the InputChannel list selects its third entry.
    putValue(record, 5, 2.0); // InputChannel "Right"
    // A first bypass byte of 2 must be read as bypassed and written back as 1.
    record[kRecordSize - 2] = 2;
    record[kRecordSize - 1] = 0;

    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    ASSERT_EQ(loadState(*plugin, record, record.size()), kResultOk);
    const auto after = stateOf(*plugin);
    EXPECT_EQ(after[kRecordSize - 2], 1) << "02 00 reads as bypassed";
    // The buffer is zeroed so the returned text is terminated even if the controller writes fewer
    // characters.
    String128 text = {};
    plugin->controller()->getParamStringByValue(
        kInputChannel, plugin->controller()->getParamNormalized(kInputChannel), text);
    EXPECT_EQ(Bundle::text(text), "Right") << "a list stored as 2.0 shows its third entry";
}

TEST(State, PresetSelectionReachesTheCore)
{
    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    plugin->controller()->setParamNormalized(kDepth, 1.0);
    plugin->controller()->setParamNormalized(kWetDelayR, 1.0);
    // This first confirms that the controller changes reached the core. Without it, the later
    // return to the defaults would prove nothing.
    ASSERT_EQ(valueAt(stateOf(*plugin), 2), 100.0);
    // Selecting preset normalized 0 must return all 16 core values to their fresh defaults.
    ASSERT_EQ(plugin->controller()->setParamNormalized(kPresetId, 0.0), kResultOk);
    const auto record = stateOf(*plugin);
    for (size_t i = 0; i < kCoreParameters; ++i)
        EXPECT_EQ(valueAt(record, i), kDefaults[i]) << "value " << i;
}
