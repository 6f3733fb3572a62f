#pragma once
// The factory bank: the presets the core adds after "Factory Preset" (entry 0). Every format is made
// from this one table: the core's preset list (the VST 3 program list and program-change parameter),
// the LV2 bundle's presets and the README's list. Each preset switches the effect on and sets every
// setting of both sides; the editor's page (VIEW) and size (Scale GUI) are not settings of the sound
// and stay as the user left them.
//
// Designed by ear and measured on the demo signal at -6 dBFS: no preset clips it, none goes quiet,
// and every two differ by more than the audible spectral distance the preset test states.
#include <cstddef>
#include <cstdint>

namespace FactoryBank
{

enum Input : int32_t
{
    Stereo = 0,
    LeftOnly = 1,
    RightOnly = 2,
    Swap = 3
};
enum Lfo : int32_t
{
    Sine = 0,
    Triangle = 1
};
enum Output : int32_t
{
    StereoOut = 0,
    MonoOut = 1
};

// One side's settings, as the parameters show them: volume factor, Hz, %, %, ms.
struct Side
{
    double volume;
    double rate;
    double depth;
    double feedback;
    double wetDelay;
};

struct Preset
{
    const char* name;        // as the host's preset menu shows it
    const char* description; // one line
    Side left;
    Side right;
    Input input;
    Lfo lfo;
    Output output;
};

// Entry 0 of the preset list, which the core defines with every parameter's default.
inline constexpr const char* kFactoryPresetDescription =
    "Every setting at its default with the effect switched off: the dry signal.";

// clang-format off
inline constexpr Preset kPresets[] = {
    {"Slow Jet Sweep", "A slow, deep jet-plane whoosh: the classic flanger on drums, guitars and pads.",
     {1.00, 0.12, 85.0, 55.0, 0.3}, {1.00, 0.12, 85.0, 55.0, 0.3}, Stereo, Sine, StereoOut},
    {"Metallic Resonance", "A fast, narrow sweep with strong positive feedback: a ringing, metallic tone.",
     {0.45, 1.60, 12.0, 88.0, 0.5}, {0.45, 1.60, 12.0, 88.0, 0.5}, Stereo, Sine, StereoOut},
    {"Hollow Sweep", "Negative feedback: a hollow, nasal sweep that thins the low end.",
     {0.85, 0.30, 60.0, -88.0, 0.8}, {0.85, 0.30, 60.0, -88.0, 0.8}, Stereo, Sine, StereoOut},
    {"Stereo Widener", "Subtle: the two sides sweep at different rates and widen the image.",
     {1.00, 0.13, 20.0, 15.0, 1.2}, {1.00, 0.19, 24.0, 15.0, 1.6}, Stereo, Sine, StereoOut},
    {"Chorus Thickener", "Longer delays with little feedback: a chorus-like doubling that thickens.",
     {1.00, 0.70, 28.0, 10.0, 4.0}, {1.00, 0.55, 32.0, 8.0, 4.5}, Stereo, Sine, StereoOut},
    {"Vibrato Warble", "The fastest rate over a wide sweep: a seasick, tape-like warble.",
     {1.00, 2.00, 45.0, 0.0, 2.5}, {1.00, 1.90, 45.0, 0.0, 2.5}, Stereo, Sine, StereoOut},
    {"Triangle Sweep", "A triangle LFO: an even rise and fall instead of the sine's lingering ends.",
     {0.85, 0.25, 75.0, 65.0, 0.2}, {0.85, 0.25, 75.0, 65.0, 0.2}, Stereo, Triangle, StereoOut},
    {"Mono Bus Jet", "A jet sweep folded to one channel: the same sound on both sides, safe on a mono bus.",
     {0.90, 0.20, 70.0, 60.0, 0.4}, {0.90, 0.20, 70.0, 60.0, 0.4}, Stereo, Sine, MonoOut},
    {"Left Into Stereo", "Takes the left input alone and spreads it with two differently moving flangers.",
     {1.00, 0.17, 55.0, 40.0, 0.6}, {1.00, 0.29, 65.0, -40.0, 0.9}, LeftOnly, Sine, StereoOut},
    {"Swap and Sweep", "Swaps left and right, then a moderate sweep with negative feedback.",
     {1.00, 0.35, 50.0, -65.0, 0.5}, {1.00, 0.35, 50.0, -65.0, 0.5}, Swap, Sine, StereoOut},
    {"Static Comb", "No movement: a fixed comb with strong feedback for a ringing, robotic tone.",
     {0.55, 0.02, 0.0, 85.0, 2.0}, {0.55, 0.02, 0.0, 85.0, 2.0}, Stereo, Sine, StereoOut},
    {"Gentle Shimmer", "Very short delays swept lightly: a high, airy shimmer that stays in the background.",
     {1.00, 0.90, 8.0, 35.0, 0.0}, {1.00, 1.10, 10.0, 35.0, 0.0}, Stereo, Sine, StereoOut},
};
// clang-format on

inline constexpr std::size_t kPresetCount = sizeof kPresets / sizeof kPresets[0];

} // namespace FactoryBank
