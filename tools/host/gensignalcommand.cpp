// gen-signal: the project's own demo signal written to a file. Broadband noise shows a flanger's
// moving comb notches clearly; a low sawtooth chord underneath makes it sound like music.

#include "commands.h"
#include "demosignal.h"
#include "wavfile.h"

#include <cstdlib>

namespace
{
// NaN fails both comparisons and "inf" fails the upper bound, so no separate finite check is
// needed. seconds or rate is overwritten even on failure, but the caller then exits.
bool parsePositive(const std::string& text, double low, double high, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == 0 && value >= low && value <= high;
}
} // namespace

int runGenSignal(const Arguments& args, std::ostream& out, std::ostream& err)
{
    // Used unless --seconds or --rate override them.
    double seconds = 8.0;
    double rate = 48000.0;
    std::string path;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // An accepted option consumes its value. The first argument not starting with "--" becomes
        // the path.
        if (args[i] == "--seconds" && i + 1 < args.size() &&
            parsePositive(args[i + 1], 0.001, 3600.0, seconds))
            ++i;
        else if (args[i] == "--rate" && i + 1 < args.size() &&
                 parsePositive(args[i + 1], 8000.0, 384000.0, rate))
            ++i;
        else if (path.empty() && args[i].rfind("--", 0) != 0)
            path = args[i];
        else
        {
            // Reached by a second path, an out-of-range value, or an unknown or dangling option.
            // Each gets its own message, then the usage, and the command exits with 2.
            if (args[i].rfind("--", 0) != 0)
                err << "gen-signal: one output file only, got another: " << args[i] << "\n";
            else if (i + 1 < args.size() && (args[i] == "--seconds" || args[i] == "--rate"))
                err << "gen-signal: bad value \"" << args[i + 1] << "\" for " << args[i]
                    << (args[i] == "--seconds" ? " (0.001 to 3600)" : " (8000 to 384000)") << "\n";
            else
                err << "gen-signal: unknown option or missing value: " << args[i] << "\n";
            err << "usage: brindlewave-host gen-signal OUT.wav [--seconds S] [--rate HZ]\n";
            return 2;
        }
    }
    // Only options were given, or no arguments at all.
    if (path.empty())
    {
        err << "usage: brindlewave-host gen-signal OUT.wav [--seconds S] [--rate HZ]\n";
        return 2;
    }

    const AudioData audio = DemoSignal::generate(seconds, rate);
    const size_t frames = audio.frames();
    std::string error;
    // A failed write exits with 1, which keeps it apart from the usage exit code 2.
    if (!WavFile::write(path, audio, error))
    {
        err << "gen-signal: " << error << "\n";
        return 1;
    }
    out << "wrote " << frames << " frames of the demo signal at " << audio.sampleRate << " Hz to " << path
        << "\n";
    return 0;
}
