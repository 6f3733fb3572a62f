#pragma once
// The plug-in side of the small LV2 host: a lilv instance of the built bundle's stereo plug-in with
// every port connected, run a block at a time on the test's thread. The UI's atom writes go to its
// control port before the next run; what it tells on its notify port goes back to the UI. Its state
// is saved and restored through lilv, as hosts do.
#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Lv2UiTest
{

// The host's URID map, shared by the plug-ins and the UIs of a test program.
LV2_URID_Map* uridMap();

class PluginInstance
{
  public:
    PluginInstance();
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    bool isOpen() const { return instance != nullptr; }
    // A UI's write to a port of the plug-in (float, or an atom with protocol atom:eventTransfer).
    void write(uint32_t port, uint32_t size, uint32_t protocol, const void* buffer);
    // One block; every atom the plug-in wrote on its notify port goes to `told` (port, protocol, atom).
    void run(const std::function<void(uint32_t, uint32_t, uint32_t, const void*)>& told);
    // The state as a host saves it (with every control port's value), and loading one.
    LilvState* saveState();
    void restoreState(const LilvState* state);

  private:
    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    std::vector<std::vector<float>> audio;
    uint32_t controlPort = 0;
    uint32_t notifyPort = 0;
    std::vector<uint64_t> controlAtoms;
    std::vector<uint64_t> notifyAtoms;
    // The UI's atoms waiting for the next run (each a complete atom).
    std::vector<std::vector<uint8_t>> pending;
};

} // namespace Lv2UiTest
