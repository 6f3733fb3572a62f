// The patch messages of the editor's page and size: what the UI and the plug-in write reads back, what
// is not one of ours or is malformed reads as nothing (never beyond the bytes given), and the plug-in
// keeps a patch:Set, answers a patch:Get (and a loaded state) on its notify port, and never writes
// beyond the capacity the host gives there.
#include "controlids.h"
#include "lv2fixture.h"
#include "lv2identity.h"

#include <lv2/patch/patch.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using Lv2Binding::MappedUris;
using Lv2Binding::PatchMessage;
using Lv2Test::HostedLv2;

namespace
{
const IoCombination kStereo{kCFStereo, kCFStereo};

MappedUris uris()
{
    return MappedUris(Lv2Test::uridMap().feature);
}

// One atom made with the forge.
template <typename Write> std::vector<uint8_t> forged(Write write)
{
    std::vector<uint64_t> words(64);
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(&Lv2Test::uridMap().feature));
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(words.data()), words.size() * 8);
    EXPECT_TRUE(write(forge));
    const auto* atom = reinterpret_cast<const LV2_Atom*>(words.data());
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return std::vector<uint8_t>(bytes, bytes + sizeof(LV2_Atom) + atom->size);
}

PatchMessage read(const std::vector<uint8_t>& bytes)
{
    // Copied to a buffer of exactly its size, so that a read beyond it is the sanitizers' to see.
    std::vector<uint8_t> exact(bytes);
    return Lv2Binding::readPatchMessage(exact.data(), exact.size(), uris());
}

// A patch:Set with any value atom.
template <typename Value> std::vector<uint8_t> setWith(LV2_URID otype, LV2_URID property, Value writeValue)
{
    const MappedUris u = uris();
    return forged(
        [&](LV2_Atom_Forge& forge)
        {
            LV2_Atom_Forge_Frame frame;
            lv2_atom_forge_object(&forge, &frame, 0, otype);
            lv2_atom_forge_key(&forge, u.patchProperty);
            lv2_atom_forge_urid(&forge, property);
            lv2_atom_forge_key(&forge, u.patchValue);
            writeValue(forge);
            lv2_atom_forge_pop(&forge, &frame);
            return true;
        });
}

TEST(Lv2Messages, WhatIsWrittenReadsBack)
{
    const MappedUris u = uris();
    for (const LV2_URID property : {u.view, u.scaleGui})
        for (const int32_t value : {0, 2, 5})
        {
            const PatchMessage m =
                read(forged([&](LV2_Atom_Forge& f) { return Lv2Binding::forgeSet(f, u, property, value); }));
            EXPECT_EQ(m.kind, PatchMessage::Set);
            EXPECT_EQ(m.property, property);
            EXPECT_EQ(m.value, value);
        }
    EXPECT_EQ(read(forged([&](LV2_Atom_Forge& f) { return Lv2Binding::forgeGet(f, u); })).kind,
              PatchMessage::Get);

    // Numbers of other types, as a generic host may send them, round to the index.
    struct NumberCase
    {
        const char* what;
        std::vector<uint8_t> atom;
        PatchMessage::Kind kind;
        int32_t value;
    } numbers[] = {
        {"float", setWith(u.patchSet, u.view, [](LV2_Atom_Forge& f) { lv2_atom_forge_float(&f, 2.4f); }),
         PatchMessage::Set, 2},
        {"double", setWith(u.patchSet, u.view, [](LV2_Atom_Forge& f) { lv2_atom_forge_double(&f, 2.6); }),
         PatchMessage::Set, 3},
        {"long", setWith(u.patchSet, u.view, [](LV2_Atom_Forge& f) { lv2_atom_forge_long(&f, 1); }),
         PatchMessage::Set, 1},
        {"huge", setWith(u.patchSet, u.view, [](LV2_Atom_Forge& f) { lv2_atom_forge_double(&f, 1e300); }),
         PatchMessage::Set, 1000000},
        {"NaN",
         setWith(u.patchSet, u.view,
                 [](LV2_Atom_Forge& f)
                 { lv2_atom_forge_float(&f, std::numeric_limits<float>::quiet_NaN()); }),
         PatchMessage::None, 0},
        {"a string",
         setWith(u.patchSet, u.view, [](LV2_Atom_Forge& f) { lv2_atom_forge_string(&f, "2", 1); }),
         PatchMessage::None, 0},
        {"another property",
         setWith(u.patchSet, u.patchValue, [](LV2_Atom_Forge& f) { lv2_atom_forge_int(&f, 1); }),
         PatchMessage::None, 0},
        {"another message",
         setWith(Lv2Test::uridMap()(LV2_PATCH__Put), u.view,
                 [](LV2_Atom_Forge& f) { lv2_atom_forge_int(&f, 1); }),
         PatchMessage::None, 0},
    };
    for (const NumberCase& c : numbers)
    {
        const PatchMessage m = read(c.atom);
        EXPECT_EQ(m.kind, c.kind) << c.what;
        if (c.kind == PatchMessage::Set)
        {
            EXPECT_EQ(m.value, c.value) << c.what;
        }
    }
}

TEST(Lv2Messages, MalformedBytesReadAsNothing)
{
    const MappedUris u = uris();
    const std::vector<uint8_t> good =
        forged([&](LV2_Atom_Forge& f) { return Lv2Binding::forgeSet(f, u, u.scaleGui, 4); });
    // Every cut of a good message: never a read beyond it, never a message from half of one.
    for (size_t size = 0; size < good.size(); ++size)
    {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        EXPECT_EQ(Lv2Binding::readPatchMessage(cut.data(), cut.size(), u).kind, PatchMessage::None) << size;
    }
    EXPECT_EQ(Lv2Binding::readPatchMessage(nullptr, 64, u).kind, PatchMessage::None);
    // Sizes inside that claim more than there is.
    struct Patch
    {
        const char* what;
        size_t offset;
        uint32_t value;
    } patches[] = {
        {"object size", 0, 1000},
        {"value size", good.size() - 16 + 0, 1000}, // the value atom's header: size then type
        {"property size", sizeof(LV2_Atom_Object) + 8, 0xFFFFFFF0u},
    };
    for (const Patch& p : patches)
    {
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + p.offset, &p.value, sizeof p.value);
        EXPECT_EQ(read(bad).kind, PatchMessage::None) << p.what;
    }
}

// A host's run with messages on the control port; returns the messages on the notify port.
std::vector<PatchMessage> runWith(HostedLv2& host, const std::vector<std::vector<uint8_t>>& messages,
                                  uint32_t notifyCapacity = 1024)
{
    LV2_Atom_Forge& forge = host.controlAtoms.beginInput();
    for (const auto& m : messages)
    {
        lv2_atom_forge_frame_time(&forge, 0);
        lv2_atom_forge_write(&forge, m.data(), static_cast<uint32_t>(m.size()));
    }
    host.controlAtoms.endInput();
    host.notifyAtoms.prepareOutput(notifyCapacity);
    host.plugin->run(16);
    host.controlAtoms.clearInput();
    std::vector<PatchMessage> told;
    EXPECT_EQ(host.notifyAtoms.sequence()->atom.type, Lv2Test::uridMap()(LV2_ATOM__Sequence));
    EXPECT_LE(host.notifyAtoms.sequence()->atom.size, notifyCapacity);
    for (const LV2_Atom* atom : host.notifyAtoms.events())
        told.push_back(Lv2Binding::readPatchMessage(atom, sizeof(LV2_Atom) + atom->size, uris()));
    return told;
}

TEST(Lv2Messages, PluginKeepsSetsAndAnswersGets)
{
    const MappedUris u = uris();
    auto set = [&](LV2_URID property, int32_t value)
    { return forged([&](LV2_Atom_Forge& f) { return Lv2Binding::forgeSet(f, u, property, value); }); };
    const auto get = forged([&](LV2_Atom_Forge& f) { return Lv2Binding::forgeGet(f, u); });

    HostedLv2 host(kStereo);
    std::vector<float> in(16), out(16);
    for (uint32_t c = 0; c < 2; ++c)
    {
        host.plugin->connectPort(c, in.data());
        host.plugin->connectPort(host.plugin->ports().firstAudioOutput() + c, out.data());
    }
    EXPECT_TRUE(runWith(host, {}).empty()) << "a new instance tells nothing unasked";
    EXPECT_TRUE(runWith(host, {set(u.view, 2), set(u.scaleGui, 9)}).empty()) << "a Set is not echoed";
    EXPECT_EQ(host.plugin->editorPage(), 2);
    EXPECT_EQ(host.plugin->editorScale(), 5) << "kept inside the list";

    // A Get: both settings, as patch:Set.
    const std::vector<PatchMessage> answer = runWith(host, {get});
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0].kind, PatchMessage::Set);
    EXPECT_EQ(answer[0].property, u.view);
    EXPECT_EQ(answer[0].value, 2);
    EXPECT_EQ(answer[1].property, u.scaleGui);
    EXPECT_EQ(answer[1].value, 5);
    EXPECT_TRUE(runWith(host, {}).empty()) << "told once";

    // No room for the answer: an empty sequence, and the answer comes with the next run that has room.
    EXPECT_TRUE(runWith(host, {get}, 40).empty());
    EXPECT_EQ(runWith(host, {}).size(), 2u);

    // A message that is not ours, or is malformed, changes nothing.
    const std::vector<uint8_t> text =
        setWith(u.patchSet, u.view, [](LV2_Atom_Forge& f) { lv2_atom_forge_string(&f, "0", 1); });
    EXPECT_TRUE(runWith(host, {text, set(u.patchValue, 0)}).empty());
    EXPECT_EQ(host.plugin->editorPage(), 2);

    // A loaded state is told to the open UI.
    Lv2Test::StateStore state;
    const int32_t page = 1;
    state.put(Lv2Identity::viewPropertyUri, LV2_ATOM__Int, &page, sizeof page);
    ASSERT_EQ(state.restore(*host.plugin), LV2_STATE_SUCCESS);
    const std::vector<PatchMessage> told = runWith(host, {});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].value, 1);
    EXPECT_EQ(told[1].value, 5);
}

TEST(Lv2Messages, UnconnectedOrForeignAtomPortsAreIgnored)
{
    HostedLv2 host(kStereo);
    const Lv2Binding::PortLayout& ports = host.plugin->ports();
    host.plugin->connectPort(ports.controlAtomPort(), nullptr);
    host.plugin->connectPort(ports.notifyAtomPort(), nullptr);
    host.render({Lv2Test::noise(64, 1), Lv2Test::noise(64, 2)}, 32);
    // A control buffer that is no sequence is not read.
    Lv2Test::AtomBuffer chunk;
    chunk.prepareOutput(4000);
    host.plugin->connectPort(ports.controlAtomPort(), chunk.sequence());
    host.plugin->run(0);
    EXPECT_EQ(host.plugin->editorPage(), 0);
}

} // namespace
