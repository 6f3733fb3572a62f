/*
 * Hosts the built plug-in through lilv for the UI tests at 48 kHz, with the URID map as its only
 * feature and every port connected to a buffer the instance owns. A UI's writes land either
 * straight in the control floats or, as whole atoms, in a pending list. run forges that list into
 * a sequence on the atom input, runs one 64-frame block and hands each notify event to a callback.
 * State goes through lilv, with control floats read and written by symbol through the bundle's
 * port index.
 */
#include "lv2uiplugin.h"

#include "lv2uisession.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/state/state.h>

#include <cstring>
#include <map>
#include <string>

namespace Lv2UiTest
{

namespace
{
constexpr uint32_t kBlock = 64;
constexpr size_t kAtomBytes = 8192;

LV2_URID mapUri(LV2_URID_Map_Handle, const char* uri)
{
    static std::map<std::string, LV2_URID> ids;
    // Ids are handed out from 1 in first-seen order and then stay fixed. emplace keeps an existing
    // entry, so mapping a URI again returns its first id, and 0 is never given out.
    return ids.emplace(uri, static_cast<LV2_URID>(ids.size() + 1)).first->second;
}

const void* portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type)
{
    auto* controls = static_cast<std::vector<float>*>(user);
    const uint32_t index = bundle().portIndex(symbol);
    // An unknown symbol gets the invalid index from portIndex, which lies past the end, so lilv
    // gets no value for it.
    if (index >= controls->size())
        return nullptr;
    *size = sizeof(float);
    *type = uridMap()->map(uridMap()->handle, LV2_ATOM__Float);
    return &(*controls)[index];
}

void setPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t type)
{
    auto* controls = static_cast<std::vector<float>*>(user);
    const uint32_t index = bundle().portIndex(symbol);
    // Only a float of the Float atom type is taken; anything else leaves the control's value as it
    // was.
    if (index < controls->size() && size == sizeof(float) &&
        type == uridMap()->map(uridMap()->handle, LV2_ATOM__Float))
        std::memcpy(&(*controls)[index], value, sizeof(float));
}
} // namespace

LV2_URID_Map* uridMap()
{
    static LV2_URID_Map map{nullptr, mapUri};
    return &map;
}

PluginInstance::PluginInstance() : controlAtoms(kAtomBytes / 8), notifyAtoms(kAtomBytes / 8)
{
    const LilvPlugin* plugin = bundle().plugin;
    if (!plugin)
        return;
    static const LV2_Feature mapFeature{LV2_URID__map, uridMap()};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    instance = lilv_plugin_instantiate(plugin, 48000.0, features);
    if (!instance)
        return;
    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    controls.assign(ports, 0.0f);
    // Fills controls with the plug-in's default values; the min and max arrays are not asked for.
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, controls.data());
    LilvWorld* world = bundle().world;
    LilvNode* audioClass = lilv_new_uri(world, LV2_CORE__AudioPort);
    LilvNode* controlClass = lilv_new_uri(world, LV2_CORE__ControlPort);
    LilvNode* inputClass = lilv_new_uri(world, LV2_CORE__InputPort);
    audio.reserve(ports);
    for (uint32_t p = 0; p < ports; ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        if (lilv_port_is_a(plugin, port, audioClass))
        {
            audio.emplace_back(kBlock, 0.0f);
            lilv_instance_connect_port(instance, p, audio.back().data());
        }
        else if (lilv_port_is_a(plugin, port, controlClass))
            lilv_instance_connect_port(instance, p, &controls[p]);
        else if (lilv_port_is_a(plugin, port, inputClass))
        {
            // A port that is neither audio nor control is taken as an atom port. The input one
            // receives the forged sequence, and any other becomes the notify port that run reads
            // back.
            controlPort = p;
            lilv_instance_connect_port(instance, p, controlAtoms.data());
        }
        else
        {
            notifyPort = p;
            lilv_instance_connect_port(instance, p, notifyAtoms.data());
        }
    }
    lilv_node_free(audioClass);
    lilv_node_free(controlClass);
    lilv_node_free(inputClass);
    lilv_instance_activate(instance);
}

PluginInstance::~PluginInstance()
{
    if (!instance)
        return;
    lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
}

void PluginInstance::write(uint32_t port, uint32_t size, uint32_t protocol, const void* buffer)
{
    // Protocol 0 is the plain float protocol, so the value goes straight into the buffer the
    // control port reads on the next run.
    if (protocol == 0 && size == sizeof(float) && port < controls.size())
        std::memcpy(&controls[port], buffer, sizeof(float));
    else if (port == controlPort && protocol == uridMap()->map(uridMap()->handle, LV2_ATOM__eventTransfer))
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        // Kept as a copy until run forges it into the sequence.
        pending.emplace_back(bytes, bytes + size);
    }
}

void PluginInstance::run(const std::function<void(uint32_t, uint32_t, uint32_t, const void*)>& told)
{
    if (!instance)
        return;
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, uridMap());
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(controlAtoms.data()), kAtomBytes);
    LV2_Atom_Forge_Frame frame;
    // Every queued atom goes into one sequence at frame 0, in the order the UI wrote them. The
    // queue is then emptied so none is sent twice.
    lv2_atom_forge_sequence_head(&forge, &frame, 0);
    for (const std::vector<uint8_t>& atom : pending)
    {
        lv2_atom_forge_frame_time(&forge, 0);
        lv2_atom_forge_write(&forge, atom.data(), static_cast<uint32_t>(atom.size()));
    }
    lv2_atom_forge_pop(&forge, &frame);
    pending.clear();

    auto* notify = reinterpret_cast<LV2_Atom_Sequence*>(notifyAtoms.data());
    // The output port is handed an empty Chunk whose size is the room after the header, 8184 bytes
    // here, which tells the plug-in how much it may write.
    notify->atom.type = uridMap()->map(uridMap()->handle, LV2_ATOM__Chunk);
    notify->atom.size = kAtomBytes - sizeof(LV2_Atom);
    lilv_instance_run(instance, kBlock);
    const uint32_t transfer = uridMap()->map(uridMap()->handle, LV2_ATOM__eventTransfer);
    LV2_ATOM_SEQUENCE_FOREACH(notify, event)
    {
        // Each event's body is a whole atom, so the size passed on counts its 8-byte header too: a
        // Float event gives 12.
        told(notifyPort, static_cast<uint32_t>(sizeof(LV2_Atom) + event->body.size), transfer, &event->body);
    }
}

LilvState* PluginInstance::saveState()
{
    // Control values go in through portValue; no file directories are given.
    return lilv_state_new_from_instance(bundle().plugin, instance, uridMap(), nullptr, nullptr, nullptr,
                                        nullptr, portValue, &controls,
                                        LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
}

void PluginInstance::restoreState(const LilvState* state)
{
    lilv_state_restore(state, instance, setPortValue, &controls, 0, nullptr);
}

} // namespace Lv2UiTest
