#pragma once
// Runs a whole file through a plug-in instance block by block, as a host's offline bounce does.

#include "hostprocessdata.h"
#include "plugininstance.h"
#include "wavfile.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct RenderSettings
{
    double sampleRate = 48000.0;
    Steinberg::int32 blockSize = 512;
    // Silent blocks processed and thrown away before the file, so a plug-in that takes its
    // settings a few blocks late starts the file with them.
    Steinberg::int32 prerollBlocks = 0;
};

class OfflineRenderer
{
  public:
    using Progress = std::function<void(size_t framesDone, size_t framesTotal)>;

    explicit OfflineRenderer(PluginInstance& plugin) : plugin(plugin) {}

    // Mono or stereo in (by the input's channel count, more channels are cut to two), stereo out;
    // then set-up and activation.
    bool prepare(int inputChannels, const RenderSettings& settings, std::string& error);
    // The value goes to the controller now and to the processor as a change in the first block.
    void setParameter(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue normalized);
    // Processes the input; the output has the plug-in's output channels and the input's length.
    bool run(const AudioData& input, AudioData& output, const Progress& progress, std::string& error);

    HostProcessData& processData() { return buffers; }

  private:
    PluginInstance& plugin;
    RenderSettings settings;
    HostProcessData buffers;
    std::vector<std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>> pendingChanges;
};
