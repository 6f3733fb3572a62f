#include "lv2plugin.h"

#include "controlids.h"
#include "plugincore.h"
#include "portvalue.h"
#include "scopeddenormalsoff.h"
#include "staterecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace Lv2Binding
{

std::unique_ptr<Lv2Plugin> Lv2Plugin::create(double sampleRate, const IoCombination& formats,
                                             const LV2_URID_Map* map)
{
    try
    {
        auto core = std::make_unique<PluginCore>();
        core->startUp(ModuleLocation{});
        ResetRequest request;
        request.sampleRate = sampleRate;
        if (!core->resetForRate(request))
            return nullptr;
        return std::unique_ptr<Lv2Plugin>(new Lv2Plugin(std::move(core), sampleRate, formats, map));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

Lv2Plugin::Lv2Plugin(std::unique_ptr<PluginCore> core, double sampleRate, const IoCombination& ioFormats,
                     const LV2_URID_Map* map)
    : pluginCore(std::move(core)), rate(sampleRate), formats(ioFormats), layout(*pluginCore, ioFormats),
      audioInputs(layout.audioInputCount(), nullptr), audioOutputs(layout.audioOutputCount(), nullptr),
      controlPorts(layout.controlPortCount(), nullptr), appliedPortValues(layout.controlPortCount(), 0.0f),
      portApplied(layout.controlPortCount(), false)
{
    if (map)
    {
        uris.emplace(*map);
        lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(map));
    }
}

Lv2Plugin::~Lv2Plugin() = default;

void Lv2Plugin::connectPort(uint32_t port, void* data)
{
    auto* samples = static_cast<float*>(data);
    if (port < layout.firstAudioOutput())
        audioInputs[port] = samples;
    else if (port < layout.enabledPort())
        audioOutputs[port - layout.firstAudioOutput()] = samples;
    else if (port == layout.enabledPort())
        enabledPort = samples;
    else if (port < layout.controlAtomPort())
        controlPorts[port - layout.firstControlPort()] = samples;
    else if (port == layout.controlAtomPort())
        controlAtoms = static_cast<const LV2_Atom_Sequence*>(data);
    else if (port == layout.notifyAtomPort())
        notifyAtoms = static_cast<LV2_Atom_Sequence*>(data);
}

void Lv2Plugin::activate()
{
    ResetRequest request;
    request.sampleRate = rate;
    pluginCore->resetForRate(request);
}

void Lv2Plugin::applyControlPorts()
{
    for (uint32_t p = 0; p < controlPorts.size(); ++p)
    {
        const float* port = controlPorts[p];
        if (!port)
            continue;
        const float value = *port;
        // A value that is not a number is no value at all, as in the VST 3 block's changes.
        if (std::isnan(value) || (portApplied[p] && value == appliedPortValues[p]))
            continue;
        appliedPortValues[p] = value;
        portApplied[p] = true;
        PluginParameter* parameter = pluginCore->parameterAt(layout.parameterIndexOf(p));
        parameter->setPlainValue(static_cast<float>(PortValue::toParameterValue(*parameter, value)));
    }
}

void Lv2Plugin::run(uint32_t frameCount)
{
    // The host's audio thread has its own floating-point mode.
    const ScopedDenormalsOff denormalsOff;
    const ProcessingScope processing(processingGuard, "LV2 run");
    readMessages();
    writeNotifications();
    applyControlPorts();
    const bool enabled = !enabledPort || !(*enabledPort < 0.5f);
    if (!enabled)
    {
        copyBypassed(frameCount);
        return;
    }
    BufferContext buffer;
    buffer.inputs = audioInputs.data();
    buffer.inputChannelCount = static_cast<uint32_t>(audioInputs.size());
    buffer.outputs = audioOutputs.data();
    buffer.outputChannelCount = static_cast<uint32_t>(audioOutputs.size());
    buffer.frameCount = frameCount;
    buffer.ioConfig = formats;
    buffer.auxIoConfig = IoCombination{kCFNone, kCFNone};
    pluginCore->renderBuffers(buffer);
}

void Lv2Plugin::readMessages()
{
    if (!controlAtoms || !uris || controlAtoms->atom.type != uris->atomSequence)
        return;
    // The host's sequence: its size bounds every event, and every event's atom its own body.
    const auto* begin = reinterpret_cast<const uint8_t*>(&controlAtoms->body);
    const uint8_t* end = begin + controlAtoms->atom.size;
    const uint8_t* at = begin + sizeof(LV2_Atom_Sequence_Body);
    while (end - at >= static_cast<std::ptrdiff_t>(sizeof(LV2_Atom_Event)))
    {
        const auto* event = reinterpret_cast<const LV2_Atom_Event*>(at);
        const auto available = static_cast<uint64_t>(end - reinterpret_cast<const uint8_t*>(&event->body));
        const PatchMessage message = readPatchMessage(&event->body, available, *uris);
        if (message.kind == PatchMessage::Get)
            notifyPending.store(true, std::memory_order_relaxed);
        else if (message.kind == PatchMessage::Set)
            setEditorSetting(message.property == uris->view ? controlID::m_uVIEW : controlID::SCALE_GUI_SIZE,
                             message.value);
        if (event->body.size > available)
            break;
        at += sizeof(LV2_Atom_Event) + lv2_atom_pad_size(event->body.size);
    }
}

void Lv2Plugin::writeNotifications()
{
    if (!notifyAtoms || !uris)
        return;
    // The host gives the buffer's capacity in the atom's size.
    const uint32_t capacity = notifyAtoms->atom.size;
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(notifyAtoms), capacity);
    LV2_Atom_Forge_Frame sequence;
    if (!lv2_atom_forge_sequence_head(&forge, &sequence, 0))
        return;
    if (notifyPending.load(std::memory_order_relaxed))
    {
        // Both or none: a UI that asked waits for the next run rather than half an answer.
        const uint32_t start = notifyAtoms->atom.size;
        const bool told =
            lv2_atom_forge_frame_time(&forge, 0) && forgeSet(forge, *uris, uris->view, editorPage()) &&
            lv2_atom_forge_frame_time(&forge, 0) && forgeSet(forge, *uris, uris->scaleGui, editorScale());
        if (told)
            notifyPending.store(false, std::memory_order_relaxed);
        else
            notifyAtoms->atom.size = start;
    }
    lv2_atom_forge_pop(&forge, &sequence);
}

int32_t Lv2Plugin::editorPage() const
{
    const PluginParameter* page = pluginCore->parameterById(controlID::m_uVIEW);
    return page ? static_cast<int32_t>(page->plainValue()) : 0;
}

int32_t Lv2Plugin::editorScale() const
{
    const PluginParameter* scale = pluginCore->parameterById(controlID::SCALE_GUI_SIZE);
    return scale ? static_cast<int32_t>(scale->plainValue()) : 0;
}

void Lv2Plugin::setEditorSetting(uint32_t parameterId, int32_t index)
{
    PluginParameter* parameter = pluginCore->parameterById(parameterId);
    if (!parameter || parameter->entries.empty())
        return;
    const auto last = static_cast<int32_t>(parameter->entries.size()) - 1;
    parameter->storePlainValue(std::clamp(index, 0, last));
}

void Lv2Plugin::copyBypassed(uint32_t frameCount)
{
    // Each output takes the input of the same index, or the last input when there are fewer (a mono
    // input feeds both sides); from the last output down, so an output sharing input 0's buffer is
    // written last. A missing buffer is neither read nor written.
    const auto inputs = static_cast<uint32_t>(audioInputs.size());
    for (uint32_t c = static_cast<uint32_t>(audioOutputs.size()); c-- > 0;)
    {
        float* target = audioOutputs[c];
        if (!target)
            continue;
        const float* source = audioInputs[std::min(c, inputs - 1)];
        if (!source)
            std::fill(target, target + frameCount, 0.0f);
        else if (source != target)
            std::copy(source, source + frameCount, target);
    }
}

LV2_State_Status Lv2Plugin::saveState(LV2_State_Store_Function store, LV2_State_Handle handle) const
{
    if (!uris || !store)
        return LV2_STATE_ERR_NO_FEATURE;
    // Each a plain integer, so that a host's saved state reads as what it is.
    const int32_t page = editorPage();
    const int32_t scale = editorScale();
    const uint32_t flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    LV2_State_Status status = store(handle, uris->view, &page, sizeof page, uris->atomInt, flags);
    if (status == LV2_STATE_SUCCESS)
        status = store(handle, uris->scaleGui, &scale, sizeof scale, uris->atomInt, flags);
    return status;
}

LV2_State_Status Lv2Plugin::restoreState(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (!uris || !retrieve)
        return LV2_STATE_ERR_NO_FEATURE;
    // Both read before either is taken: a state with one unreadable value changes nothing.
    const std::pair<LV2_URID, uint32_t> settings[] = {{uris->view, controlID::m_uVIEW},
                                                      {uris->scaleGui, controlID::SCALE_GUI_SIZE}};
    std::optional<int32_t> indexes[2];
    bool found = false;
    for (std::size_t s = 0; s < 2; ++s)
    {
        std::size_t size = 0;
        uint32_t type = 0;
        uint32_t flags = 0;
        const void* data = retrieve(handle, settings[s].first, &size, &type, &flags);
        if (!data)
            continue;
        // Saved as atom:Int; a host that wrote the state out as text may read it back as atom:Long.
        if (type == uris->atomInt && size == sizeof(int32_t))
        {
            int32_t index = 0;
            std::memcpy(&index, data, sizeof index);
            indexes[s] = index;
        }
        else if (type == uris->atomLong && size == sizeof(int64_t))
        {
            int64_t index = 0;
            std::memcpy(&index, data, sizeof index);
            indexes[s] = static_cast<int32_t>(std::clamp<int64_t>(index, -1, 1000000));
        }
        else
        {
            return LV2_STATE_ERR_BAD_TYPE;
        }
        found = true;
    }
    for (std::size_t s = 0; s < 2; ++s)
        if (indexes[s])
            setEditorSetting(settings[s].second, *indexes[s]);
    if (!found)
    {
        // A state of an earlier build: the VST 3 component's record.
        std::size_t size = 0;
        uint32_t type = 0;
        uint32_t flags = 0;
        const void* data = retrieve(handle, uris->stateRecord, &size, &type, &flags);
        if (!data)
            return LV2_STATE_ERR_NO_PROPERTY;
        if (type != uris->atomChunk)
            return LV2_STATE_ERR_BAD_TYPE;
        if (!restoreRecord(static_cast<const uint8_t*>(data), size))
            return LV2_STATE_ERR_UNKNOWN;
    }
    notifyPending.store(true, std::memory_order_relaxed);
    return LV2_STATE_SUCCESS;
}

bool Lv2Plugin::restoreRecord(const uint8_t* bytes, std::size_t size)
{
    // Its port values were what the ports said when it was saved, and the host restores the ports
    // itself (LV2 hosts save every control port's value): they stay as the host has them.
    std::vector<double> values;
    bool bypassed = false;
    if (!StateRecord::read(bytes, size, *pluginCore, values, bypassed))
        return false;
    std::size_t slot = 0;
    for (uint32_t i = 0; i < pluginCore->parameterCount(); ++i)
    {
        const PluginParameter* parameter = pluginCore->parameterAt(i);
        if (!parameter)
            continue;
        const double value = values[slot++];
        if ((parameter->id == controlID::m_uVIEW || parameter->id == controlID::SCALE_GUI_SIZE) &&
            !std::isnan(value))
            setEditorSetting(parameter->id, static_cast<int32_t>(std::clamp(value, -1.0, 1.0e6)));
    }
    notifyPending.store(true, std::memory_order_relaxed);
    return true;
}

} // namespace Lv2Binding
