#pragma once
// One plug-in instance for a whole fuzzing run, initialised and active, that each input starts from
// exactly as the previous one did: building a new instance with its delay lines for every input
// would cost far more than the input's own work.

#include "vst3plugin.h"

#include <vector>

class PreparedPlugin
{
  public:
    static constexpr double kSampleRate = 48000.0;
    static constexpr Steinberg::int32 kMaxBlock = 8192;

    // The run's instance, made on first use and kept until the process ends.
    static PreparedPlugin& instance();

    // Back to a fresh instance's state: stereo buses, the side-chain off, the set-up above, every
    // setting at its default (the record the instance saved when new), empty delay lines, active.
    void reset();
    // Only every setting back at its default and the refresh count where a new instance starts:
    // for inputs that change nothing else. Emptying the delay lines costs more than such an input.
    void restoreDefaults();

    // Set by a caller that changed the bus layout, the side-chain or the set-up: the next reset()
    // restores them too.
    bool layoutChanged = true;

    Steinberg::Vst::IComponent* component() { return plugin; }
    Steinberg::Vst::IEditController* controller() { return plugin; }
    Steinberg::Vst::IAudioProcessor* processor() { return plugin; }

  private:
    PreparedPlugin();
    void loadDefaults();
    void alignRefresh();

    Steinberg::Vst::Ostra::VST3Plugin* plugin = nullptr;
    std::vector<char> defaults;
};
