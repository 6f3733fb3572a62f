// One rule for the LV2 state and the ports: a setting that has a port comes from its port, always; the
// state carries what no port does, the editor's page and size. States of earlier builds (the VST 3
// component's record, repeating every port value) still load their page and size; their port values
// give way to the host's ports.
#include "controlids.h"
#include "lv2fixture.h"
#include "lv2identity.h"
#include "staterecord.h"
#include "vst3plugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Lv2Test::HostedLv2;
using Lv2Test::StateStore;

namespace
{
const IoCombination kStereo{kCFStereo, kCFStereo};

std::vector<std::vector<float>> signal(size_t frames)
{
    return {Lv2Test::noise(frames, 1), Lv2Test::noise(frames, 2)};
}

// What a VST 3 host saved: the component's record with these values.
std::vector<uint8_t> vst3Record(const std::vector<std::pair<uint32_t, double>>& values)
{
    auto* plugin = new Ostra::VST3Plugin();
    EXPECT_EQ(plugin->initialize(nullptr), kResultOk);
    for (const auto& [id, plain] : values)
        plugin->setParamNormalized(id, plugin->plainParamToNormalized(id, plain));
    MemoryStream stream;
    EXPECT_EQ(static_cast<IComponent*>(plugin)->getState(&stream), kResultOk);
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    std::vector<uint8_t> record(data, data + stream.getSize());
    plugin->terminate();
    plugin->release();
    return record;
}

// The host's controls of the flanger, away from the defaults, effect on.
void setControls(HostedLv2& host, float depth)
{
    host.control("OffOn") = 1.0f;
    host.control("Depth") = depth;
    host.control("Rate") = 1.25f;
    host.control("InputChannel") = 2.0f;
    host.control("WetDelayR") = 3.5f;
}

// Sets the page and size as the UI does: patch:Set messages on the control port, then a run.
void setEditorSettings(HostedLv2& host, int32_t page, int32_t scale)
{
    Lv2Binding::MappedUris uris(Lv2Test::uridMap().feature);
    LV2_Atom_Forge& forge = host.controlAtoms.beginInput();
    lv2_atom_forge_frame_time(&forge, 0);
    Lv2Binding::forgeSet(forge, uris, uris.view, page);
    lv2_atom_forge_frame_time(&forge, 0);
    Lv2Binding::forgeSet(forge, uris, uris.scaleGui, scale);
    host.controlAtoms.endInput();
    host.notifyAtoms.prepareOutput(1024);
    host.plugin->run(0);
    host.controlAtoms.clearInput();
}

float valueOf(HostedLv2& host, uint32_t id)
{
    return host.plugin->core().parameterById(id)->plainValue();
}

TEST(Lv2State, SavesTheEditorSettingsAndNoPortValue)
{
    HostedLv2 host(kStereo);
    setControls(host, 80.0f);
    host.render(signal(64), 64);
    setEditorSettings(host, 2, 4);
    EXPECT_EQ(host.plugin->editorPage(), 2);
    EXPECT_EQ(host.plugin->editorScale(), 4);

    StateStore state;
    ASSERT_EQ(state.save(*host.plugin), LV2_STATE_SUCCESS);
    Lv2Test::UridMap& map = Lv2Test::uridMap();
    ASSERT_EQ(state.values.size(), 2u) << "the page and the size, nothing else";
    for (const auto& [uri, value] :
         {std::pair{Lv2Identity::viewPropertyUri, 2}, {Lv2Identity::scalePropertyUri, 4}})
    {
        SCOPED_TRACE(uri);
        ASSERT_TRUE(state.values.count(map(uri)));
        const StateStore::Value& saved = state.values.at(map(uri));
        EXPECT_EQ(saved.type, map(LV2_ATOM__Int));
        ASSERT_EQ(saved.bytes.size(), sizeof(int32_t));
        int32_t index = 0;
        std::memcpy(&index, saved.bytes.data(), sizeof index);
        EXPECT_EQ(index, value);
    }

    // A new instance takes them back, and its page and size are what a new UI is told.
    HostedLv2 other(kStereo);
    ASSERT_EQ(state.restore(*other.plugin), LV2_STATE_SUCCESS);
    EXPECT_EQ(other.plugin->editorPage(), 2);
    EXPECT_EQ(other.plugin->editorScale(), 4);
}

// The host restores a state without writing the ports again: the sound stays what its controls say.
// A state of this build (page and size only) and one of an earlier build (every value) alike.
TEST(Lv2State, RestoreWithoutPortWritesKeepsTheHostsPorts)
{
    HostedLv2 source(kStereo);
    setControls(source, 20.0f);
    source.control("Volume") = 0.5f;
    source.render(signal(64), 64);
    setEditorSettings(source, 3, 1);
    StateStore current;
    ASSERT_EQ(current.save(*source.plugin), LV2_STATE_SUCCESS);
    StateStore earlier;
    const std::vector<uint8_t> record = vst3Record({{controlID::m_dDepth, 20.0},
                                                    {controlID::m_dVolume, 0.5},
                                                    {controlID::m_uVIEW, 3.0},
                                                    {controlID::SCALE_GUI_SIZE, 1.0},
                                                    {controlID::m_uOffOn, 1.0}});
    earlier.put(Lv2Identity::stateRecordUri, LV2_ATOM__Chunk, record.data(), record.size());

    for (StateStore* state : {&current, &earlier})
    {
        SCOPED_TRACE(state == &current ? "this build's state" : "an earlier build's record");
        HostedLv2 host(kStereo);
        setControls(host, 80.0f);
        host.render(signal(64), 64);
        ASSERT_EQ(state->restore(*host.plugin), LV2_STATE_SUCCESS);
        const auto restored = host.render(signal(4096), 256);
        EXPECT_EQ(valueOf(host, controlID::m_dDepth), 80.0f);
        EXPECT_EQ(valueOf(host, controlID::m_dVolume), 1.0f);
        EXPECT_EQ(host.plugin->editorPage(), 3);
        EXPECT_EQ(host.plugin->editorScale(), 1);

        // The same sound as an instance that never saw the state.
        HostedLv2 reference(kStereo);
        setControls(reference, 80.0f);
        reference.render(signal(64), 64);
        EXPECT_EQ(restored, reference.render(signal(4096), 256));
    }
}

// A host saves between a port change and the next run, then restores its controls (as LV2 hosts save
// every control port's value) and the state into a new instance: the sound is that of its controls.
TEST(Lv2State, SaveBetweenAPortChangeAndRunGivesTheHostsControls)
{
    HostedLv2 host(kStereo);
    setControls(host, 80.0f);
    host.render(signal(64), 64);
    host.control("Depth") = 30.0f;
    host.control("InputChannel") = 3.0f;
    StateStore state;
    ASSERT_EQ(state.save(*host.plugin), LV2_STATE_SUCCESS);

    HostedLv2 restored(kStereo);
    restored.takeControls(host);
    ASSERT_EQ(state.restore(*restored.plugin), LV2_STATE_SUCCESS);
    HostedLv2 reference(kStereo);
    reference.takeControls(host);
    EXPECT_EQ(restored.render(signal(4096), 256), reference.render(signal(4096), 256));
    EXPECT_EQ(valueOf(restored, controlID::m_dDepth), 30.0f);
}

TEST(Lv2State, RecordOfAnEarlierBuildGivesItsPageAndSizeOnly)
{
    const std::vector<uint8_t> record = vst3Record(
        {{controlID::m_uVIEW, 2.0}, {controlID::SCALE_GUI_SIZE, 4.0}, {controlID::m_dDepth, 20.0}});
    HostedLv2 host(kStereo);
    setControls(host, 80.0f);
    host.render(signal(64), 64);
    const std::vector<uint8_t> beforeValues = StateRecord::encode(host.plugin->core(), false);

    // Short: refused whole, nothing changes.
    for (const size_t size : {size_t{0}, size_t{7}, size_t{8}, size_t{8 + 8 * 3}, record.size() - 1})
    {
        EXPECT_FALSE(host.plugin->restoreRecord(record.data(), size)) << size << " bytes";
        EXPECT_EQ(StateRecord::encode(host.plugin->core(), false), beforeValues) << size << " bytes";
    }
    EXPECT_FALSE(host.plugin->restoreRecord(nullptr, record.size()));

    // Complete, or longer (bytes beyond it ignored, as the VST 3 component does): page and size.
    std::vector<uint8_t> longer = record;
    longer.insert(longer.end(), {1, 2, 3, 4, 5});
    for (const std::vector<uint8_t>* bytes : {&record, const_cast<const std::vector<uint8_t>*>(&longer)})
    {
        HostedLv2 other(kStereo);
        setControls(other, 80.0f);
        other.render(signal(64), 64);
        ASSERT_TRUE(other.plugin->restoreRecord(bytes->data(), bytes->size()));
        EXPECT_EQ(other.plugin->editorPage(), 2);
        EXPECT_EQ(other.plugin->editorScale(), 4);
        other.render(signal(64), 64);
        EXPECT_EQ(valueOf(other, controlID::m_dDepth), 80.0f) << "the port's value";
    }

    // Values a record cannot mean are kept inside the lists.
    std::vector<uint8_t> wild = record;
    const double page = 1.0e300, scale = -7.0;
    uint32_t slot = 0;
    for (uint32_t i = 0; i < host.plugin->core().parameterCount(); ++i)
    {
        const PluginParameter* parameter = host.plugin->core().parameterAt(i);
        if (!parameter)
            continue;
        if (parameter->id == controlID::m_uVIEW)
            std::memcpy(wild.data() + 8 + 8 * slot, &page, sizeof page);
        if (parameter->id == controlID::SCALE_GUI_SIZE)
            std::memcpy(wild.data() + 8 + 8 * slot, &scale, sizeof scale);
        ++slot;
    }
    ASSERT_TRUE(host.plugin->restoreRecord(wild.data(), wild.size()));
    EXPECT_EQ(host.plugin->editorPage(), 3);
    EXPECT_EQ(host.plugin->editorScale(), 0);
}

TEST(Lv2State, RestoreRefusesWhatItCannotRead)
{
    HostedLv2 host(kStereo);
    setEditorSettings(host, 1, 2);
    const int32_t page = 3;
    const double wrongType = 3.0;
    const uint8_t shortRecord[12] = {};
    struct Case
    {
        const char* what;
        const char* uri;
        const char* type;
        const void* data;
        size_t size;
        LV2_State_Status status;
    } cases[] = {
        {"nothing of ours", nullptr, nullptr, nullptr, 0, LV2_STATE_ERR_NO_PROPERTY},
        {"a page of another type", Lv2Identity::viewPropertyUri, LV2_ATOM__Double, &wrongType,
         sizeof wrongType, LV2_STATE_ERR_BAD_TYPE},
        {"a page of another size", Lv2Identity::viewPropertyUri, LV2_ATOM__Int, &page, 2,
         LV2_STATE_ERR_BAD_TYPE},
        {"a record of another type", Lv2Identity::stateRecordUri, LV2_ATOM__String, shortRecord,
         sizeof shortRecord, LV2_STATE_ERR_BAD_TYPE},
        {"a short record", Lv2Identity::stateRecordUri, LV2_ATOM__Chunk, shortRecord, sizeof shortRecord,
         LV2_STATE_ERR_UNKNOWN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StateStore state;
        if (c.uri)
            state.put(c.uri, c.type, c.data, c.size);
        EXPECT_EQ(state.restore(*host.plugin), c.status);
        EXPECT_EQ(host.plugin->editorPage(), 1);
        EXPECT_EQ(host.plugin->editorScale(), 2);
    }
    // Without a map nothing can be saved or loaded, and nothing breaks.
    auto unmapped = Lv2Binding::Lv2Plugin::create(48000.0, kStereo);
    StateStore state;
    EXPECT_EQ(state.save(*unmapped), LV2_STATE_ERR_NO_FEATURE);
    EXPECT_EQ(state.restore(*unmapped), LV2_STATE_ERR_NO_FEATURE);
}

} // namespace
