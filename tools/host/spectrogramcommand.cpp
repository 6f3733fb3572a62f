// spectrogram: a picture of one channel's spectrum over time (linear frequency, so a flanger's
// evenly spaced comb notches show as sweeping stripes), with a time axis in seconds, a frequency
// axis in Hz, a title and a colour scale in dB.

#include "commands.h"
#include "wavfile.h"

#include <cairo.h>
#include <fftw3.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Window length and transform size. Bins are sampleRate/2048 apart, for example 23.4375 Hz at 48
// kHz.
constexpr int kFftSize = 2048;
// The top of the frequency axis. It is lowered to half the sample rate for low-rate files, so an 8
// kHz file shows 0 to 4000 Hz.
constexpr double kTopFrequency = 12000.0;
constexpr double kFloorDb = -100.0; // the bottom of the colour scale; 0 dB (full scale) is the top

// Room around the plot for the title, the axes and the colour scale.
constexpr int kMarginLeft = 72, kMarginRight = 96, kMarginTop = 34, kMarginBottom = 46;

// Dark blue through red to yellow-white, for a level from 0 (floor) to 1 (full scale).
void heatColour(double level, unsigned char& r, unsigned char& g, unsigned char& b)
{
    // Worked values: level 0 gives (0,0,63), level 0.5 gives (178,0,191) and level 1 gives
    // (255,255,0). Red rises from level 0.15, green from 0.5, and blue falls after 0.5.
    level = std::clamp(level, 0.0, 1.0);
    r = static_cast<unsigned char>(255.0 * std::clamp(level * 2.0 - 0.3, 0.0, 1.0));
    g = static_cast<unsigned char>(255.0 * std::clamp(level * 2.0 - 1.0, 0.0, 1.0));
    b = static_cast<unsigned char>(255.0 *
                                   std::clamp(level < 0.5 ? 0.25 + level : 1.75 - 2.0 * level, 0.0, 1.0));
}

// Unlike render's parseInteger, value is left untouched on failure, so the default stays in place.
bool parseSize(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Owns FFTW-allocated buffers: kFftSize reals in and kFftSize/2+1 complex bins out. It also owns a
// real-to-complex plan built with FFTW_ESTIMATE, which plans without trial runs. plan stays null
// if either allocation fails, and runSpectrogram checks for that.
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

// 1, 2 or 5 times a power of ten, so that about `count` steps span `range`.
double niceStep(double range, int count)
{
    // Worked example: 10.3 s over 8 steps gives raw 1.2875 and power 1, so the step is 2 s. 12000
    // Hz over 6 steps gives raw 2000 and power 1000, so the step is 2000 Hz.
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power)
            return factor * power;
    return 10.0 * power;
}

// The decimals follow the step: none for steps of 1 or more, one for 0.1 up to 1, and two below
// 0.1. For example, a step of 0.5 labels 1.5 as "1.5".
std::string number(double value, double step)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", step < 1.0 ? (step < 0.1 ? 2 : 1) : 0, value);
    return text;
}

struct Plot
{
    // The pixel rectangle inside the margins.
    double x, y, width, height; // the spectrogram's own pixels
};

void showText(cairo_t* cr, const std::string& text, double x, double y, double alignX, double alignY)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * alignX - extents.x_bearing,
                  y - extents.height * alignY - extents.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void drawAxes(cairo_t* cr, const Plot& plot, double seconds, double topFrequency)
{
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.0);
    // The half-pixel offsets put the one-pixel border on pixel centres, just outside the plot, so
    // cairo draws it sharp.
    cairo_rectangle(cr, plot.x - 0.5, plot.y - 0.5, plot.width + 1.0, plot.height + 1.0);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 11.0);

    const double timeStep = niceStep(seconds, 8);
    // The small epsilon keeps a last tick that lands exactly at `seconds` from being lost to
    // rounding in the repeated addition. seconds is above 0 because empty files were rejected
    // earlier.
    for (double t = 0.0; t <= seconds + 1e-9; t += timeStep)
    {
        const double x = std::round(plot.x + t / seconds * plot.width) + 0.5;
        cairo_move_to(cr, x, plot.y + plot.height);
        cairo_line_to(cr, x, plot.y + plot.height + 5.0);
        cairo_stroke(cr);
        showText(cr, number(t, timeStep), x, plot.y + plot.height + 8.0, 0.5, 0.0);
    }
    showText(cr, "Time (s)", plot.x + plot.width / 2.0, plot.y + plot.height + 26.0, 0.5, 0.0);

    const double frequencyStep = niceStep(topFrequency, 6);
    for (double f = 0.0; f <= topFrequency + 1e-9; f += frequencyStep)
    {
        // y is flipped so that 0 Hz sits at the bottom of the plot.
        const double y = std::round(plot.y + plot.height - f / topFrequency * plot.height) + 0.5;
        cairo_move_to(cr, plot.x - 5.0, y);
        cairo_line_to(cr, plot.x, y);
        cairo_stroke(cr);
        showText(cr, number(f, frequencyStep), plot.x - 8.0, y, 1.0, 0.5);
    }
    cairo_save(cr);
    // The label is centred 14 pixels from the left edge and rotated to read from bottom to top.
    cairo_translate(cr, 14.0, plot.y + plot.height / 2.0);
    cairo_rotate(cr, -M_PI / 2.0);
    showText(cr, "Frequency (Hz)", 0.0, 0.0, 0.5, 0.5);
    cairo_restore(cr);
}

void drawColourScale(cairo_t* cr, const Plot& plot)
{
    const double x = plot.x + plot.width + 16.0, width = 14.0;
    for (int row = 0; row < static_cast<int>(plot.height); ++row)
    {
        unsigned char r, g, b;
        // Row 0 at the top gets level 1 (0 dB), and the bottom row gets nearly 0.
        heatColour(1.0 - row / plot.height, r, g, b);
        cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
        cairo_rectangle(cr, x, plot.y + row, width, 1.0);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_rectangle(cr, x - 0.5, plot.y - 0.5, width + 1.0, plot.height + 1.0);
    cairo_stroke(cr);
    for (double db = kFloorDb; db <= 0.0; db += 20.0)
    {
        // db/kFloorDb maps 0 dB to the top and -100 dB to the bottom. That gives six ticks: -100,
        // -80, -60, -40, -20 and 0.
        const double y = std::round(plot.y + plot.height * (db / kFloorDb)) + 0.5;
        cairo_move_to(cr, x + width, y);
        cairo_line_to(cr, x + width + 4.0, y);
        cairo_stroke(cr);
        showText(cr, number(db, 1.0), x + width + 7.0, y, 0.0, 0.5);
    }
    showText(cr, "dB", x + width / 2.0, plot.y - 6.0, 0.5, 1.0);
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// Returns 2 for usage errors and 1 when reading, allocating or writing fails. It paints the
// spectrum pixel by pixel straight into a cairo image, then draws axes, scale and title over it
// with cairo, and finally writes a PNG. Unlike render, a bad option value is reported together
// with that value.
int runSpectrogram(const Arguments& args, std::ostream& out, std::ostream& err)
{
    const char* usage =
        "usage: brindlewave-host spectrogram IN.wav OUT.png [--channel N] [--width W] [--height H]"
        " [--title TEXT]\n";
    std::vector<std::string> positional;
    std::string title;
    int channel = 0, width = 1200, height = 600;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const bool hasValue = i + 1 < args.size();
        // Any channel up to 255 parses here. It is checked against the file's real channel count
        // after reading.
        if (args[i] == "--channel" && hasValue && parseSize(args[i + 1], 0, 255, channel))
            ++i;
        else if (args[i] == "--width" && hasValue && parseSize(args[i + 1], 320, 8192, width))
            ++i;
        else if (args[i] == "--height" && hasValue && parseSize(args[i + 1], 200, 4096, height))
            ++i;
        else if (args[i] == "--title" && hasValue)
            title = args[++i];
        else if (args[i].rfind("--", 0) != 0)
            positional.push_back(args[i]);
        else
        {
            err << "spectrogram: unknown option or bad value: " << args[i]
                << (hasValue ? " " + args[i + 1] : "") << "\n"
                << usage;
            return 2;
        }
    }
    if (positional.size() != 2)
    {
        err << "spectrogram: wants IN.wav OUT.png, got " << positional.size() << " of them\n" << usage;
        return 2;
    }
    AudioData audio;
    std::string error;
    if (!WavFile::read(positional[0], audio, error))
    {
        err << "spectrogram: " << error << "\n";
        return 1;
    }
    // Empty audio is refused as well, since the time axis divides by the duration.
    if (channel >= audio.channels || audio.frames() == 0)
    {
        err << "spectrogram: " << positional[0] << " has no channel " << channel << " (it has "
            << audio.channels << ") or no samples\n";
        return 1;
    }
    if (title.empty())
        title = baseName(positional[0]) + ", channel " + std::to_string(channel) + " (FFT " +
                std::to_string(kFftSize) + ", Hann window)";

    FftPlan fft;
    // RGB24 stores each pixel as a 32-bit word with red in bits 16-23 and the top byte unused. The
    // per-pixel writes below rely on this layout.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (!fft.plan || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        err << "spectrogram: out of memory\n";
        return 1;
    }
    // White is painted first so that the margins are white. The flush is needed before touching
    // the pixel data directly, and mark_dirty is needed afterwards.
    cairo_t* background = cairo_create(surface);
    cairo_set_source_rgb(background, 1.0, 1.0, 1.0);
    cairo_paint(background);
    cairo_destroy(background);
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // With the default 1200x600 image, the plot is 1032x520 at (72, 34). The smallest allowed
    // image, 320x200, leaves 152x120.
    const Plot plot{kMarginLeft, kMarginTop, static_cast<double>(width - kMarginLeft - kMarginRight),
                    static_cast<double>(height - kMarginTop - kMarginBottom)};
    const int plotWidth = static_cast<int>(plot.width), plotHeight = static_cast<int>(plot.height);

    const double topFrequency = std::min(kTopFrequency, audio.sampleRate / 2.0);
    // The number of bins spread over the plot's height. For example, 12000/48000*2048 = 512 bins
    // at 48 kHz.
    const double binsShown = topFrequency / audio.sampleRate * kFftSize;
    const size_t frames = audio.frames();
    // A Hann window in its periodic form, because it divides by kFftSize rather than kFftSize-1.
    std::vector<float> window(kFftSize);
    for (int i = 0; i < kFftSize; ++i)
        window[static_cast<size_t>(i)] =
            0.5f - 0.5f * std::cos(2.0f * 3.14159265f * static_cast<float>(i) / kFftSize);

    for (int x = 0; x < plotWidth; ++x)
    {
        // Each column's transform is centred on the frame at the middle of its share of the file.
        // For example, 480000 frames over 1032 columns puts column 0's centre at frame 232. Frames
        // before the start or past the end are read as zeros.
        const auto centre = static_cast<long long>((static_cast<double>(x) + 0.5) * frames / plotWidth);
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
        for (int y = 0; y < plotHeight; ++y)
        {
            // Each row takes the bin at or below its position, with no averaging. With 520 rows
            // and 512 bins, the bottom row (y 519) reads bin 0 and the top row reads bin 511.
            const auto bin = static_cast<int>((plotHeight - 1 - y) * binsShown / plotHeight);
            const float re = fft.output[bin][0], im = fft.output[bin][1];
            // A Hann window sums to N/2, so a full-scale sine at a bin's centre has magnitude
            // about N/4. Dividing by kFftSize/4 therefore puts such a sine near 0 dB.
            const double magnitude = std::sqrt(re * re + im * im) / (kFftSize / 4.0);
            // The 1e-12 keeps log10 finite for silence, which comes out at -240 dB and is clamped
            // to the floor colour.
            const double decibels = 20.0 * std::log10(magnitude + 1e-12);
            unsigned char r, g, b;
            // Worked example: -40 dB gives (-40 + 100)/100 = 0.6.
            heatColour((decibels - kFloorDb) / -kFloorDb, r, g, b);
            // Pixels are addressed by the byte row from stride, then by the column counted in
            // 32-bit words, both offset by the margins.
            auto* pixel = reinterpret_cast<uint32_t*>(pixels + (y + kMarginTop) * stride) + x + kMarginLeft;
            *pixel = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);

    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawAxes(cr, plot, static_cast<double>(frames) / audio.sampleRate, topFrequency);
    drawColourScale(cr, plot);
    cairo_set_font_size(cr, 14.0);
    showText(cr, title, kMarginLeft, 10.0, 0.0, 0.0);
    cairo_destroy(cr);

    // The status is checked only after cleanup, so the surface and font caches are released on
    // both paths.
    const cairo_status_t status = cairo_surface_write_to_png(surface, positional[1].c_str());
    cairo_surface_destroy(surface);
    // Let go of the fonts' caches, so that a leak checker sees nothing held past the picture.
    cairo_debug_reset_static_data();
    FcFini();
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
