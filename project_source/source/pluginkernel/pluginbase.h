#pragma once
// The host-independent base of the plug-in core: turns host buffers into frames (or blocks), owns the
// parameter registry and the presets, and holds the core's description.
#include "branchhint.h"
#include "hostmessage.h"
#include "pluginparameter.h"
#include "pluginqueues.h"
#include "pluginrecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PluginBase
{
  public:
    // The frame arrays hold one sample per channel; wider buffers are cut to this many channels.
    static constexpr uint32_t kMaxFrameChannels = 128;

    PluginBase();
    PluginBase(const PluginBase&) = delete;
    PluginBase& operator=(const PluginBase&) = delete;
    // [main thread] deletes parameters, presets and lists
    virtual ~PluginBase();

    // [audio thread] one frame of the signal path
    virtual bool renderFrame(FrameContext& frame) = 0;
    // [audio thread] a parameter's value has reached its bound variable
    virtual bool onParameterChanged(uint32_t id, double plainValue, ParameterChangeFlags& flags) = 0;
    // [audio thread] before the first frame of a host buffer
    virtual bool beginBuffer(const BufferContext& buffer) = 0;
    // [audio thread] after the last frame of a host buffer
    virtual bool endBuffer(const BufferContext& buffer) = 0;
    // [main thread] new sample rate, no audio running; recomputes every smoother
    virtual bool resetForRate(const ResetRequest& request);
    // [main thread] once after construction
    virtual bool startUp(const ModuleLocation& location);
    // [audio thread] one host buffer: frame or block loop
    virtual bool renderBuffers(const BufferContext& buffer);
    // [audio thread] block mode: before each block
    virtual bool beginBlock(IMidiEventQueue* midiQueue);
    // [audio thread] block mode: one block
    virtual bool renderBlock(BlockContext& block);
    // [main thread] a control of the editor changed
    virtual bool onEditorParameterChange(uint32_t id, double plainValue);
    // [main thread] editor life-cycle and view registrations
    virtual bool onEditorMessage(const EditorMessage& message);
    // [audio thread] one MIDI event from the queue
    virtual bool receiveMidiEvent(const MidiEventRecord& event);

    // Registry. registerParameter takes ownership; the raw form is the one generated plug-in code
    // calls (it adopts the object at once).
    uint32_t registerParameter(std::unique_ptr<PluginParameter> parameter,
                               double smootherSampleRate = 44100.0);
    uint32_t registerParameter(PluginParameter* parameter, double smootherSampleRate = 44100.0)
    {
        return registerParameter(std::unique_ptr<PluginParameter>(parameter), smootherSampleRate);
    }
    void buildUpdateLists();
    PluginParameter* parameterById(uint32_t id) const;
    uint32_t parameterCount() const { return static_cast<uint32_t>(parameters.size()); }
    PluginParameter* parameterAt(uint32_t index) const;
    // [any thread] ignored for an unknown id
    void setParameterValueById(uint32_t id, double plainValue);
    uint32_t setParameterAttributeById(uint32_t id, const ParameterAttribute& attribute);
    // Scans from position; on a match position becomes its index + 1, else 0xFFFFFFFF.
    PluginParameter* findNextParameterOfKind(uint32_t& position, ValueKind kind) const;
    // [main thread] copies for the editor; the caller owns them
    std::vector<std::unique_ptr<PluginParameter>> copyParameterList(bool clearSmoothing) const;
    // [audio thread] one step of automation and smoothing; called once per frame, so the common case
    // (nothing automated or smoothed) returns without a call
    bool stepParameterUpdates()
    {
        if (BRINDLE_LIKELY(!hasUpdateLists))
            return false;
        const bool queuesDue = description.sampleAccurateAutomation && hasAutomationParameters;
        if (!queuesDue && !hasSmoothedParameters)
            return false;
        return applyParameterUpdates(queuesDue);
    }
    // [audio thread] writes every bound variable and reports each to the core
    void refreshBoundVariables() { refreshBoundVariablesOf(*this); }
    // [audio thread] reads meter variables back into their parameters; false if there are none
    bool pullMeterValues()
    {
        if (meterParameters.empty())
            return false;
        pullEveryMeter();
        return true;
    }

    uint32_t addIoCombination(const IoCombination& combination);
    uint32_t addAuxIoCombination(const IoCombination& combination);
    bool supportsInputFormat(uint32_t channelFormat) const;
    bool supportsOutputFormat(uint32_t channelFormat) const;

    // Presets. addPreset takes ownership (the raw form adopts the object at once).
    bool initPresetParameters(std::vector<PresetParameter>& presetParameters) const;
    static bool setPresetParameter(std::vector<PresetParameter>& presetParameters, uint32_t id, double value);
    uint32_t addPreset(std::unique_ptr<PresetInfo> preset);
    uint32_t addPreset(PresetInfo* preset) { return addPreset(std::unique_ptr<PresetInfo>(preset)); }
    uint32_t presetCount() const { return static_cast<uint32_t>(presets.size()); }
    PresetInfo* presetAt(uint32_t index) const;
    std::string presetName(uint32_t index) const;

    // [main thread] not owned
    void attachHostConnector(IPluginHostConnector* connector) { hostConnector = connector; }
    IPluginHostConnector* attachedHostConnector() const { return hostConnector; }

    PluginDescription description;
    std::vector<IoCombination> ioCombinations;
    std::vector<IoCombination> auxIoCombinations;
    double sampleRate = 44100.0;
    uint32_t sampleFormatCode = 16;

  protected:
    // One sample per channel for the frame being processed. The four arrays lie together so that a
    // buffer clears them with one fill rather than four.
    struct FrameArrays
    {
        float inputFrame[kMaxFrameChannels] = {};
        float outputFrame[kMaxFrameChannels] = {};
        float auxInputFrame[kMaxFrameChannels] = {};
        float auxOutputFrame[kMaxFrameChannels] = {};
    };
    FrameArrays frameArrays;
    BlockContext blockContext;

    // The frame arrays a core's renderFrame reads before writing in a buffer: the first
    // kFrameEntriesRead entries of inputFrame and auxInputFrame, and none of the output arrays. The
    // base assumes all of everything; a core that reads less declares its own kFrameEntriesRead, and
    // its frame loop (renderFramesOf with its type) clears only that much and the outputs it copies.
    static constexpr uint32_t kFrameEntriesRead = kMaxFrameChannels;
    // Whether renderFrame reads the transport record (FrameContext::hostTime). The base assumes it
    // does and advances the record after every frame; a core that does not read it declares false,
    // and its frame loop advances the record once, by the whole buffer, after the last frame.
    static constexpr bool kFramesReadHostTime = true;

    // [audio thread] the frame loop of renderBuffers for a core of type Core (pluginframeloop.h).
    // A final core instantiates it with its own type, so its frame calls are direct and inlined.
    template <class Core> bool renderFramesOf(Core& core, const BufferContext& buffer);
    // [audio thread] refreshBoundVariables reporting to a core of type Core: a final core's
    // onParameterChanged is called directly (and can be inlined) rather than through the table.
    template <class Core> void refreshBoundVariablesOf(Core& core)
    {
        for (PluginParameter* parameter : allParameters)
        {
            if (!parameter->pushToVariable())
                continue;
            ParameterChangeFlags flags;
            flags.variableUpdated = true;
            flags.fromPeriodicRefresh = true;
            core.onParameterChanged(parameter->id, parameter->plainValue(), flags);
        }
    }

  private:
    bool applyParameterUpdates(bool queuesDue);
    void pullEveryMeter();
    bool renderFrames(const BufferContext& buffer);
    bool renderBlocks(const BufferContext& buffer);

    // Built once after registration; the audio thread walks these instead of the map.
    std::vector<PluginParameter*> allParameters;
    std::vector<PluginParameter*> automationParameters;
    std::vector<PluginParameter*> smoothedParameters;
    std::vector<PluginParameter*> meterParameters;
    // The automation and smoothing lists are not empty (flags, so a frame tests a byte, not a vector),
    // and either of them is: a frame without either tests one byte.
    bool hasAutomationParameters = false;
    bool hasSmoothedParameters = false;
    bool hasUpdateLists = false;
    std::vector<std::unique_ptr<PluginParameter>> parameters;
    std::map<uint32_t, PluginParameter*> parameterIndex;
    IPluginHostConnector* hostConnector = nullptr;
    std::vector<std::unique_ptr<PresetInfo>> presets;
};
