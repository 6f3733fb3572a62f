#include "lv2plugin.h"

#include "plugincore.h"
#include "portvalue.h"
#include "scopeddenormalsoff.h"
#include "staterecord.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Lv2Binding
{

std::unique_ptr<Lv2Plugin> Lv2Plugin::create(double sampleRate, const IoCombination& formats)
{
    try
    {
        auto core = std::make_unique<PluginCore>();
        core->startUp(ModuleLocation{});
        ResetRequest request;
        request.sampleRate = sampleRate;
        if (!core->resetForRate(request))
            return nullptr;
        return std::unique_ptr<Lv2Plugin>(new Lv2Plugin(std::move(core), sampleRate, formats));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

Lv2Plugin::Lv2Plugin(std::unique_ptr<PluginCore> core, double sampleRate, const IoCombination& ioFormats)
    : pluginCore(std::move(core)), rate(sampleRate), formats(ioFormats), layout(*pluginCore, ioFormats),
      audioInputs(layout.audioInputCount(), nullptr), audioOutputs(layout.audioOutputCount(), nullptr),
      controlPorts(layout.controlPortCount(), nullptr), appliedPortValues(layout.controlPortCount(), 0.0f),
      portApplied(layout.controlPortCount(), false)
{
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
    else if (port < layout.portCount())
        controlPorts[port - layout.firstControlPort()] = samples;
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
    applyControlPorts();
    const bool enabled = !enabledPort || !(*enabledPort < 0.5f);
    bypassed.store(!enabled, std::memory_order_relaxed);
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

std::vector<uint8_t> Lv2Plugin::saveState() const
{
    return StateRecord::encode(*pluginCore, bypassed.load(std::memory_order_relaxed));
}

bool Lv2Plugin::restoreState(const uint8_t* bytes, std::size_t size)
{
    bool recordBypassed = false;
    if (!StateRecord::decode(bytes, size, *pluginCore, recordBypassed))
        return false;
    // The loaded values hold until a port moves: the ports as they stand count as applied. (Hosts
    // never restore while run is running, so the audio thread's bookkeeping is free to touch.) The
    // bypass switch is the host's own port and stays as the host set it.
    for (uint32_t p = 0; p < controlPorts.size(); ++p)
    {
        if (!controlPorts[p])
            continue;
        appliedPortValues[p] = *controlPorts[p];
        portApplied[p] = true;
    }
    return true;
}

} // namespace Lv2Binding
