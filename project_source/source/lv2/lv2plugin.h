#pragma once
// One LV2 instance: the core, the host's port buffers and the run call. The core is the one the VST 3
// binding drives, fed the same way: port values become parameter values as the VST 3 block's
// parameter changes do, and run goes through the core's buffer loop with its refresh rule.
//
// One rule for ports and state: every setting that has a port comes from its port, always; the state
// carries only what no port does, the editor's page and size. The UI sends those as patch messages
// to the control atom port, run keeps them in the core's (atomic) parameters, the state saves and
// restores them, and a patch:Get is answered on the notify port, so a new UI opens where the last
// one left off.
#include "patchmessage.h"
#include "portlayout.h"
#include "threadcheck.h"

#include <lv2/state/state.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PluginCore;

namespace Lv2Binding
{

class Lv2Plugin
{
  public:
    // Null when the rate is one the core refuses or the core cannot be built. Without a map the
    // plug-in still runs; its atom ports are then ignored and its state cannot be saved.
    static std::unique_ptr<Lv2Plugin> create(double sampleRate, const IoCombination& formats,
                                             const LV2_URID_Map* map = nullptr);
    ~Lv2Plugin();

    // [audio thread, or set-up] the host's buffer for a port; an unknown port is ignored
    void connectPort(uint32_t port, void* data);
    // [main thread] empties the delay lines, as the VST 3 component's activation does
    void activate();
    // [audio thread] one block; never allocates, locks or waits
    void run(uint32_t frameCount);

    // [main thread, also while run runs] the state: the editor's page and size
    LV2_State_Status saveState(LV2_State_Store_Function store, LV2_State_Handle handle) const;
    // [main thread, never while run runs] loads them; the ports keep what the host has
    LV2_State_Status restoreState(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);
    // [main thread] a record of earlier builds (the VST 3 component's record): only the editor's
    // settings are taken from it. A record shorter than a complete one is refused and changes nothing.
    bool restoreRecord(const uint8_t* bytes, std::size_t size);

    // [any thread] the editor's page (VIEW) and size ("Scale GUI") as entry indexes
    int32_t editorPage() const;
    int32_t editorScale() const;

    const PortLayout& ports() const { return layout; }
    PluginCore& core() { return *pluginCore; }

  private:
    Lv2Plugin(std::unique_ptr<PluginCore> core, double sampleRate, const IoCombination& formats,
              const LV2_URID_Map* map);
    void applyControlPorts();
    void readMessages();
    void writeNotifications();
    void copyBypassed(uint32_t frameCount);
    // Clamps to the list's entries; [any thread] (atomic store).
    void setEditorSetting(uint32_t parameterId, int32_t index);

    std::unique_ptr<PluginCore> pluginCore;
    double rate;
    IoCombination formats;
    PortLayout layout;
    std::optional<MappedUris> uris;
    LV2_Atom_Forge forge{};
    // Port buffers as the host connected them; none until it does.
    std::vector<float*> audioInputs;
    std::vector<float*> audioOutputs;
    const float* enabledPort = nullptr;
    std::vector<const float*> controlPorts;
    const LV2_Atom_Sequence* controlAtoms = nullptr;
    LV2_Atom_Sequence* notifyAtoms = nullptr;
    // The value each control port had when last applied; a port is applied again only when it
    // changes.
    std::vector<float> appliedPortValues;
    std::vector<bool> portApplied;
    // The editor's settings are to be told on the notify port (a UI asked, or a state was loaded).
    std::atomic<bool> notifyPending{false};
    // Checked builds: run is never entered while it runs.
    ProcessingGuard processingGuard;
};

} // namespace Lv2Binding
