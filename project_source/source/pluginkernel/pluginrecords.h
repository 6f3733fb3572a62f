#pragma once
// Records that pass between the host binding and the plug-in core. They carry no host types: channel
// pointers, counts, channel-format codes, host time and the MIDI queue.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IMidiEventQueue;
class ICustomView;

// Channel-format codes of the audio buses. The core itself uses none, mono and stereo.
enum ChannelFormat : uint32_t
{
    kCFNone = 0,
    kCFMono = 1,
    kCFStereo = 2,
    kCFLCR = 3,          // L R C
    kCFLCRLfe = 4,       // L R C LFE
    kCFQuad = 5,         // L R Ls Rs
    kCF5p0 = 6,          // L R C Ls Rs
    kCF5p1 = 7,          // L R C LFE Ls Rs
    kCF6p0 = 8,          // L R Ls Rs Sl Sr
    kCF6p1 = 9,          // L R LFE Ls Rs Sl Sr
    kCF7p0Sdds = 10,     // L R C Ls Rs Lc Rc
    kCF7p0 = 11,         // L R C Ls Rs Sl Sr
    kCF7p1Sdds = 12,     // L R C LFE Ls Rs Lc Rc
    kCF7p1 = 13,         // L R C LFE Ls Rs Sl Sr
    kCF7p1Proximity = 14 // L R C LFE Ls Rs Pl Pr
};

struct IoCombination
{
    uint32_t input = kCFNone;
    uint32_t output = kCFNone;
};

struct PluginDescription
{
    std::string pluginName = "Long Plugin Name";
    std::string shortName = "ShortPIName";
    std::string vendorName = "Plugin Developer";
    bool hasSidechain = false;
    bool processFrames = true;
    uint32_t latencySamples = 0;
    double tailMs = 0.0;
    bool infiniteTail = false;
    bool sampleAccurateAutomation = false;
    uint32_t automationGranularity = 1;
};

// Transport state at the start of a buffer; in frame mode the base advances it frame by frame.
struct HostTimeInfo
{
    uint64_t frameIndex = 0;
    double timeSeconds = 0.0;
    double tempo = 0.0;
    float timeSigNumerator = 0.0f;
    uint32_t timeSigDenominator = 0;
};

struct MidiEventRecord
{
    uint32_t status = 0; // 0x80, 0x90, 0xA0, 0xB0, 0xD0, 0xE0; without the channel
    uint32_t channel = 0;
    uint32_t data1 = 0;
    uint32_t data2 = 0;
    uint32_t sampleOffset = 0;
};

// One host buffer, built by the binding for each processing call.
struct BufferContext
{
    float** inputs = nullptr;
    float** outputs = nullptr;
    float** auxInputs = nullptr;
    float** auxOutputs = nullptr;
    uint32_t inputChannelCount = 0;
    uint32_t outputChannelCount = 0;
    uint32_t auxInputChannelCount = 0;
    uint32_t auxOutputChannelCount = 0;
    uint32_t frameCount = 0;
    IoCombination ioConfig{kCFStereo, kCFStereo};
    IoCombination auxIoConfig{kCFStereo, kCFStereo};
    HostTimeInfo* hostTime = nullptr;
    IMidiEventQueue* midiQueue = nullptr;
};

// One frame: one sample per channel in the base's frame arrays.
struct FrameContext
{
    float* inputFrame = nullptr;
    float* outputFrame = nullptr;
    float* auxInputFrame = nullptr;
    float* auxOutputFrame = nullptr;
    uint32_t inputChannelCount = 0;
    uint32_t outputChannelCount = 0;
    uint32_t auxInputChannelCount = 0;
    uint32_t auxOutputChannelCount = 0;
    IoCombination ioConfig{kCFStereo, kCFStereo};
    IoCombination auxIoConfig{kCFStereo, kCFStereo};
    uint32_t currentFrame = 0;
    HostTimeInfo* hostTime = nullptr;
    IMidiEventQueue* midiQueue = nullptr;
};

// One block in block mode; the base keeps one and updates it in place.
struct BlockContext
{
    float** inputs = nullptr;
    float** outputs = nullptr;
    float** auxInputs = nullptr;
    float** auxOutputs = nullptr;
    uint32_t inputChannelCount = 0;
    uint32_t outputChannelCount = 0;
    uint32_t auxInputChannelCount = 0;
    uint32_t auxOutputChannelCount = 0;
    uint32_t blockIndex = 0;
    uint32_t blockSize = 64;
    uint32_t blockStart = 0;
    double bufferTime = 0.0;
    double tempo = 0.0;
    double timeSigNumerator = 0.0;
    uint32_t timeSigDenominator = 0;
    std::vector<MidiEventRecord> midiEvents;
};

struct ResetRequest
{
    double sampleRate = 44100.0;
    uint32_t sampleFormatCode = 16;
};

struct ModuleLocation
{
    std::string path;
};

enum EditorMessageKind : uint32_t
{
    kEditorOpened = 0,
    kEditorClosing = 1,
    kEditorTimerTick = 2,
    kCustomViewAttached = 3,
    kCustomViewDetached = 4,
    kSubControllerAttached = 5,
    kSubControllerDetached = 6
};

struct EditorMessage
{
    uint32_t kind = kEditorOpened; // an EditorMessageKind
    ICustomView* view = nullptr;   // the custom view or sub-controller concerned, not owned
    std::string name;
};

// Where a reported change came from.
struct ParameterChangeFlags
{
    bool fromSmoother = false;
    bool fromAutomationQueue = false;
    bool variableUpdated = false;
    bool fromPeriodicRefresh = false;
};

struct PresetParameter
{
    uint32_t controlID = 0;
    double value = 0.0; // plain value
};

struct PresetInfo
{
    PresetInfo() = default;
    // The form the editor's preset source text uses: new PresetInfo(index++, "Name").
    PresetInfo(uint32_t index, std::string name, std::vector<PresetParameter> presetParameters = {})
        : index(index), name(std::move(name)), presetParameters(std::move(presetParameters))
    {
    }

    uint32_t index = 0;
    std::string name;
    std::vector<PresetParameter> presetParameters;
};
