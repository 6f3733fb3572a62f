#pragma once
// The stereo flanger: parameter table, description, channel formats, factory preset and the per-frame
// signal path with one flanger per side.
#include "controlids.h"
#include "flangermodule.h"
#include "flangerpair.h"
#include "lastapplied.h"
#include "pluginbase.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Inlines every call made in the function (and in what gets inlined) where the compiler can.
#if defined(__GNUC__)
#define BRINDLE_FLATTEN [[gnu::flatten]]
#else
#define BRINDLE_FLATTEN
#endif

// Every override is final, so calls made through PluginCore (its frame loop above all) bind at
// compile time; the class itself stays open to tests that extend its preset set-up.
class PluginCore : public PluginBase
{
  public:
    PluginCore();
    ~PluginCore() override;

    // [audio thread] input routing, the two flangers, volumes, mono fold
    bool renderFrame(FrameContext& frame) final;
    // [audio thread] the base's buffer loop, with the frame calls (and what they call in this file)
    // compiled into it
    BRINDLE_FLATTEN bool renderBuffers(const BufferContext& buffer) final;
    // [audio thread] hands one side's setting to its flanger; true for ids 1..5 and 11..14
    bool onParameterChanged(uint32_t id, double plainValue, ParameterChangeFlags& flags) final;
    // [audio thread] refreshes the bound variables every fourth buffer
    bool beginBuffer(const BufferContext& buffer) final;
    // [audio thread] pulls meter values
    bool endBuffer(const BufferContext& buffer) final;
    // [main thread] reconfigures both flangers for the rate and empties their delay lines
    bool resetForRate(const ResetRequest& request) final;
    // [main thread] nothing to prepare; leaves the calling thread's floating-point mode alone
    bool startUp(const ModuleLocation& location) final;
    // [audio thread] block mode: MIDI for the block, then one parameter step
    bool beginBlock(IMidiEventQueue* midiQueue) final;
    // [audio thread] block mode: copies inputs to outputs
    bool renderBlock(BlockContext& block) final;
    // [audio thread] collects events only in block mode
    bool receiveMidiEvent(const MidiEventRecord& event) final;
    // [main thread] nothing to do; false
    bool onEditorParameterChange(uint32_t id, double plainValue) final;
    // [main thread] the core registers no views; false
    bool onEditorMessage(const EditorMessage& message) final;

    // Rates outside this range are refused by resetForRate: they would give no usable delay line or an
    // absurd allocation.
    static constexpr double kMinSampleRate = 1.0;
    static constexpr double kMaxSampleRate = 1536000.0;
    // renderFrame reads input entries 0 and 1 only (the two sides' sources), no aux input and no
    // output entry.
    static constexpr uint32_t kFrameEntriesRead = 2;
    // renderFrame does not read the transport record.
    static constexpr bool kFramesReadHostTime = false;

    int32_t sampleRateInHz() const { return sampleRateHz; }
    uint32_t buffersSinceRefresh() const { return refreshCounter; }
    const FlangerModule& leftFlangerModule() const { return leftFlanger; }
    const FlangerModule& rightFlangerModule() const { return rightFlanger; }

  private:
    void describe();
    void buildParameterTable();
    void addFactoryPreset();
    // The factory bank (factorybank.h), after entry 0.
    void addBankPresets();
    LfoWaveform waveformSetting() const;
    // [audio thread] works out the signal path for a channel format and the current list settings
    void resolveRouting(const IoCombination& ioConfig);
    // [audio thread] the pair takes the flangers over (once per buffer) or hands them back (before
    // their settings change, before the mono path runs the left one alone, at the end of a buffer)
    void holdFlangers()
    {
        if (flangerPair.holding())
            return;
        flangerPair.hold(leftFlanger, rightFlanger);
        updateFastStereo();
    }
    void releaseFlangers()
    {
        if (!flangerPair.holding())
            return;
        flangerPair.release();
        fastStereo = false;
    }
    // [audio thread] whether renderFrame may take its shortest path (see fastStereo)
    void updateFastStereo();

    // The signal path as the format and the list settings select it. It is worked out again only when a
    // frame brings another format or a routing setting changes, so a frame pays for none of the checks.
    enum class Route : uint8_t
    {
        Unsupported, // nothing written, result false
        MonoToMono,
        ToStereo, // mono or stereo in, stereo out
    };

    int32_t sampleRateHz;
    FlangerModule leftFlanger;
    FlangerModule rightFlanger;
    FlangerPair flangerPair; // runs both flangers together while a buffer streams
    bool streaming = false;  // inside renderBuffers, between its first frame and endBuffer
    // The route is stereo to stereo with the input mode Stereo, the effect is on, the output is
    // stereo and the pair holds the flangers, with settings that reach none of its edge cases:
    // renderFrame's shortest path applies.
    bool fastStereo = false;
#ifdef BRINDLE_FLANGER_PAIR_SSE2
    // renderFrame's input limits for both lanes, read from memory as whole registers.
    struct alignas(16) InputLimits
    {
        struct alignas(16) Lanes
        {
            double lane[2];
            __m128d get() const { return _mm_load_pd(lane); }
        };
        Lanes silenceBelow{{ 1e-12, 1e-12 }}; // smaller magnitudes (and NaN) are read as silence
        Lanes infinity{{ HUGE_VAL, HUGE_VAL }};
        Lanes signBit{{ -0.0, -0.0 }};

        // The same limits for the flanger inputs, on two 32-bit samples as integer compares of their
        // bits: a magnitude's bits plus finiteBias stay positive for a finite sample and wrap to
        // negative for infinity and NaN, so one signed compare keeps exactly the finite samples whose
        // magnitude is at least 1e-12 (in any floating-point mode) and zeroes the rest.
        struct alignas(16) Words
        {
            int32_t word[4];
            __m128i get() const { return _mm_load_si128(reinterpret_cast<const __m128i*>(word)); }
        };
        static constexpr int32_t kFiniteBias = 0x00800000; // 0x7f800000 (infinity) + this wraps
        Words magnitudeBits{{ 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff }};
        Words finiteBias{{ kFiniteBias, kFiniteBias, kFiniteBias, kFiniteBias }};
        Words keptAbove{{ keptAboveBits(), keptAboveBits(), keptAboveBits(), keptAboveBits() }};
        // The bits of the smallest float whose magnitude is at least 1e-12, biased, less one.
        static int32_t keptAboveBits()
        {
            float smallest = static_cast<float>(1e-12);
            if (static_cast<double>(smallest) < 1e-12)
                smallest = std::nextafter(smallest, HUGE_VALF);
            int32_t bits = 0;
            std::memcpy(&bits, &smallest, sizeof bits);
            return bits + kFiniteBias - 1;
        }
        // guarded and flangerInput of two samples, the result still as floats
        __m128 flangerInput(__m128 samples) const
        {
            const __m128i bits = _mm_castps_si128(samples);
            const __m128i biased = _mm_add_epi32(_mm_and_si128(bits, magnitudeBits.get()), finiteBias.get());
            return _mm_and_ps(samples, _mm_castsi128_ps(_mm_cmpgt_epi32(biased, keptAbove.get())));
        }
    } inputLimits;
#endif
    uint32_t refreshInterval = 4;
    uint32_t refreshCounter = 0;

    // Bound variables: written only by the base's refresh (audio thread) after construction.
    double m_dVolume = 0.0;
    double m_dRate = 0.0;
    double m_dDepth = 0.0;
    double m_dFeedback = 0.0;
    double m_dWetDelay = 0.0;
    double m_dVolumeR = 0.0;
    double m_dRateR = 0.0;
    double m_dDepthR = 0.0;
    double m_dFeedbackR = 0.0;
    double m_dWetDelayR = 0.0;
    int32_t m_uInputChannel = 0;
    int32_t m_uOffOn = 0;
    int32_t m_uLFOType = 0;
    int32_t m_uVIEW = 0;
    int32_t m_uOutputChannel = 0;

    // Each setting's bound value as last handed on; a reset forgets them all.
    struct AppliedSettings
    {
        LastApplied rate[2];
        LastApplied depth[2];
        LastApplied feedback[2];
        LastApplied wetDelay[2];
        LastApplied lfoType;
        LastApplied inputChannel;
        LastApplied offOn;
        LastApplied outputChannel;
    } applied;

    // No format is resolved yet: (none, none) is unsupported, so its route is right for it as it stands.
    IoCombination routedConfig{kCFNone, kCFNone};
    Route route = Route::Unsupported;
    uint32_t leftSource = 0;  // input channel read for the left side
    uint32_t rightSource = 0; // input channel read for the right side
    bool effectOn = false;
    bool monoOutput = false;
};
