// Feeds arbitrary bytes to every decoder of the LV2 binding's state and messages: as a record of
// earlier builds, as the state properties a host hands back (of any type and size the input picks),
// as a patch message by itself and as the body of an event on the control port during run. Then the
// editor's page and size must be inside their lists, a save must succeed, a patch:Get must be
// answered with both, never beyond the notify port's capacity, and every output sample must be finite.
// URIDs are numbered in the order of kUris, so committed inputs keep their meaning.
#include "controlids.h"
#include "lv2identity.h"
#include "lv2plugin.h"
#include "patchmessage.h"
#include "plugincore.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/patch/patch.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lv2Binding::Lv2Plugin;

const char* const kUris[] = {
    LV2_ATOM__Blank,
    LV2_ATOM__Object,
    LV2_ATOM__Int,
    LV2_ATOM__Long,
    LV2_ATOM__Float,
    LV2_ATOM__Double,
    LV2_ATOM__URID,
    LV2_ATOM__Sequence,
    LV2_ATOM__Chunk,
    LV2_ATOM__eventTransfer,
    LV2_PATCH__Get,
    LV2_PATCH__Set,
    LV2_PATCH__property,
    LV2_PATCH__value,
    Lv2Identity::viewPropertyUri,
    Lv2Identity::scalePropertyUri,
    Lv2Identity::stateRecordUri,
    LV2_ATOM__String,
};

LV2_URID mapUri(LV2_URID_Map_Handle, const char* uri)
{
    static std::map<std::string, LV2_URID> ids = []
    {
        std::map<std::string, LV2_URID> fixed;
        for (const char* u : kUris)
            fixed.emplace(u, static_cast<LV2_URID>(fixed.size() + 1));
        return fixed;
    }();
    return ids.emplace(uri, static_cast<LV2_URID>(ids.size() + 1)).first->second;
}

LV2_URID_Map uridMap{nullptr, mapUri};

LV2_URID id(const char* uri)
{
    return mapUri(nullptr, uri);
}

// What restore asks for, served from the input: each property present or not, of the type the input
// names and with the bytes that follow.
struct Served
{
    struct Property
    {
        bool present = false;
        uint32_t type = 0;
        std::vector<uint8_t> bytes;
    };
    std::map<uint32_t, Property> properties;
};

const void* retrieve(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
{
    auto& properties = static_cast<Served*>(handle)->properties;
    const auto found = properties.find(key);
    if (found == properties.end() || !found->second.present)
        return nullptr;
    // An empty value still has an address: hosts hand a pointer with a size of 0.
    static const uint8_t empty = 0;
    *size = found->second.bytes.size();
    *type = found->second.type;
    *flags = 0;
    return found->second.bytes.empty() ? &empty : found->second.bytes.data();
}

LV2_State_Status store(LV2_State_Handle, uint32_t, const void* value, size_t size, uint32_t, uint32_t)
{
    return value && size > 0 ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
}

struct Prepared
{
    Prepared()
    {
        plugin = Lv2Plugin::create(48000.0, IoCombination{kCFStereo, kCFStereo}, &uridMap);
        if (!plugin)
            __builtin_trap();
        const Lv2Binding::PortLayout& ports = plugin->ports();
        controls.resize(ports.controlPortCount());
        for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
        {
            controls[p] =
                static_cast<float>(plugin->core().parameterAt(ports.parameterIndexOf(p))->defaultPlain);
            plugin->connectPort(ports.firstControlPort() + p, &controls[p]);
        }
        plugin->connectPort(ports.enabledPort(), &enabled);
        for (uint32_t c = 0; c < 2; ++c)
        {
            in[c].assign(kFrames, 0.0f);
            out[c].assign(kFrames, 0.0f);
            for (size_t i = 0; i < kFrames; ++i)
                in[c][i] = std::sin(0.05f * static_cast<float>(i + c));
            plugin->connectPort(c, in[c].data());
            plugin->connectPort(2 + c, out[c].data());
        }
        plugin->activate();
    }

    // One run with one event whose body is `body`, and a notify port of `capacity` bytes; the number
    // of patch:Set messages told there (anything else told stops the run).
    int run(const uint8_t* body, size_t bodySize, uint32_t capacity)
    {
        controlAtoms.assign((bodySize + 64) / 8 + 8, 0);
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(controlAtoms.data());
        sequence->atom.type = id(LV2_ATOM__Sequence);
        sequence->atom.size = sizeof(LV2_Atom_Sequence_Body);
        if (body)
        {
            auto* event = reinterpret_cast<LV2_Atom_Event*>(sequence + 1);
            event->time.frames = 0;
            std::memcpy(&event->body, body, bodySize);
            sequence->atom.size += static_cast<uint32_t>(sizeof(LV2_Atom_Event::time) + bodySize);
        }
        notifyAtoms.assign(capacity / 8 + 2, 0xFEFEFEFEFEFEFEFEull);
        auto* notify = reinterpret_cast<LV2_Atom_Sequence*>(notifyAtoms.data());
        notify->atom.type = id(LV2_ATOM__Chunk);
        notify->atom.size = capacity;
        plugin->connectPort(plugin->ports().controlAtomPort(), sequence);
        plugin->connectPort(plugin->ports().notifyAtomPort(), notify);
        plugin->run(kFrames);
        if (notify->atom.size > capacity)
            __builtin_trap();
        for (const auto& channel : out)
            for (const float sample : channel)
                if (!std::isfinite(sample))
                    __builtin_trap();
        // Below the room for a sequence's header the buffer stays the host's.
        if (notify->atom.type != id(LV2_ATOM__Sequence))
            return 0;
        const Lv2Binding::MappedUris uris(uridMap);
        int told = 0;
        LV2_ATOM_SEQUENCE_FOREACH(notify, event)
        {
            const Lv2Binding::PatchMessage m =
                Lv2Binding::readPatchMessage(&event->body, sizeof(LV2_Atom) + event->body.size, uris);
            if (m.kind != Lv2Binding::PatchMessage::Set)
                __builtin_trap();
            ++told;
        }
        return told;
    }

    static constexpr size_t kFrames = 32;
    std::unique_ptr<Lv2Plugin> plugin;
    std::vector<float> controls;
    float enabled = 1.0f;
    std::vector<float> in[2], out[2];
    std::vector<uint64_t> controlAtoms, notifyAtoms;
};

Prepared& prepared()
{
    static Prepared instance;
    return instance;
}

void expectEditorSettingsInRange(const Lv2Plugin& plugin)
{
    if (plugin.editorPage() < 0 || plugin.editorPage() > 3 || plugin.editorScale() < 0 ||
        plugin.editorScale() > 5)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepared& p = prepared();
    Lv2Plugin& plugin = *p.plugin;

    // A record of earlier builds.
    plugin.restoreRecord(data, size);
    expectEditorSettingsInRange(plugin);

    // The state properties as a host hands them back: the first two bytes pick which are present and
    // their types, the rest is the value of each (the view and size get up to 8 bytes, the record the rest).
    static const char* const types[] = {LV2_ATOM__Int,    LV2_ATOM__Long, LV2_ATOM__Double, LV2_ATOM__Chunk,
                                        LV2_ATOM__String, LV2_ATOM__Int,  LV2_ATOM__Int,    LV2_ATOM__Chunk};
    if (size >= 2)
    {
        Served served;
        const uint8_t* rest = data + 2;
        size_t left = size - 2;
        const char* keys[] = {Lv2Identity::viewPropertyUri, Lv2Identity::scalePropertyUri,
                              Lv2Identity::stateRecordUri};
        for (int k = 0; k < 3; ++k)
        {
            Served::Property& property = served.properties[id(keys[k])];
            property.present = (data[0] >> k) & 1;
            property.type = id(types[(data[1] >> (3 * k)) & 7]);
            const size_t take = k < 2 ? std::min<size_t>(left, ((data[0] >> (3 + 2 * k)) & 3) * 4) : left;
            property.bytes.assign(rest, rest + take);
            rest += take;
            left -= take;
        }
        plugin.restoreState(retrieve, &served);
        expectEditorSettingsInRange(plugin);
    }

    // A patch message by itself, and as an event the plug-in reads in run.
    Lv2Binding::readPatchMessage(data, size, Lv2Binding::MappedUris(uridMap));
    p.run(data, size, 1024);
    expectEditorSettingsInRange(plugin);
    if (plugin.saveState(store, nullptr) != LV2_STATE_SUCCESS)
        __builtin_trap();

    // A patch:Get is answered with both settings, inside the list ranges; with no room, later.
    alignas(8) uint8_t get[64];
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &uridMap);
    lv2_atom_forge_set_buffer(&forge, get, sizeof get);
    const Lv2Binding::MappedUris uris(uridMap);
    Lv2Binding::forgeGet(forge, uris);
    const auto* getAtom = reinterpret_cast<const LV2_Atom*>(get);
    const int withGet = p.run(get, sizeof(LV2_Atom) + getAtom->size, size > 0 ? data[0] : 0);
    const int after = p.run(nullptr, 0, 1024);
    if (withGet + after != 2)
        __builtin_trap();
    return 0;
}
