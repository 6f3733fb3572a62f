// render: a file through the plug-in, with parameters set by the plug-in's own titles and plain values.

#include "commands.h"
#include "offlinerenderer.h"
#include "parametertext.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "textconvert.h"
#include "wavfile.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Holds the parsed command line. The block size and preroll from options go into settings, and
// runRender fills in its sample rate later. rateOverride stays 0 without --rate, which runRender
// reads as "use the file's rate".
struct RenderArguments
{
    std::string bundle, inputPath, outputPath;
    std::vector<std::string> assignments;
    RenderSettings settings;
    double rateOverride = 0.0;
    bool progress = false;
};

// Accepts only decimal text that is wholly a number inside [low, high]. For example, "64k" stops
// strtol at 'k', so *end is not 0 and it fails. An empty text fails too. value is overwritten even
// when the result is false.
bool parseInteger(const std::string& text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == 0 && value >= low && value <= high;
}

// Options may sit anywhere among the positionals. A numeric option whose value fails parseInteger
// does not consume that value, so it falls through to the "--" branch below. For example, "--block
// 0" is below the low bound of 1 and is reported as a bad value. "--param" takes the next argument
// whatever it is, even one starting with "--".
bool parseArguments(const Arguments& args, RenderArguments& parsed, std::ostream& err)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long number = 0;
        if (arg == "--param" && hasValue)
            parsed.assignments.push_back(args[++i]);
        else if (arg == "--block" && hasValue && parseInteger(args[i + 1], 1, 1 << 20, number))
        {
            parsed.settings.blockSize = static_cast<int32>(number);
            ++i;
        }
        else if (arg == "--preroll" && hasValue && parseInteger(args[i + 1], 0, 1 << 16, number))
        {
            parsed.settings.prerollBlocks = static_cast<int32>(number);
            ++i;
        }
        else if (arg == "--rate" && hasValue && parseInteger(args[i + 1], 1, 1536000, number))
        {
            parsed.rateOverride = static_cast<double>(number);
            ++i;
        }
        else if (arg == "--progress")
            parsed.progress = true;
        else if (arg.rfind("--", 0) == 0)
        {
            // A value was present but was not a number or was out of range.
            if (hasValue && (arg == "--block" || arg == "--preroll" || arg == "--rate"))
                err << "render: bad value \"" << args[i + 1] << "\" for " << arg << "\n";
            else
                err << "render: unknown option or missing value: " << arg << "\n";
            return false;
        }
        else
            positional.push_back(arg);
    }
    // Exactly three are wanted, in the order bundle, input file, output file.
    if (positional.size() != 3)
    {
        err << "render: wants BUNDLE IN.wav OUT.wav, got " << positional.size()
            << " of them\n"
               "usage: brindlewave-host render BUNDLE IN.wav OUT.wav [--param NAME=VALUE ...] [--block N]"
               " [--rate HZ] [--preroll N] [--progress]\n";
        return false;
    }
    parsed.bundle = positional[0];
    parsed.inputPath = positional[1];
    parsed.outputPath = positional[2];
    return true;
}

// A bar on stderr, redrawn only when the percentage moves.
class ProgressBar
{
  public:
    explicit ProgressBar(std::ostream& err) : err(err) {}
    void update(size_t done, size_t total)
    {
        // A total of 0 counts as 100%. Worked example: done 150 of 400 gives 37%, filled =
        // 37*40/100 = 14 '#' and 26 spaces. The '\r' makes each redraw overwrite the last one. The
        // newline comes only once done reaches total, so later output starts on a fresh line.
        const int percent = total ? static_cast<int>(done * 100 / total) : 100;
        if (percent == shown)
            return;
        shown = percent;
        const int filled = percent * 40 / 100;
        err << "\r[" << std::string(static_cast<size_t>(filled), '#')
            << std::string(static_cast<size_t>(40 - filled), ' ') << "] " << percent << "%"
            << (done >= total ? "\n" : "") << std::flush;
    }

  private:
    std::ostream& err;
    // Starts at -1 so that the first update always draws, even at 0%.
    int shown = -1;
};
} // namespace

// Returns 2 for usage errors: bad arguments, a malformed or unknown --param, or an unparsable
// value. It returns 1 when reading, loading, preparing, rendering or writing fails. The input is
// read first because its channel count and rate feed prepare. Parameters are set on the renderer
// only after prepare succeeds, in command-line order.
int runRender(const Arguments& args, std::ostream& out, std::ostream& err)
{
    RenderArguments parsed;
    if (!parseArguments(args, parsed, err))
        return 2;

    std::string error;
    AudioData input;
    if (!WavFile::read(parsed.inputPath, input, error))
    {
        err << "render: " << error << "\n";
        return 1;
    }
    // Without --rate the plug-in runs at the file's rate; with it, the samples are processed (and
    // written) as if they had that rate, without resampling.
    parsed.settings.sampleRate = parsed.rateOverride > 0.0 ? parsed.rateOverride : input.sampleRate;

    // Declared before plugin and renderer, so it is destroyed after both of them.
    auto module = PluginModule::load(parsed.bundle, error);
    if (!module)
    {
        err << "render: cannot load " << parsed.bundle << ": " << error << "\n";
        return 1;
    }
    auto plugin = PluginInstance::create(module->factory(), error);
    if (!plugin)
    {
        err << "render: " << error << "\n";
        return 1;
    }
    OfflineRenderer renderer(*plugin);
    if (!renderer.prepare(input.channels, parsed.settings, error))
    {
        err << "render: " << error << "\n";
        return 1;
    }
    for (const std::string& assignment : parsed.assignments)
    {
        std::string title, value;
        ParameterInfo info{};
        ParamValue normalized = 0.0;
        if (!splitAssignment(assignment, title, value))
        {
            err << "render: --param wants NAME=VALUE, got \"" << assignment << "\"\n";
            return 2;
        }
        // The parameter list is fetched again for every assignment.
        const auto parameters = plugin->parameters();
        if (!findParameterByName(parameters, title, info))
        {
            err << "render: " << parsed.bundle << " has no parameter \"" << title
                << "\"; the names (any letter case) and what they take:\n"
                << describeParameters(plugin->controller(), parameters);
            return 2;
        }
        if (!normalizedFromText(plugin->controller(), info, value, normalized, error))
        {
            err << "render: " << error << "; " << toUtf8(info.title) << " takes "
                << describeRange(plugin->controller(), info) << "\n";
            return 2;
        }
        renderer.setParameter(info.id, normalized);
    }

    // The bar is shown when --progress asks for it. Otherwise it appears when stderr is a terminal
    // and the input exceeds 480000 frames, which is 10 s at 48 kHz. Without it, progress stays
    // default-constructed.
    const bool showProgress = parsed.progress || (isatty(STDERR_FILENO) && input.frames() > 10 * 48000);
    ProgressBar bar(err);
    OfflineRenderer::Progress progress;
    if (showProgress)
        progress = [&bar](size_t done, size_t total) { bar.update(done, total); };

    AudioData output;
    // If run fails, the write is not attempted and error holds the run's reason.
    if (!renderer.run(input, output, progress, error) || !WavFile::write(parsed.outputPath, output, error))
    {
        err << "render: " << error << "\n";
        return 1;
    }
    out << "rendered " << output.frames() << " frames, " << output.channels << " channels at "
        << output.sampleRate << " Hz to " << parsed.outputPath << "\n";
    return 0;
}
