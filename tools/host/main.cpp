// brindlewave-host: a small command-line VST 3 host that loads a bundle the way a DAW does.
//
// Exit codes: 0 success; 1 the work failed (a file or bundle that cannot be read or written, a
// failed conformance check); 2 a wrong command line (unknown command or option, a missing or bad
// argument, a parameter the plug-in does not have or a value it does not take).

#include "commands.h"

#include <iostream>

namespace
{
// One entry per command. name is matched against the first command-line argument, synopsis and
// help are printed for usage, and run receives the arguments after the command name plus the
// output and error streams, returning the exit code.
struct Command
{
    const char* name;
    const char* synopsis;
    const char* help; // shown by COMMAND --help, after the synopsis
    int (*run)(const Arguments&, std::ostream&, std::ostream&);
};

// The table's order is the order in which printUsage lists the commands. The editor entry exists
// only when BRINDLE_HOST_EDITOR is defined, and otherwise "editor" is reported as unknown.
const Command kCommands[] = {
    {"info", "info BUNDLE [--json]",
     "Loads the bundle and prints what a host learns about it: factory, classes, buses, processor,\n"
     "parameters (id, title, units, steps, flags, default), units and program lists.\n"
     "  --json   the same facts as one JSON document\n"
     "Without --json: one \"key: value\" per line, for scripts to grep.\n",
     runInfo},
    {"check", "check BUNDLE",
     "A conformance run over the bundle: module entry and factory, repeated initialize/terminate,\n"
     "bus arrangements, set-ups at many sample rates, process calls of many sizes, parameter\n"
     "changes, state round trips. One PASS/FAIL line per check; exit 1 when any fails.\n",
     runCheck},
    {"render",
     "render BUNDLE IN.wav OUT.wav [--param NAME=VALUE ...] [--block N] [--rate HZ] [--preroll N] "
     "[--progress]",
     "Processes IN.wav through the plug-in offline and writes OUT.wav (32-bit float).\n"
     "  --param NAME=VALUE  a parameter by its title (any letter case) with a plain value, or for a\n"
     "                      list parameter one of its entries; repeatable. A wrong name or value\n"
     "                      lists the valid names and their ranges.\n"
     "  --block N           samples per process call (default 512)\n"
     "  --rate HZ           process as if the file had this sample rate (no resampling)\n"
     "  --preroll N         process N silent blocks first (this plug-in applies new settings every\n"
     "                      fourth block; --preroll 3 makes the file start with them)\n"
     "  --progress          a progress bar on stderr (shown anyway for long files on a terminal)\n",
     runRender},
    {"gen-signal", "gen-signal OUT.wav [--seconds S] [--rate HZ]",
     "Writes the deterministic stereo demo signal: pink noise over a low sawtooth chord.\n"
     "  --seconds S   length, 0.001 to 3600 (default 8)\n"
     "  --rate HZ     sample rate, 8000 to 384000 (default 48000)\n",
     runGenSignal},
    {"compare", "compare A.wav B.wav [--tolerance T]",
     "Prints the largest sample difference between two WAV files of the same shape.\n"
     "  --tolerance T   exit 1 when the largest difference is above T (default 0: bit for bit)\n",
     runCompare},
    {"spectrogram", "spectrogram IN.wav OUT.png [--channel N] [--width W] [--height H] [--title TEXT]",
     "Draws a spectrogram of one channel: time axis in seconds, linear frequency axis in Hz, a\n"
     "title (the file name unless --title is given) and a colour scale in dB.\n"
     "  --channel N   the channel, from 0 (default 0)\n"
     "  --width W     picture width in pixels, 320 to 8192 (default 1200)\n"
     "  --height H    picture height in pixels, 200 to 4096 (default 600)\n"
     "  --title TEXT  the title line\n",
     runSpectrogram},
#ifdef BRINDLE_HOST_EDITOR
    {"editor",
     "editor BUNDLE [--screenshot OUT.png] [--page N] [--scale N] [--seconds S] [--offscreen] "
     "[--sized-first]",
     "Opens the plug-in's editor in an X11 window as a DAW does (its own run loop and plug-in frame;\n"
     "the window follows the editor's resize requests). Runs until the window is closed.\n"
     "  --screenshot OUT.png  saves a picture of the window once the editor has settled\n"
     "  --page N              opens on page N (0 Left, 1 Right, 2 Options, 3 About)\n"
     "  --scale N             \"Scale GUI\" entry N (0 Tiny ... 3 Normal ... 5 Giant)\n"
     "  --seconds S           closes the editor after S seconds\n"
     "  --offscreen           draws on a private Xvfb server; needs no DISPLAY\n"
     "  --sized-first         makes the window from the size the view tells before it is attached,\n"
     "                        as hosts that size first do; fails if the editor opens at another size\n",
     runEditor},
#endif
};

// Writes one synopsis line per table entry. main sends it to stdout when help is asked for and to
// stderr after a wrong command line.
void printUsage(std::ostream& out)
{
    out << "usage: brindlewave-host COMMAND ...\n";
    for (const Command& command : kCommands)
        out << "  " << command.synopsis << "\n";
    out << "brindlewave-host COMMAND --help describes one command.\n"
           "Exit codes: 0 success, 1 the work failed, 2 a wrong command line.\n";
}

// Looks at every argument, so "render a.vst3 in.wav out.wav --help" prints render's help instead
// of running. An option value spelled "-h" would also trigger it.
bool asksForHelp(const Arguments& args)
{
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}
} // namespace

// With no command at all, usage goes to stderr and the exit code is 2.
int main(int argc, char** argv)
{
    if (argc < 2)
    {
        printUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    const Arguments args(argv + 2, argv + argc);
    // "help", "--help" or "-h" on its own prints the general usage and exits 0. Followed by more
    // arguments, it falls through so that the next argument names the command to describe.
    if (name == "help" || name == "--help" || name == "-h")
    {
        if (args.empty())
        {
            printUsage(std::cout);
            return 0;
        }
    }
    // In the help form the first argument after it is the command wanted, e.g. "help render" gives
    // "render"; otherwise it is the command name itself. args is not empty here, because the empty
    // case returned above.
    const std::string wanted = name == "help" || name == "--help" || name == "-h" ? args.front() : name;
    for (const Command& command : kCommands)
    {
        if (wanted != command.name)
            continue;
        // wanted differs from name only in the help form. Either "help check" or "check --help"
        // prints check's synopsis and help and exits 0 without running it.
        if (wanted != name || asksForHelp(args))
        {
            std::cout << "usage: brindlewave-host " << command.synopsis << "\n" << command.help;
            return 0;
        }
        // The command's exit code becomes the program's exit code.
        return command.run(args, std::cout, std::cerr);
    }
    // In the help form the message names the command asked about, e.g. "help nosuch" reports
    // "nosuch". Either way the exit code is 2.
    std::cerr << "brindlewave-host: unknown command \"" << wanted << "\"\n";
    printUsage(std::cerr);
    return 2;
}
