// Every factory preset earns its place: the demo signal at -6 dBFS peak, rendered through each preset
// of the bundle's program list (chosen by the host's program change), neither clips nor goes quiet,
// and every two presets sound different.
//
// "Different" is measured as the mean log-spectral distance: for each STFT frame (2048 samples, Hann,
// hop 1024) and each channel, the root mean square of the difference of the two power spectra in dB
// over the bins from 40 Hz to 16 kHz, averaged over frames and channels. Spectral differences of
// about 1 dB are where listeners begin to hear them (the level speech-coding work takes as
// transparent); a pair must be three times that apart, so two presets never sound nearly alike.

#include "factorybank.h"
#include "pluginmodule.h"
#include "rendercases.h"

#include "demosignal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kMinDistanceDb = 3.0;
constexpr double kInputPeak = 0.5;    // -6 dBFS
constexpr double kQuietestDb = -30.0; // an output RMS below this (re full scale) counts as silent
constexpr double kSeconds = 4.0;
constexpr double kRate = 48000.0;
constexpr size_t kFrameSize = 2048;
constexpr size_t kHop = 1024;

std::string bundlePath()
{
    if (const char* fromEnvironment = std::getenv("BRINDLE_TEST_BUNDLE"))
        return fromEnvironment;
    return BRINDLE_TEST_BUNDLE;
}

void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const double angle = -2.0 * M_PI / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length)
        {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < length / 2; ++k)
            {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Per channel, per frame: the power spectrum in dB over the compared bins.
using Spectra = std::vector<std::vector<double>>;

Spectra spectraOf(const AudioData& audio)
{
    const size_t low = static_cast<size_t>(40.0 * kFrameSize / kRate);
    const size_t high = static_cast<size_t>(16000.0 * kFrameSize / kRate);
    Spectra result;
    std::vector<std::complex<double>> buffer(kFrameSize);
    for (int c = 0; c < audio.channels; ++c)
        for (size_t start = 0; start + kFrameSize <= audio.frames(); start += kHop)
        {
            for (size_t i = 0; i < kFrameSize; ++i)
            {
                const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / kFrameSize);
                buffer[i] =
                    hann *
                    audio.samples[(start + i) * static_cast<size_t>(audio.channels) + static_cast<size_t>(c)];
            }
            fft(buffer);
            std::vector<double> db;
            for (size_t k = low; k <= high; ++k)
                db.push_back(10.0 * std::log10(std::norm(buffer[k]) + 1e-12));
            result.push_back(std::move(db));
        }
    return result;
}

double meanLogSpectralDistance(const Spectra& a, const Spectra& b)
{
    double sum = 0.0;
    for (size_t f = 0; f < a.size(); ++f)
    {
        double squares = 0.0;
        for (size_t k = 0; k < a[f].size(); ++k)
            squares += (a[f][k] - b[f][k]) * (a[f][k] - b[f][k]);
        sum += std::sqrt(squares / static_cast<double>(a[f].size()));
    }
    return sum / static_cast<double>(a.size());
}

struct Rendered
{
    std::string name;
    double peak = 0.0;
    double rmsDb = 0.0;
    Spectra spectra;
};
} // namespace

TEST(FactoryBank, EveryPresetIsCleanAudibleAndDistinct)
{
    std::string error;
    auto module = PluginModule::load(bundlePath(), error);
    ASSERT_TRUE(module) << error;

    AudioData input = DemoSignal::generate(kSeconds, kRate);
    float inputPeak = 0.0f;
    for (const float sample : input.samples)
        inputPeak = std::max(inputPeak, std::fabs(sample));
    for (float& sample : input.samples)
        sample = static_cast<float>(sample * (kInputPeak / inputPeak));

    std::vector<Rendered> bank;
    for (unsigned program = 1; program <= FactoryBank::kPresetCount; ++program)
    {
        AudioData output;
        ASSERT_TRUE(renderCase(*module, presetCase(program), output, error, &input)) << error;
        Rendered rendered;
        rendered.name = FactoryBank::kPresets[program - 1].name;
        double squares = 0.0;
        for (const float sample : output.samples)
        {
            rendered.peak = std::max(rendered.peak, static_cast<double>(std::fabs(sample)));
            squares += static_cast<double>(sample) * sample;
        }
        rendered.rmsDb = 10.0 * std::log10(squares / static_cast<double>(output.samples.size()) + 1e-30);
        rendered.spectra = spectraOf(output);
        std::cout << rendered.name << ": peak " << 20.0 * std::log10(rendered.peak) << " dBFS, RMS "
                  << rendered.rmsDb << " dBFS\n";
        EXPECT_LT(rendered.peak, 1.0) << rendered.name << " clips";
        EXPECT_GT(rendered.rmsDb, kQuietestDb) << rendered.name << " is nearly silent";
        bank.push_back(std::move(rendered));
    }

    double closest = 1e9;
    std::string closestPair;
    for (size_t i = 0; i < bank.size(); ++i)
        for (size_t j = i + 1; j < bank.size(); ++j)
        {
            const double distance = meanLogSpectralDistance(bank[i].spectra, bank[j].spectra);
            EXPECT_GT(distance, kMinDistanceDb) << bank[i].name << " and " << bank[j].name << " sound alike";
            if (distance < closest)
            {
                closest = distance;
                closestPair = bank[i].name + " / " + bank[j].name;
            }
        }
    std::cout << "closest pair: " << closestPair << ", " << closest << " dB\n";
}
