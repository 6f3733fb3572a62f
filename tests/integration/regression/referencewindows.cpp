/*
 * Cuts a render into the short windows that are stored as its reference, and compares a render's
 * windows with stored ones sample by sample. windowStarts fixes where each window begins.
 * windowsOf concatenates those slices, and compareWindows uses the same starts to report each
 * differing sample at its frame in the full render. describe formats the counts and the first and
 * largest difference, or only the shape mismatch.
 */
#include "referencewindows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

std::vector<size_t> windowStarts(size_t frames)
{
    std::vector<size_t> starts;
    // A render shorter than one window has no windows, and returning here also keeps starts.back()
    // below from running on an empty vector.
    if (frames < kWindowFrames)
        return starts;
    for (size_t start = 0; start + kWindowFrames <= frames; start += kWindowStep)
        starts.push_back(start);
    // Example: 48000 frames give starts 0, 6000, ..., 42000 and then 47744, so the last window
    // ends on frame 47999; for exactly 256 frames the only start is already 0 and nothing is
    // added.
    if (starts.back() != frames - kWindowFrames)
        starts.push_back(frames - kWindowFrames);
    return starts;
}

AudioData windowsOf(const AudioData& render)
{
    AudioData windows;
    windows.sampleRate = render.sampleRate;
    windows.channels = render.channels;
    const auto channels = static_cast<size_t>(render.channels);
    for (size_t start : windowStarts(render.frames()))
    {
        // Samples are interleaved, so a window starting at frame start begins at sample start *
        // channels and spans kWindowFrames * channels samples.
        const auto first = render.samples.begin() + static_cast<std::ptrdiff_t>(start * channels);
        windows.samples.insert(windows.samples.end(), first,
                               first + static_cast<std::ptrdiff_t>(kWindowFrames * channels));
    }
    return windows;
}

namespace
{
// Bitwise equality tells +0.0 from -0.0 and counts two NaNs with the same bits as equal, which ==
// would not.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

double distance(float a, float b)
{
    // Two NaNs are 0 apart; a NaN against a number is infinitely apart, so it exceeds any finite
    // tolerance.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) ? 0.0 : INFINITY;
    return std::fabs(static_cast<double>(a) - static_cast<double>(b));
}
} // namespace

WindowDifference compareWindows(const AudioData& actual, const AudioData& expected, size_t renderFrames,
                                double tolerance)
{
    WindowDifference result;
    if (actual.channels != expected.channels || actual.sampleRate != expected.sampleRate ||
        actual.samples.size() != expected.samples.size())
    {
        std::ostringstream text;
        text << "the render has " << actual.channels << " channels at " << actual.sampleRate << " Hz, "
             << actual.frames() << " window frames; the reference " << expected.channels << " channels at "
             << expected.sampleRate << " Hz, " << expected.frames() << " window frames";
        result.shapeError = text.str();
        return result;
    }
    // renderFrames must be the frame count of the render the windows came from, so that these
    // starts match the windows in actual and expected one for one.
    const std::vector<size_t> starts = windowStarts(renderFrames);
    const auto channels = static_cast<size_t>(actual.channels);
    result.compared = actual.samples.size();
    for (size_t i = 0; i < actual.samples.size(); ++i)
    {
        const float got = actual.samples[i];
        const float want = expected.samples[i];
        const double apart = distance(got, want);
        const bool passes = tolerance > 0.0 ? apart <= tolerance : sameBits(got, want);
        if (passes)
            continue;
        const size_t windowFrame = i / channels;
        // Example with 2 channels: sample 1000 is window frame 500, which is offset 244 in window
        // 1, so with starts 0, 6000, ... it is frame 6244 of the render, channel 0.
        const size_t frame = starts[windowFrame / kWindowFrames] + windowFrame % kWindowFrames;
        const int channel = static_cast<int>(i % channels);
        // The post-increment means the first failing sample sees 0 here and fills the
        // first-difference fields.
        if (result.differing++ == 0)
        {
            result.firstFrame = frame;
            result.firstChannel = channel;
            result.firstActual = got;
            result.firstExpected = want;
        }
        // The first difference always seeds largest, even when its distance is 0, as for +0.0
        // against -0.0 with tolerance 0.
        if (apart > result.largest || result.differing == 1)
        {
            result.largest = apart;
            result.largestFrame = frame;
            result.largestChannel = channel;
        }
    }
    return result;
}

std::string WindowDifference::describe() const
{
    if (!shapeError.empty())
        return shapeError;
    std::ostringstream text;
    // Nine significant digits print a float precisely enough to tell any two different float
    // values apart.
    text.precision(9);
    text << differing << " of " << compared << " samples differ";
    if (differing > 0)
        text << "; first at frame " << firstFrame << " channel " << firstChannel << ": got " << firstActual
             << ", reference " << firstExpected << "; largest difference " << largest << " at frame "
             << largestFrame << " channel " << largestChannel;
    return text.str();
}
