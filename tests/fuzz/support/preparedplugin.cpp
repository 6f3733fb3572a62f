/*
 * Builds the one plug-in instance the fuzzers share and brings it back to a known start between
 * inputs. The constructor initialises the plug-in, keeps the state it saves while still new as the
 * default record, and calls reset(). While layoutChanged is set, reset() sets stereo buses,
 * switches the second input bus off and sets up processing; then it loads the defaults, activates
 * and starts processing. Both reset() and restoreDefaults() load the defaults into the component
 * and the controller and end with alignRefresh().
 */
#include "preparedplugin.h"

#include "plugincore.h"

#include "pluginterfaces/vst/vstspeaker.h"
#include "public.sdk/source/common/memorystream.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

PreparedPlugin& PreparedPlugin::instance()
{
    // Allocated and never deleted, so the instance lasts across every input and no destructor runs
    // at process exit.
    static PreparedPlugin* prepared = new PreparedPlugin();
    return *prepared;
}

PreparedPlugin::PreparedPlugin() : plugin(new Ostra::VST3Plugin())
{
    if (plugin->initialize(nullptr) != kResultOk)
        __builtin_trap();
    MemoryStream saved;
    if (component()->getState(&saved) != kResultOk)
        __builtin_trap();
    defaults.assign(saved.getData(), saved.getData() + saved.getSize());
    reset();
}

void PreparedPlugin::loadDefaults()
{
    // Each side reads its own stream over the same bytes, so both start at the first byte; a
    // failed load traps, since the record came from this instance.
    MemoryStream component(defaults.data(), static_cast<TSize>(defaults.size()));
    if (this->component()->setState(&component) != kResultOk)
        __builtin_trap();
    MemoryStream controllerSide(defaults.data(), static_cast<TSize>(defaults.size()));
    if (controller()->setComponentState(&controllerSide) != kResultOk)
        __builtin_trap();
}

void PreparedPlugin::reset()
{
    // Processing and activation are stopped first because VST3 changes bus arrangements and the
    // processing set-up only on an inactive processor.
    processor()->setProcessing(false);
    component()->setActive(false);
    if (layoutChanged)
    {
        SpeakerArrangement in = SpeakerArr::kStereo;
        SpeakerArrangement out = SpeakerArr::kStereo;
        if (processor()->setBusArrangements(&in, 1, &out, 1) != kResultOk)
            __builtin_trap();
        component()->activateBus(kAudio, kInput, 1, false);
        ProcessSetup setup{kRealtime, kSample32, kMaxBlock, kSampleRate};
        if (processor()->setupProcessing(setup) != kResultOk)
            __builtin_trap();
        layoutChanged = false;
    }
    loadDefaults();
    // Activation empties the delay lines and hands every setting to the flangers again.
    component()->setActive(true);
    processor()->setProcessing(true);
    alignRefresh();
}

void PreparedPlugin::restoreDefaults()
{
    loadDefaults();
    alignRefresh();
}

void PreparedPlugin::alignRefresh()
{
    // The core refreshes its settings every few blocks, counting on from the previous input's
    // blocks; empty blocks bring the count back to where a new instance starts.
    float silence = 0.0f;
    float* channels[2] = {&silence, &silence};
    AudioBusBuffers in;
    in.numChannels = 2;
    in.channelBuffers32 = channels;
    AudioBusBuffers out = in;
    ProcessData block;
    block.numSamples = 0;
    block.numInputs = 1;
    block.numOutputs = 1;
    block.inputs = &in;
    block.outputs = &out;
    // At most eight empty blocks are run; if the count is still not zero, the trap below ends the
    // run rather than let inputs start from different points.
    for (int i = 0; i < 8 && plugin->core()->buffersSinceRefresh() != 0; ++i)
        processor()->process(block);
    if (plugin->core()->buffersSinceRefresh() != 0)
        __builtin_trap();
}
