#include "plugincore.h"

#include "factorybank.h"
#include "flangerpair.h"
#include "pluginframeloop.h"
#include "pluginidentity.h"
#include "threadcheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace
{
constexpr int32_t kLfoTableSize = 1024;
// 1/100.1 rather than 1/100: +-90 % becomes a feedback gain of +-0.8991.
constexpr double kFeedbackScale = 0.00999000999000999;
constexpr double kPercent = 0.01;
// Attribute id 6 marks each bound parameter for the host side; its values are stored, not interpreted.
constexpr uint32_t kAttributeId = 6;
constexpr uint32_t kContinuousAttribute = 0x80000000;
constexpr uint32_t kSwitchAttribute = 0x40000001;
constexpr uint32_t kListAttribute = 0x30000000;

struct SettingRange
{
    double low;
    double high;
    double defaultValue;
};
constexpr SettingRange kVolumeRange{0.1, 1.0, 1.0};
constexpr SettingRange kRateRange{0.02, 2.0, 0.18};
constexpr SettingRange kDepthRange{0.0, 100.0, 50.0};
constexpr SettingRange kFeedbackRange{-90.0, 90.0, 0.0};
constexpr SettingRange kWetDelayRange{0.0, FlangerModule::kMaxOffsetMs, 0.0};

// A setting as the flangers may take it. A parameter can hold anything a host or a saved state wrote
// (out of range, NaN, inf); the DSP only ever sees values inside the parameter's range, so its delay
// reads stay inside the buffer and finite input stays finite. The bounds are taken as the parameter
// stores them, 32-bit floats, so every in-range value passes unchanged, bit for bit: the stored
// minimum rate 0.0199999995 is not lifted to the double 0.02.
double usable(double value, const SettingRange& range)
{
    if (std::isnan(value))
        return static_cast<double>(static_cast<float>(range.defaultValue));
    const auto low = static_cast<double>(static_cast<float>(range.low));
    const auto high = static_cast<double>(static_cast<float>(range.high));
    return std::min(std::max(value, low), high);
}

// Samples below 1e-12 (and NaN) are read as silence so they never reach the recursive delay lines.
constexpr double kSilenceBelow = 1e-12;
inline double guarded(float sample)
{
    const double value = static_cast<double>(sample);
    return std::fabs(value) >= kSilenceBelow ? value : 0.0;
}

// An infinite sample would circulate in a flanger's feedback loop and leave it producing NaN until
// the next reset; the flangers take it as silence. The dry path is left as it is.
inline double flangerInput(double sample)
{
    return std::isfinite(sample) ? sample : 0.0;
}

// One compare per frame instead of two.
inline bool sameFormats(const IoCombination& a, const IoCombination& b)
{
    static_assert(sizeof(IoCombination) == sizeof(uint64_t), "two 32-bit formats");
    uint64_t left;
    uint64_t right;
    std::memcpy(&left, &a, sizeof left);
    std::memcpy(&right, &b, sizeof right);
    return left == right;
}
} // namespace

PluginCore::PluginCore()
    : sampleRateHz(static_cast<int32_t>(sampleRate)),
      leftFlanger(sampleRateHz, kLfoTableSize, 2 * sampleRateHz),
      rightFlanger(sampleRateHz, kLfoTableSize, 2 * sampleRateHz)
{
    describe();
    buildParameterTable();
    addFactoryPreset();
    addBankPresets();
}

PluginCore::~PluginCore() = default;

void PluginCore::describe()
{
    description.pluginName = PluginIdentity::pluginName;
    description.shortName = PluginIdentity::shortName;
    description.vendorName = PluginIdentity::vendorName;
    description.hasSidechain = true;
    description.processFrames = true;
    description.latencySamples = 0;
    description.tailMs = 0.0;
    description.infiniteTail = false;
    description.sampleAccurateAutomation = false;
    description.automationGranularity = 1;
    blockContext.blockSize = 64;

    addIoCombination({kCFMono, kCFMono});
    addIoCombination({kCFMono, kCFStereo});
    addIoCombination({kCFStereo, kCFStereo});
    addAuxIoCombination({kCFMono, kCFNone});
    addAuxIoCombination({kCFStereo, kCFNone});
}

void PluginCore::buildParameterTable()
{
    if (parameterCount() > 0)
        return;

    auto addContinuous = [this](uint32_t id, const char* name, const char* units, const SettingRange& range,
                                Taper taper, double* variable)
    {
        auto parameter = std::make_unique<PluginParameter>(id, name, units, ValueKind::Double, range.low,
                                                           range.high, range.defaultValue, taper, 2);
        parameter->smoothingOn = false;
        parameter->smoothingMs = 100.0;
        parameter->bindVariable(variable);
        registerParameter(std::move(parameter), sampleRate);
    };
    auto addList = [this](uint32_t id, const char* name, const char* listText, const char* defaultEntry,
                          int32_t* variable)
    {
        auto parameter = std::make_unique<PluginParameter>(id, name, std::string(listText), defaultEntry);
        if (variable)
            parameter->bindVariable(variable);
        registerParameter(std::move(parameter), sampleRate);
    };

    addContinuous(controlID::m_dVolume, "Volume", "", kVolumeRange, Taper::VoltOctave, &m_dVolume);
    addContinuous(controlID::m_dRate, "Rate", "Hz", kRateRange, Taper::VoltOctave, &m_dRate);
    addContinuous(controlID::m_dDepth, "Depth", "%", kDepthRange, Taper::Linear, &m_dDepth);
    addContinuous(controlID::m_dFeedback, "Feedback", "%", kFeedbackRange, Taper::Linear, &m_dFeedback);
    addContinuous(controlID::m_dWetDelay, "WetDelay", "mSec", kWetDelayRange, Taper::Linear, &m_dWetDelay);
    addList(controlID::m_uInputChannel, "InputChannel", "Stereo,Left,Right,Swap", "Stereo", &m_uInputChannel);
    addList(controlID::m_uOffOn, "OffOn", "SWITCH OFF,SWITCH ON", "SWITCH OFF", &m_uOffOn);
    addList(controlID::m_uLFOType, "LFO Type", "Sin,Tri", "Sin", &m_uLFOType);
    addList(controlID::m_uVIEW, "VIEW", "Left,Right,Options,About", "Left", &m_uVIEW);
    addContinuous(controlID::m_dVolumeR, "VolumeR", "", kVolumeRange, Taper::VoltOctave, &m_dVolumeR);
    addContinuous(controlID::m_dRateR, "RateR", "Hz", kRateRange, Taper::VoltOctave, &m_dRateR);
    addContinuous(controlID::m_dDepthR, "DepthR", "%", kDepthRange, Taper::Linear, &m_dDepthR);
    addContinuous(controlID::m_dFeedbackR, "FeedbackR", "%", kFeedbackRange, Taper::Linear, &m_dFeedbackR);
    addContinuous(controlID::m_dWetDelayR, "WetDelayR", "mSec", kWetDelayRange, Taper::Linear, &m_dWetDelayR);
    addList(controlID::m_uOutputChannel, "OutputChannel", "Stereo,Mono", "Stereo", &m_uOutputChannel);

    for (uint32_t i = 0; i < parameterCount(); ++i)
    {
        PluginParameter* parameter = parameterAt(i);
        uint32_t value = kListAttribute;
        if (parameter->kind == ValueKind::Double)
            value = kContinuousAttribute;
        else if (parameter->id == controlID::m_uOffOn)
            value = kSwitchAttribute;
        setParameterAttributeById(parameter->id, ParameterAttribute::fromUInt(kAttributeId, value));
    }

    // The editor's size: not bound, read only by the editor.
    addList(controlID::SCALE_GUI_SIZE, "Scale GUI", "Tiny,Small,Medium,Normal,Large,Giant", "Normal",
            nullptr);

    buildUpdateLists();
}

void PluginCore::addFactoryPreset()
{
    auto preset = std::make_unique<PresetInfo>();
    preset->index = 0;
    preset->name = "Factory Preset";
    std::vector<PresetParameter>& values = preset->presetParameters;
    initPresetParameters(values);
    setPresetParameter(values, controlID::m_dVolume, 1.0);
    setPresetParameter(values, controlID::m_dRate, 0.18);
    setPresetParameter(values, controlID::m_dDepth, 50.0);
    setPresetParameter(values, controlID::m_dFeedback, 0.0);
    setPresetParameter(values, controlID::m_dWetDelay, 0.0);
    setPresetParameter(values, controlID::m_uInputChannel, 0);
    setPresetParameter(values, controlID::m_uOffOn, 0);
    setPresetParameter(values, controlID::m_uLFOType, 0);
    setPresetParameter(values, controlID::m_uVIEW, 0);
    setPresetParameter(values, controlID::m_dVolumeR, 1.0);
    setPresetParameter(values, controlID::m_dRateR, 0.18);
    setPresetParameter(values, controlID::m_dDepthR, 50.0);
    setPresetParameter(values, controlID::m_dFeedbackR, 0.0);
    setPresetParameter(values, controlID::m_dWetDelayR, 0.0);
    setPresetParameter(values, controlID::m_uOutputChannel, 0);
    addPreset(std::move(preset));
}

namespace
{
// A bank preset's value for one parameter; false for the two the bank leaves alone (the editor's
// page and size).
bool bankValue(const FactoryBank::Preset& preset, uint32_t id, double& value)
{
    switch (id)
    {
    case controlID::m_dVolume:
        value = preset.left.volume;
        return true;
    case controlID::m_dRate:
        value = preset.left.rate;
        return true;
    case controlID::m_dDepth:
        value = preset.left.depth;
        return true;
    case controlID::m_dFeedback:
        value = preset.left.feedback;
        return true;
    case controlID::m_dWetDelay:
        value = preset.left.wetDelay;
        return true;
    case controlID::m_dVolumeR:
        value = preset.right.volume;
        return true;
    case controlID::m_dRateR:
        value = preset.right.rate;
        return true;
    case controlID::m_dDepthR:
        value = preset.right.depth;
        return true;
    case controlID::m_dFeedbackR:
        value = preset.right.feedback;
        return true;
    case controlID::m_dWetDelayR:
        value = preset.right.wetDelay;
        return true;
    case controlID::m_uInputChannel:
        value = preset.input;
        return true;
    case controlID::m_uOffOn:
        value = 1;
        return true;
    case controlID::m_uLFOType:
        value = preset.lfo;
        return true;
    case controlID::m_uOutputChannel:
        value = preset.output;
        return true;
    default:
        return false;
    }
}
} // namespace

void PluginCore::addBankPresets()
{
    for (const FactoryBank::Preset& row : FactoryBank::kPresets)
    {
        auto preset = std::make_unique<PresetInfo>();
        preset->index = presetCount();
        preset->name = row.name;
        // Registration order, as every preset lists its values.
        for (uint32_t i = 0; i < parameterCount(); ++i)
        {
            const uint32_t id = parameterAt(i)->id;
            double value = 0.0;
            if (bankValue(row, id, value))
                preset->presetParameters.push_back({id, value});
        }
        addPreset(std::move(preset));
    }
}

LfoWaveform PluginCore::waveformSetting() const
{
    return m_uLFOType != 0 ? LfoWaveform::Triangle : LfoWaveform::Sine;
}

void PluginCore::resolveRouting(const IoCombination& ioConfig)
{
    routedConfig = ioConfig;
    effectOn = m_uOffOn == 1;
    monoOutput = m_uOutputChannel != 0;
    leftSource = rightSource = 0;
    if (ioConfig.input == kCFMono && ioConfig.output == kCFMono)
    {
        route = Route::MonoToMono;
    }
    else if (ioConfig.input == kCFMono && ioConfig.output == kCFStereo)
    {
        route = Route::ToStereo;
    }
    else if (ioConfig.input == kCFStereo && (ioConfig.output == kCFStereo || ioConfig.output == kCFMono))
    {
        // A mono output runs the stereo path and keeps output 0: the left result with the left
        // volume, exactly what the "Mono" output mode folds to.
        route = Route::ToStereo;
        switch (m_uInputChannel)
        {
        case 1: // Left
            break;
        case 2: // Right
            leftSource = rightSource = 1;
            break;
        case 3: // Swap
            leftSource = 1;
            break;
        default: // Stereo, and any index outside the list
            rightSource = 1;
            break;
        }
    }
    else
    {
        route = Route::Unsupported;
    }
    updateFastStereo();
}

void PluginCore::updateFastStereo()
{
    fastStereo = route == Route::ToStereo && leftSource == 0 && rightSource == 1 && effectOn && !monoOutput &&
                 flangerPair.holding() && !flangerPair.edgeCasesPossible();
}

bool PluginCore::renderFrame(FrameContext& frame)
{
    if (frame.midiQueue)
        frame.midiQueue->fireMidiEvents(frame.currentFrame);
    stepParameterUpdates();

    const float* in = frame.inputFrame;
    float* out = frame.outputFrame;
#ifdef BRINDLE_FLANGER_PAIR_SSE2
    // fastStereo is only ever set by an earlier frame of the buffer being streamed, after its format
    // check: all frames of a buffer carry the buffer's format, so this one needs no check of its own.
    if (BRINDLE_LIKELY(fastStereo))
    {
        // The streaming case (stereo in and out, input mode Stereo, effect on, stereo output, the
        // flangers held) in few instructions: the same steps as the general path below.
        // Two loads, not one 8-byte load: the frame loop has just stored the samples one by one, and a
        // load spanning two stores would wait for them to reach the cache.
        const __m128 sample = _mm_unpacklo_ps(_mm_load_ss(in), _mm_load_ss(in + 1));
        const __m128d sides = flangerPair.processUsual(_mm_cvtps_pd(inputLimits.flangerInput(sample)));
        const __m128 scaled =
            _mm_cvtpd_ps(_mm_mul_pd(sides, _mm_loadh_pd(_mm_load_sd(&m_dVolume), &m_dVolumeR)));
        std::memcpy(out, &scaled, 2 * sizeof(float)); // both sides with one store
        return true;
    }
#endif
    if (!sameFormats(frame.ioConfig, routedConfig))
        resolveRouting(frame.ioConfig);

    if (route == Route::MonoToMono)
    {
        releaseFlangers();
        double x = guarded(in[0]);
        if (effectOn)
        {
            leftFlanger.processSample(flangerInput(x));
            x = leftFlanger.lastSample();
        }
        out[0] = static_cast<float>(x * m_dVolume);
        return true;
    }
    if (route == Route::Unsupported)
        return false;

        // Both sources lie inside the frame array (it holds kMaxFrameChannels), even for a mono input.
#ifdef BRINDLE_FLANGER_PAIR_SSE2
    // The two sides as the lanes of one register: the same guards, flangers and volumes as below.
    const __m128d sample =
        _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(in + leftSource), _mm_load_ss(in + rightSource)));
    const __m128d magnitude = _mm_andnot_pd(inputLimits.signBit.get(), sample);
    __m128d sides = _mm_and_pd(sample, _mm_cmpge_pd(magnitude, inputLimits.silenceBelow.get()));
    if (effectOn)
    {
        holdFlangers();
        sides = flangerPair.process(_mm_and_pd(sides, _mm_cmplt_pd(magnitude, inputLimits.infinity.get())));
        if (!streaming)
            releaseFlangers(); // a frame called on its own leaves the flangers as it found them
    }
    const __m128 scaled = _mm_cvtpd_ps(_mm_mul_pd(sides, _mm_loadh_pd(_mm_load_sd(&m_dVolume), &m_dVolumeR)));
    out[0] = _mm_cvtss_f32(scaled);
    out[1] = monoOutput ? out[0] : _mm_cvtss_f32(_mm_shuffle_ps(scaled, scaled, 1));
#else
    double left = guarded(in[leftSource]);
    double right = guarded(in[rightSource]);
    if (effectOn)
    {
        holdFlangers();
        flangerPair.process(flangerInput(left), flangerInput(right), left, right);
        if (!streaming)
            releaseFlangers(); // a frame called on its own leaves the flangers as it found them
    }
    out[0] = static_cast<float>(left * m_dVolume);
    out[1] = monoOutput ? out[0] : static_cast<float>(right * m_dVolumeR);
#endif
    return true;
}

bool PluginCore::renderBuffers(const BufferContext& buffer)
{
    ThreadCheck::expectProcessing("PluginCore::renderBuffers");
    if (!description.processFrames)
        return PluginBase::renderBuffers(buffer);
    // The flangers stay held by the pair from the first stereo frame until endBuffer.
    streaming = true;
    return renderFramesOf(*this, buffer);
}

bool PluginCore::onParameterChanged(uint32_t id, double, ParameterChangeFlags&)
{
    // A setting reaches its flanger only when its bound value changed since it was last handed on:
    // handing on the same value again leaves every flanger variable as it is, bit for bit.
    auto change = [this](LastApplied& setting, auto value)
    {
        if (!setting.changes(value))
            return false;
        releaseFlangers(); // their settings change now
        return true;
    };
    switch (id)
    {
    case controlID::m_dRate:
        if (change(applied.rate[0], m_dRate))
            leftFlanger.setRate(usable(m_dRate, kRateRange));
        return true;
    case controlID::m_dRateR:
        if (change(applied.rate[1], m_dRateR))
            rightFlanger.setRate(usable(m_dRateR, kRateRange));
        return true;
    case controlID::m_dDepth:
        if (change(applied.depth[0], m_dDepth))
            leftFlanger.setDepth(usable(m_dDepth, kDepthRange) * kPercent);
        return true;
    case controlID::m_dDepthR:
        if (change(applied.depth[1], m_dDepthR))
            rightFlanger.setDepth(usable(m_dDepthR, kDepthRange) * kPercent);
        return true;
    case controlID::m_dFeedback:
        if (change(applied.feedback[0], m_dFeedback))
            leftFlanger.setFeedback(usable(m_dFeedback, kFeedbackRange) * kFeedbackScale);
        return true;
    case controlID::m_dFeedbackR:
        if (change(applied.feedback[1], m_dFeedbackR))
            rightFlanger.setFeedback(usable(m_dFeedbackR, kFeedbackRange) * kFeedbackScale);
        return true;
    case controlID::m_dWetDelay:
        if (change(applied.wetDelay[0], m_dWetDelay))
            leftFlanger.setOffsetMs(usable(m_dWetDelay, kWetDelayRange));
        return true;
    case controlID::m_dWetDelayR:
        if (change(applied.wetDelay[1], m_dWetDelayR))
            rightFlanger.setOffsetMs(usable(m_dWetDelayR, kWetDelayRange));
        return true;
    case controlID::m_uLFOType:
        if (change(applied.lfoType, m_uLFOType))
        {
            // The bound index, already held inside the list, so the waveform is the entry the
            // controller shows.
            const LfoWaveform waveform = waveformSetting();
            leftFlanger.setWaveform(waveform);
            rightFlanger.setWaveform(waveform);
        }
        return true;
    // The routing settings select renderFrame's signal path; it follows every change made to them.
    case controlID::m_uInputChannel:
        if (change(applied.inputChannel, m_uInputChannel))
            resolveRouting(routedConfig);
        return false;
    case controlID::m_uOffOn:
        if (change(applied.offOn, m_uOffOn))
            resolveRouting(routedConfig);
        return false;
    case controlID::m_uOutputChannel:
        if (change(applied.outputChannel, m_uOutputChannel))
            resolveRouting(routedConfig);
        return false;
    // renderFrame reads the volumes directly; keep them inside their range here, once per refresh.
    case controlID::m_dVolume:
        m_dVolume = usable(m_dVolume, kVolumeRange);
        return false;
    case controlID::m_dVolumeR:
        m_dVolumeR = usable(m_dVolumeR, kVolumeRange);
        return false;
    default:
        return false;
    }
}

bool PluginCore::beginBuffer(const BufferContext& buffer)
{
    if (++refreshCounter >= refreshInterval)
    {
        refreshCounter = 0;
        refreshBoundVariablesOf(*this);
    }
    // A streamed buffer on the stereo path with the effect on takes the flangers over before its
    // first frame, which then already runs renderFrame's shortest path.
    if (streaming && buffer.frameCount != 0)
    {
        if (!sameFormats(buffer.ioConfig, routedConfig))
            resolveRouting(buffer.ioConfig);
        if (route == Route::ToStereo && effectOn)
            holdFlangers();
    }
    return true;
}

bool PluginCore::endBuffer(const BufferContext&)
{
    releaseFlangers();
    streaming = false;
    pullMeterValues();
    return true;
}

bool PluginCore::resetForRate(const ResetRequest& request)
{
    // A rate that is not a number or outside any real device's range is refused; the previous
    // configuration stays, rather than a zero-length or gigantic delay buffer.
    if (!(request.sampleRate >= kMinSampleRate && request.sampleRate <= kMaxSampleRate))
        return false;

    releaseFlangers();
    applied = AppliedSettings{}; // the next refresh hands every setting on again
    sampleRate = request.sampleRate;
    sampleFormatCode = request.sampleFormatCode;
    sampleRateHz = static_cast<int32_t>(request.sampleRate);

    leftFlanger.reconfigure(sampleRateHz, usable(m_dRate, kRateRange),
                            usable(m_dDepth, kDepthRange) * kPercent, waveformSetting(),
                            usable(m_dFeedback, kFeedbackRange) * kFeedbackScale);
    leftFlanger.setOffsetMs(usable(m_dWetDelay, kWetDelayRange));
    rightFlanger.reconfigure(sampleRateHz, usable(m_dRateR, kRateRange),
                             usable(m_dDepthR, kDepthRange) * kPercent, waveformSetting(),
                             usable(m_dFeedbackR, kFeedbackRange) * kFeedbackScale);
    rightFlanger.setOffsetMs(usable(m_dWetDelayR, kWetDelayRange));

    return PluginBase::resetForRate(request);
}

// The floating-point mode belongs to the host's thread, which goes on running the host's own code:
// it is left as it is. Each processing call sets flush-to-zero for its own duration instead.
bool PluginCore::startUp(const ModuleLocation&)
{
    return true;
}

bool PluginCore::beginBlock(IMidiEventQueue* midiQueue)
{
    blockContext.midiEvents.clear();
    if (midiQueue)
        for (uint32_t i = blockContext.blockStart; i < blockContext.blockStart + blockContext.blockSize; ++i)
            midiQueue->fireMidiEvents(i);
    stepParameterUpdates();
    return true;
}

bool PluginCore::renderBlock(BlockContext& block)
{
    if (!block.inputs || !block.outputs)
        return true;
    // Only channels present on both sides are copied.
    const uint32_t channels = std::min(block.inputChannelCount, block.outputChannelCount);
    for (uint32_t j = 0; j < channels; ++j)
    {
        const float* in = block.inputs[j];
        float* out = block.outputs[j];
        if (in && out)
            std::copy(in + block.blockStart, in + block.blockStart + block.blockSize, out + block.blockStart);
    }
    return true;
}

bool PluginCore::receiveMidiEvent(const MidiEventRecord& event)
{
    if (!description.processFrames)
        blockContext.midiEvents.push_back(event);
    return true;
}

bool PluginCore::onEditorParameterChange(uint32_t, double)
{
    return false;
}

bool PluginCore::onEditorMessage(const EditorMessage&)
{
    return false;
}
