// The LV2 state is the VST 3 component's record: a setting saved in one format loads in the other. A
// short record is refused as a whole.
#include "lv2fixture.h"
#include "staterecord.h"
#include "vst3plugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
std::vector<uint8_t> bytesOf(MemoryStream& stream)
{
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getSize());
}

class Vst3Component
{
  public:
    Vst3Component() { EXPECT_EQ(plugin->initialize(nullptr), kResultOk); }
    ~Vst3Component()
    {
        plugin->terminate();
        plugin->release();
    }
    std::vector<uint8_t> save()
    {
        MemoryStream stream;
        EXPECT_EQ(static_cast<IComponent*>(plugin)->getState(&stream), kResultOk);
        return bytesOf(stream);
    }
    void load(const std::vector<uint8_t>& record)
    {
        MemoryStream stream;
        int32 written = 0;
        stream.write(const_cast<uint8_t*>(record.data()), static_cast<int32>(record.size()), &written);
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        EXPECT_EQ(static_cast<IComponent*>(plugin)->setState(&stream), kResultOk);
    }
    Ostra::VST3Plugin* plugin = new Ostra::VST3Plugin();
};

class Lv2State : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        host.control("OffOn") = 1.0f;
        host.control("Depth") = 80.0f;
        host.control("Rate") = 1.25f;
        host.control("InputChannel") = 2.0f;
        host.control("WetDelayR") = 3.5f;
        host.render({Lv2Test::noise(64, 1), Lv2Test::noise(64, 2)}, 64);
    }
    Lv2Test::HostedLv2 host{IoCombination{kCFStereo, kCFStereo}};
};

TEST_F(Lv2State, RecordCarriesBetweenFormatsUnchanged)
{
    const std::vector<uint8_t> lv2Record = host.plugin->saveState();
    ASSERT_EQ(lv2Record.size(), StateRecord::recordSize(host.plugin->core()));

    // LV2 -> VST 3: the component saves back the very bytes it loaded.
    Vst3Component vst3;
    vst3.load(lv2Record);
    EXPECT_EQ(vst3.save(), lv2Record);

    // VST 3 -> LV2: a record the component wrote (bypassed, other values) loads into a fresh instance,
    // which then saves the same values; its bypass stays the host's switch.
    std::vector<uint8_t> vst3Record = lv2Record;
    vst3Record[8 + 8 * 2 + 7] ^= 0x01; // Depth, another double
    vst3Record[vst3Record.size() - 2] = 1;
    vst3.load(vst3Record);
    const std::vector<uint8_t> saved = vst3.save();
    ASSERT_EQ(saved, vst3Record);
    Lv2Test::HostedLv2 other{IoCombination{kCFStereo, kCFStereo}};
    ASSERT_TRUE(other.plugin->restoreState(saved.data(), saved.size()));
    std::vector<uint8_t> expected = saved;
    expected[expected.size() - 2] = 0;
    EXPECT_EQ(other.plugin->saveState(), expected);
}

TEST_F(Lv2State, ShortRecordIsRefusedAndChangesNothing)
{
    const std::vector<uint8_t> before = host.plugin->saveState();
    std::vector<uint8_t> other(before.size(), 0);
    for (const size_t size :
         {size_t{0}, size_t{7}, size_t{8}, size_t{9}, size_t{8 + 8 * 3}, before.size() - 1})
    {
        EXPECT_FALSE(host.plugin->restoreState(other.data(), size)) << size << " bytes";
        EXPECT_EQ(host.plugin->saveState(), before) << size << " bytes";
    }
    EXPECT_FALSE(host.plugin->restoreState(nullptr, before.size()));
    EXPECT_EQ(host.plugin->saveState(), before);
}

TEST_F(Lv2State, LongerRecordLoadsItsValues)
{
    std::vector<uint8_t> record = host.plugin->saveState();
    const std::vector<uint8_t> complete = record;
    record.insert(record.end(), {1, 2, 3, 4, 5});
    Lv2Test::HostedLv2 other{IoCombination{kCFStereo, kCFStereo}};
    ASSERT_TRUE(other.plugin->restoreState(record.data(), record.size()));
    EXPECT_EQ(other.plugin->saveState(), complete);
}

TEST_F(Lv2State, LoadedValuesHoldUntilAPortMoves)
{
    Lv2Test::HostedLv2 source{IoCombination{kCFStereo, kCFStereo}};
    source.control("Depth") = 20.0f;
    source.render({Lv2Test::noise(8, 1), Lv2Test::noise(8, 2)}, 8);
    const std::vector<uint8_t> record = source.plugin->saveState();

    PluginParameter* depth = host.plugin->core().parameterById(controlID::m_dDepth);
    ASSERT_TRUE(host.plugin->restoreState(record.data(), record.size()));
    host.render({Lv2Test::noise(8, 1), Lv2Test::noise(8, 2)}, 8);
    EXPECT_EQ(depth->plainValue(), 20.0f) << "the port still at 80 did not move";
    host.control("Depth") = 30.0f;
    host.render({Lv2Test::noise(8, 1), Lv2Test::noise(8, 2)}, 8);
    EXPECT_EQ(depth->plainValue(), 30.0f);
}

} // namespace
