#pragma once
// One LV2 instance: the core, the host's port buffers and the run call. The core is the one the VST 3
// binding drives, fed the same way: port values become parameter values as the VST 3 block's
// parameter changes do, and run goes through the core's buffer loop with its refresh rule.
#include "portlayout.h"
#include "threadcheck.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class PluginCore;

namespace Lv2Binding
{

class Lv2Plugin
{
  public:
    // Null when the rate is one the core refuses or the core cannot be built.
    static std::unique_ptr<Lv2Plugin> create(double sampleRate, const IoCombination& formats);
    ~Lv2Plugin();

    // [audio thread, or set-up] the host's buffer for a port; an unknown port is ignored
    void connectPort(uint32_t port, void* data);
    // [main thread] empties the delay lines, as the VST 3 component's activation does
    void activate();
    // [audio thread] one block; never allocates, locks or waits
    void run(uint32_t frameCount);

    // [main thread] the state record of the current settings, and loading one
    std::vector<uint8_t> saveState() const;
    bool restoreState(const uint8_t* bytes, std::size_t size);

    const PortLayout& ports() const { return layout; }
    PluginCore& core() { return *pluginCore; }

  private:
    Lv2Plugin(std::unique_ptr<PluginCore> core, double sampleRate, const IoCombination& formats);
    void applyControlPorts();
    void copyBypassed(uint32_t frameCount);

    std::unique_ptr<PluginCore> pluginCore;
    double rate;
    IoCombination formats;
    PortLayout layout;
    // Port buffers as the host connected them; none until it does.
    std::vector<float*> audioInputs;
    std::vector<float*> audioOutputs;
    const float* enabledPort = nullptr;
    std::vector<const float*> controlPorts;
    // The value each control port had when last applied; a port is applied again only when it
    // changes, so a state loaded between runs is not overwritten by ports that did not move.
    std::vector<float> appliedPortValues;
    std::vector<bool> portApplied;
    // Mirrors lv2:enabled for the state record (written by run, read by save).
    std::atomic<bool> bypassed{false};
    // Checked builds: run is never entered while it runs.
    ProcessingGuard processingGuard;
};

} // namespace Lv2Binding
