#pragma once
// A stored reference render is a few windows of the render, back to back in one float WAV: a window
// of kWindowFrames every kWindowStep frames from the start, and one more that ends on the last frame.
// A change to the signal path shows in every window after it, so the windows stand for the render at
// a small fraction of its size.

#include "wavfile.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t kWindowFrames = 256;
constexpr size_t kWindowStep = 6000;

// Where each window starts in a render of `frames` frames.
std::vector<size_t> windowStarts(size_t frames);
// The render's windows, back to back, with the render's rate and channels.
AudioData windowsOf(const AudioData& render);

// How the windows of a render differ from the stored ones. Frames count from the render's start.
struct WindowDifference
{
    std::string shapeError; // not empty when rate, channels or length differ: nothing else is set
    size_t compared = 0;
    size_t differing = 0; // samples beyond the tolerance
    size_t firstFrame = 0;
    int firstChannel = 0;
    float firstActual = 0.0f;
    float firstExpected = 0.0f;
    double largest = 0.0;
    size_t largestFrame = 0;
    int largestChannel = 0;

    bool same() const { return shapeError.empty() && differing == 0; }
    // "N of M samples differ; first at frame F channel C: got A, reference B; largest difference D
    // at frame G channel K".
    std::string describe() const;
};

// Tolerance 0 asks for identical bits; above 0, samples within it of each other pass (NaN never).
WindowDifference compareWindows(const AudioData& actual, const AudioData& expected, size_t renderFrames,
                                double tolerance);
