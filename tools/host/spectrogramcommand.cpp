// spectrogram: a picture of one channel's spectrum over time (linear frequency, so a flanger's
// evenly spaced comb notches show as sweeping stripes).

#include "commands.h"
#include "wavfile.h"

#include <cairo.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
constexpr int kFftSize = 2048;
constexpr double kTopFrequency = 12000.0;

// Dark blue through red to yellow-white, for a level from 0 (floor) to 1 (full scale).
void heatColour(double level, unsigned char& r, unsigned char& g, unsigned char& b)
{
    level = std::clamp(level, 0.0, 1.0);
    r = static_cast<unsigned char>(255.0 * std::clamp(level * 2.0 - 0.3, 0.0, 1.0));
    g = static_cast<unsigned char>(255.0 * std::clamp(level * 2.0 - 1.0, 0.0, 1.0));
    b = static_cast<unsigned char>(255.0 *
                                   std::clamp(level < 0.5 ? 0.25 + level : 1.5 - 2.0 * level, 0.0, 1.0));
}

bool parseSize(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

struct FftPlan
{
    float* input = nullptr;
    fftwf_complex* output = nullptr;
    fftwf_plan plan = nullptr;
    FftPlan()
    {
        input = fftwf_alloc_real(kFftSize);
        output = fftwf_alloc_complex(kFftSize / 2 + 1);
        if (input && output)
            plan = fftwf_plan_dft_r2c_1d(kFftSize, input, output, FFTW_ESTIMATE);
    }
    ~FftPlan()
    {
        if (plan)
            fftwf_destroy_plan(plan);
        fftwf_free(output);
        fftwf_free(input);
    }
};
} // namespace

int runSpectrogram(const Arguments& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    int channel = 0, width = 1200, height = 600;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--channel" && hasValue && parseSize(args[i + 1], 0, 255, channel))
            ++i;
        else if (args[i] == "--width" && hasValue && parseSize(args[i + 1], 16, 8192, width))
            ++i;
        else if (args[i] == "--height" && hasValue && parseSize(args[i + 1], 16, 4096, height))
            ++i;
        else if (args[i].rfind("--", 0) != 0)
            positional.push_back(args[i]);
        else
            positional.clear(), positional.resize(3);
    }
    if (positional.size() != 2)
    {
        err << "usage: brindlewave-host spectrogram IN.wav OUT.png [--channel N] [--width W] [--height H]\n";
        return 2;
    }
    AudioData audio;
    std::string error;
    if (!WavFile::read(positional[0], audio, error))
    {
        err << "spectrogram: " << error << "\n";
        return 1;
    }
    if (channel >= audio.channels || audio.frames() == 0)
    {
        err << "spectrogram: the file has no channel " << channel << " or no samples\n";
        return 1;
    }

    FftPlan fft;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (!fft.plan || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        err << "spectrogram: out of memory\n";
        return 1;
    }
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    const double topFrequency = std::min(kTopFrequency, audio.sampleRate / 2.0);
    const double binsShown = topFrequency / audio.sampleRate * kFftSize;
    const size_t frames = audio.frames();
    std::vector<float> window(kFftSize);
    for (int i = 0; i < kFftSize; ++i)
        window[static_cast<size_t>(i)] =
            0.5f - 0.5f * std::cos(2.0f * 3.14159265f * static_cast<float>(i) / kFftSize);

    for (int x = 0; x < width; ++x)
    {
        const auto centre = static_cast<long long>((static_cast<double>(x) + 0.5) * frames / width);
        for (int i = 0; i < kFftSize; ++i)
        {
            const long long frame = centre - kFftSize / 2 + i;
            const float sample =
                frame >= 0 && frame < static_cast<long long>(frames)
                    ? audio.samples[static_cast<size_t>(frame) * static_cast<size_t>(audio.channels) +
                                    static_cast<size_t>(channel)]
                    : 0.0f;
            fft.input[i] = sample * window[static_cast<size_t>(i)];
        }
        fftwf_execute(fft.plan);
        for (int y = 0; y < height; ++y)
        {
            const auto bin = static_cast<int>((height - 1 - y) * binsShown / height);
            const float re = fft.output[bin][0], im = fft.output[bin][1];
            const double magnitude = std::sqrt(re * re + im * im) / (kFftSize / 4.0);
            const double decibels = 20.0 * std::log10(magnitude + 1e-12);
            unsigned char r, g, b;
            heatColour((decibels + 100.0) / 100.0, r, g, b);
            auto* pixel = reinterpret_cast<uint32_t*>(pixels + y * stride) + x;
            *pixel = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);

    const cairo_status_t status = cairo_surface_write_to_png(surface, positional[1].c_str());
    cairo_surface_destroy(surface);
    // No text is drawn, so no font machinery is started that would outlive the picture.
    if (status != CAIRO_STATUS_SUCCESS)
    {
        err << "spectrogram: cannot write " << positional[1] << ": " << cairo_status_to_string(status)
            << "\n";
        return 1;
    }
    out << "wrote the spectrogram of " << positional[0] << " (0 to " << static_cast<int>(topFrequency)
        << " Hz, bottom to top) to " << positional[1] << "\n";
    return 0;
}
