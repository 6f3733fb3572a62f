// compare: how far two renders lie apart, sample by sample (e.g. the same settings through the
// Linux and the Windows module). Exit 0 when the largest difference is within the tolerance.

#include "commands.h"
#include "wavfile.h"

#include <cmath>
#include <cstdlib>

namespace
{
const char* const kUsage = "usage: brindlewave-host compare A.wav B.wav [--tolerance T]\n";

struct Difference
{
    // Counts samples, not frames, whose values are not equal.
    size_t differing = 0;
    double largest = 0.0;
    // The sample index divided by the channel count, so in stereo sample 7 lies in frame 3.
    size_t firstFrame = 0;
};

// NaN against NaN counts as equal; NaN against a number as an infinite difference.
Difference measure(const AudioData& a, const AudioData& b)
{
    Difference result;
    // Reads b at every index of a, so the caller must first make sure both hold the same number of
    // samples.
    for (size_t i = 0; i < a.samples.size(); ++i)
    {
        const double x = a.samples[i], y = b.samples[i];
        if (x == y || (std::isnan(x) && std::isnan(y)))
            continue;
        const double distance = std::isnan(x) || std::isnan(y) ? INFINITY : std::fabs(x - y);
        // The post-increment compares the old count, so firstFrame is set only at the first
        // difference.
        if (result.differing++ == 0)
            result.firstFrame = i / static_cast<size_t>(a.channels);
        // An infinite distance from a NaN mismatch becomes the largest and then exceeds any finite
        // tolerance.
        if (!(distance <= result.largest))
            result.largest = distance;
    }
    return result;
}
} // namespace

int runCompare(const Arguments& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> paths;
    double tolerance = 0.0;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // A trailing --tolerance with no value reaches the "--" branch and prints the usage.
        if (args[i] == "--tolerance" && i + 1 < args.size())
        {
            char* end = nullptr;
            tolerance = std::strtod(args[i + 1].c_str(), &end);
            // Rejects trailing characters, negatives and NaN, since NaN fails the >= test.
            if (*end != 0 || !(tolerance >= 0.0))
            {
                err << "compare: bad tolerance: " << args[i + 1] << "\n";
                return 2;
            }
            ++i;
        }
        else if (args[i].rfind("--", 0) != 0)
            paths.push_back(args[i]);
        else
        {
            err << kUsage;
            return 2;
        }
    }
    if (paths.size() != 2)
    {
        err << kUsage;
        return 2;
    }
    AudioData a, b;
    std::string error;
    // Stops at the first file that fails, so error describes only that file.
    if (!WavFile::read(paths[0], a, error) || !WavFile::read(paths[1], b, error))
    {
        err << "compare: " << error << "\n";
        return 1;
    }
    if (a.channels != b.channels || a.sampleRate != b.sampleRate || a.frames() != b.frames())
    {
        err << "compare: the files differ in shape: " << a.frames() << " x " << a.channels << " at "
            << a.sampleRate << " Hz against " << b.frames() << " x " << b.channels << " at " << b.sampleRate
            << " Hz\n";
        return 1;
    }
    const Difference difference = measure(a, b);
    out << "samples: " << a.samples.size() << "\n"
        << "differing: " << difference.differing << "\n"
        << "largest difference: " << difference.largest << "\n";
    if (difference.differing > 0)
        out << "first differing frame: " << difference.firstFrame << "\n";
    // With the default tolerance of 0, any difference at all fails; NaN matched with NaN never
    // counts.
    if (difference.largest > tolerance)
    {
        err << "compare: the largest difference " << difference.largest << " exceeds the tolerance "
            << tolerance << "\n";
        return 1;
    }
    return 0;
}
