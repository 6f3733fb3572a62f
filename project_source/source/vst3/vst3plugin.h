#pragma once
// The one object the host creates: audio processor and edit controller of the flanger in one,
// owning the plug-in core, the connectors and queues, and (through the controller base) the host
// parameters. Split by role: vst3plugin.cpp (component, buses, set-up), vst3plugin_parameters.cpp
// (parameter bridge), vst3plugin_state.cpp (state record), vst3plugin_process.cpp (process call).

#include "hostcallguard.h"
#include "singlecomponenteffect.h"
#include "threadcheck.h"
#include "vst3plugin_ids.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class PluginCore;
class PluginParameter;

namespace Steinberg::Vst::Ostra
{

class GUIPluginConnector;
class PluginEditor;
class PluginHostConnector;
class VSTMIDIEventQueue;
class VSTParamUpdateQueue;

class VST3Plugin : public SingleComponentEffect, public IMidiMapping
{
  public:
    VST3Plugin();
    ~VST3Plugin() override;

    // The factory's creation function: a new instance with one reference, as its IAudioProcessor.
    static FUnknown* createInstance(void* context);

    // [main thread] Builds the core, connectors, queues, buses and host parameters.
    tresult PLUGIN_API initialize(FUnknown* context) SMTG_OVERRIDE;
    // [main thread] Destroys what initialize built; safe to call repeatedly.
    tresult PLUGIN_API terminate() SMTG_OVERRIDE;

    // [main thread] Mono or stereo on either side (what the core supports), plus the side-chain.
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                          SpeakerArrangement* outputs, int32 numOuts) SMTG_OVERRIDE;
    // [main thread] 32-bit samples only.
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) SMTG_OVERRIDE;
    // [main thread]
    uint32 PLUGIN_API getLatencySamples() SMTG_OVERRIDE;
    // [main thread] Tail from the core's description at the stored sample rate.
    uint32 PLUGIN_API getTailSamples() SMTG_OVERRIDE;
    // [main thread] Resets the core for the new rate, then stores the set-up; refuses unusable rates
    // and 64-bit samples.
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) SMTG_OVERRIDE;
    // [main thread] Activation resets the core again with the stored set-up.
    tresult PLUGIN_API setActive(TBool state) SMTG_OVERRIDE;
    // [audio thread]
    tresult PLUGIN_API setProcessing(TBool state) SMTG_OVERRIDE;
    // [audio thread] One host block: parameter changes, bypass or the core's buffer loop, meters.
    tresult PLUGIN_API process(ProcessData& data) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getControllerClassId(TUID classId) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API setIoMode(IoMode mode) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) SMTG_OVERRIDE;

    // State record (component side: IComponent::getState / IComponent::setState).
    // [main thread] Writes header, every core parameter's plain value, the bypass flag.
    tresult saveComponentState(IBStream* state) override;
    // [main thread] Restores the core's parameters and the bypass flag from the record.
    tresult loadComponentState(IBStream* state) override;
    // [main thread] Restores the host parameters (controller side) from the same record.
    tresult PLUGIN_API setComponentState(IBStream* state) SMTG_OVERRIDE;

    // Parameter bridge.
    // [main thread] Stores the controller value and passes it on to the core; the preset parameter
    // applies a factory preset instead.
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) SMTG_OVERRIDE;
    // [main thread] Every MIDI channel (0..15) of event bus 0 maps controller n (0..129) to parameter
    // 1000 + n.
    tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                   CtrlNumber midiControllerNumber,
                                                   ParamID& id) SMTG_OVERRIDE;
    // [main thread] Text of a normalised value; values outside 0..1 are clamped first.
    tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                             String128 string) SMTG_OVERRIDE;
    // [main thread] Names of the "Factory Presets" list.
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) SMTG_OVERRIDE;
    // [main thread] The editor view for "editor" (the host owns the one reference); none otherwise.
    IPlugView* PLUGIN_API createView(FIDString name) SMTG_OVERRIDE;

    // For the connectors and the editor view (all not owned by the caller).
    PluginCore* core() const { return pluginCore.get(); }
    GUIPluginConnector* guiPluginConnector() const { return guiConnector.get(); }
    PluginHostConnector* pluginHostConnector() const { return hostConnector.get(); }
    // [main thread] Editor views register while they live, so terminate can tell them at once.
    void addEditor(PluginEditor* editor);
    void removeEditor(PluginEditor* editor);
    // [any thread]
    bool isBypassed() const { return bypassed.load(std::memory_order_relaxed); }

    OBJ_METHODS(VST3Plugin, SingleComponentEffect)
    DEFINE_INTERFACES
    DEF_INTERFACE(IMidiMapping)
    DEF_INTERFACE(IUnitInfo)
    END_DEFINE_INTERFACES(SingleComponentEffect)
    REFCOUNT_METHODS(SingleComponentEffect)

  protected:
    // Process call steps. [audio thread]
    void applyParameterChanges(ProcessData& data);
    void addMidiMappingEvent(ParamID id, ParamValue value);
    // A program change in the block: the preset's values go into the core's parameters.
    void applyPresetValues(ParamValue normalizedIndex);
    void sendOutputParameters(ProcessData& data, bool isBypassed);

    // Parameter bridge steps. [main thread]
    void createHostParameters();
    void createHostParameter(const PluginParameter& parameter);
    void createMidiMappingParameters();
    void createBypassParameter();
    void createUnitsAndPresets();
    tresult applyPreset(ParamValue normalizedIndex);

  private:
    // The work of the host-facing calls of the same role; the public methods run them inside
    // guardHostCall so that no exception reaches the host.
    tresult initializeInstance(FUnknown* context);
    tresult arrangeBuses(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                         int32 numOuts);
    uint32 tailSamples() const;
    tresult setUpProcessing(ProcessSetup& setup);
    tresult processBlock(ProcessData& data);
    tresult loadControllerState(IBStream* state);
    tresult setControllerValue(ParamID tag, ParamValue value);

    void destroyOwnedObjects();
    bool isInstrument() const;

    uint32 latencySamples = 0;
    // Checked builds: process is never entered while it runs.
    ProcessingGuard processingGuard;
    // Written by the process call and by the state, read by both threads.
    std::atomic<bool> bypassed{false};
    bool sidechainEnabled = false;
    int32 automationGranularity = 1;
    bool sampleAccurateMode = false;

    // What initialize builds, in the order the parts depend on each other. Members are destroyed in
    // reverse order of declaration, and destroyOwnedObjects resets them in that same order: the core
    // first, so it never holds a connector, queue or view controller that is already gone.
    std::unique_ptr<PluginHostConnector> hostConnector;
    std::unique_ptr<GUIPluginConnector> guiConnector;
    std::unique_ptr<VSTMIDIEventQueue> midiEventQueue;
    // One per core parameter in sample-accurate mode; empty slots for parameters without automation.
    std::vector<std::unique_ptr<VSTParamUpdateQueue>> updateQueues;
    std::unique_ptr<PluginCore> pluginCore;
    // The views made by createView that still live; not owned (each holds this plug-in alive).
    std::vector<PluginEditor*> editors;
};

} // namespace Steinberg::Vst::Ostra
