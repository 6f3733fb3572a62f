#pragma once
// An LV2 instance with its ports connected to buffers of its own, as a host connects them.
#include "lv2plugin.h"
#include "plugincore.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lv2Test
{

// A fixed pseudo-random signal in -0.5..0.5, different per channel.
inline std::vector<float> noise(size_t frames, uint32_t seed)
{
    std::vector<float> samples(frames);
    uint32_t state = seed * 2654435761u + 1u;
    for (float& s : samples)
    {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return samples;
}

// The host's URID map: URIs numbered from 1 in the order they are first asked for.
class UridMap
{
  public:
    UridMap() : feature{this, &UridMap::mapUri} {}
    UridMap(const UridMap&) = delete;
    UridMap& operator=(const UridMap&) = delete;
    LV2_URID operator()(const char* uri) { return mapUri(this, uri); }
    const LV2_URID_Map feature;

  private:
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& ids = static_cast<UridMap*>(handle)->ids;
        return ids.emplace(uri, static_cast<LV2_URID>(ids.size() + 1)).first->second;
    }
    std::map<std::string, LV2_URID> ids;
};

// One map for every instance of a test program, as one host has.
inline UridMap& uridMap()
{
    static UridMap map;
    return map;
}

// A host's saved state: property -> (type, bytes), written by save and read by restore.
class StateStore
{
  public:
    struct Value
    {
        LV2_URID type;
        std::vector<uint8_t> bytes;
    };
    LV2_State_Status save(const Lv2Binding::Lv2Plugin& plugin) { return plugin.saveState(&store, this); }
    LV2_State_Status restore(Lv2Binding::Lv2Plugin& plugin) { return plugin.restoreState(&retrieve, this); }
    void put(const char* uri, const char* type, const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        values[uridMap()(uri)] = Value{uridMap()(type), std::vector<uint8_t>(bytes, bytes + size)};
    }
    std::map<LV2_URID, Value> values;

  private:
    static LV2_State_Status store(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                                  uint32_t type, uint32_t)
    {
        const auto* bytes = static_cast<const uint8_t*>(value);
        static_cast<StateStore*>(handle)->values[key] =
            Value{type, std::vector<uint8_t>(bytes, bytes + size)};
        return LV2_STATE_SUCCESS;
    }
    static const void* retrieve(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                                uint32_t* flags)
    {
        auto& values = static_cast<StateStore*>(handle)->values;
        const auto found = values.find(key);
        if (found == values.end())
            return nullptr;
        *size = found->second.bytes.size();
        *type = found->second.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.bytes.data();
    }
};

// An atom port's buffer: a sequence the host fills (input) or gives with its capacity (output).
class AtomBuffer
{
  public:
    explicit AtomBuffer(size_t capacity = 4096) : words(capacity / 8) {}
    LV2_Atom_Sequence* sequence() { return reinterpret_cast<LV2_Atom_Sequence*>(words.data()); }
    // An empty output buffer of `capacity` bytes of body, as hosts hand it before run.
    void prepareOutput(uint32_t capacity)
    {
        sequence()->atom.type = uridMap()(LV2_ATOM__Chunk);
        sequence()->atom.size = capacity;
    }
    // A forge writing a new input sequence into the buffer.
    LV2_Atom_Forge& beginInput()
    {
        lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(&uridMap().feature));
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(words.data()), words.size() * 8);
        lv2_atom_forge_sequence_head(&forge, &frame, 0);
        return forge;
    }
    void endInput() { lv2_atom_forge_pop(&forge, &frame); }
    void clearInput()
    {
        beginInput();
        endInput();
    }
    // The bodies of the sequence's events.
    std::vector<const LV2_Atom*> events()
    {
        std::vector<const LV2_Atom*> found;
        LV2_ATOM_SEQUENCE_FOREACH(sequence(), event)
        {
            found.push_back(&event->body);
        }
        return found;
    }

  private:
    std::vector<uint64_t> words;
    LV2_Atom_Forge forge{};
    LV2_Atom_Forge_Frame frame{};
};

class HostedLv2
{
  public:
    explicit HostedLv2(const IoCombination& formats, double rate = 48000.0)
        : plugin(Lv2Binding::Lv2Plugin::create(rate, formats, &uridMap().feature))
    {
        const Lv2Binding::PortLayout& ports = plugin->ports();
        controls.assign(ports.controlPortCount(), 0.0f);
        for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
        {
            controls[p] =
                static_cast<float>(plugin->core().parameterAt(ports.parameterIndexOf(p))->defaultPlain);
            plugin->connectPort(ports.firstControlPort() + p, &controls[p]);
        }
        plugin->connectPort(ports.enabledPort(), &enabled);
        controlAtoms.clearInput();
        plugin->connectPort(ports.controlAtomPort(), controlAtoms.sequence());
        notifyAtoms.prepareOutput(1024);
        plugin->connectPort(ports.notifyAtomPort(), notifyAtoms.sequence());
        plugin->activate();
    }

    // Every port as another host set it: a copy of that host's controls.
    void takeControls(const HostedLv2& other)
    {
        std::copy(other.controls.begin(), other.controls.end(), controls.begin());
        enabled = other.enabled;
    }

    // The port of a parameter, by the parameter's name.
    float& control(const std::string& name)
    {
        const Lv2Binding::PortLayout& ports = plugin->ports();
        for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
            if (plugin->core().parameterAt(ports.parameterIndexOf(p))->name == name)
                return controls[p];
        ADD_FAILURE() << "no port for " << name;
        static float none = 0.0f;
        return none;
    }

    // Runs the input through in blocks; returns one vector per output channel.
    std::vector<std::vector<float>> render(std::vector<std::vector<float>> input, size_t block)
    {
        const Lv2Binding::PortLayout& ports = plugin->ports();
        const size_t frames = input.front().size();
        std::vector<std::vector<float>> output(ports.audioOutputCount(), std::vector<float>(frames, -7.0f));
        for (size_t start = 0; start < frames; start += block)
        {
            const auto count = static_cast<uint32_t>(std::min(block, frames - start));
            for (uint32_t c = 0; c < ports.audioInputCount(); ++c)
                plugin->connectPort(c, input[c].data() + start);
            for (uint32_t c = 0; c < ports.audioOutputCount(); ++c)
                plugin->connectPort(ports.firstAudioOutput() + c, output[c].data() + start);
            notifyAtoms.prepareOutput(1024);
            plugin->run(count);
            controlAtoms.clearInput();
        }
        return output;
    }

    std::unique_ptr<Lv2Binding::Lv2Plugin> plugin;
    std::vector<float> controls;
    float enabled = 1.0f;
    // The atom ports: patch messages in (emptied after each run), the plug-in's answers out.
    AtomBuffer controlAtoms;
    AtomBuffer notifyAtoms;
};

} // namespace Lv2Test
