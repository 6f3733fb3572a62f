// brindlewave-host: a small command-line VST 3 host that loads a bundle the way a DAW does.

#include "commands.h"

#include <iostream>

namespace
{
void printUsage(std::ostream& out)
{
    out << "usage: brindlewave-host COMMAND ...\n"
           "  info BUNDLE                      factory, classes, buses, parameters, units, programs\n"
           "  check BUNDLE                     conformance run; PASS/FAIL lines, non-zero exit on failure\n"
           "  render BUNDLE IN.wav OUT.wav [--param TITLE=VALUE ...] [--block N] [--rate HZ]\n"
           "                                   [--preroll N] [--progress]\n"
           "                                   offline processing (32-bit float WAV out)\n"
           "  gen-signal OUT.wav [--seconds S] [--rate HZ]\n"
           "                                   the deterministic stereo demo signal\n"
           "  compare A.wav B.wav [--tolerance T]\n"
           "                                   the largest sample difference; non-zero exit above T\n"
           "  spectrogram IN.wav OUT.png [--channel N] [--width W] [--height H]\n"
           "                                   a spectrogram picture of one channel\n"
           "  editor BUNDLE [--screenshot OUT.png] [--page N] [--scale N] [--seconds S] [--offscreen]\n"
           "                                   the plug-in's editor in an X11 window (Linux)\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        printUsage(std::cerr);
        return 2;
    }
    const std::string command = argv[1];
    const Arguments args(argv + 2, argv + argc);
    if (command == "info")
        return runInfo(args, std::cout, std::cerr);
    if (command == "check")
        return runCheck(args, std::cout, std::cerr);
    if (command == "render")
        return runRender(args, std::cout, std::cerr);
    if (command == "gen-signal")
        return runGenSignal(args, std::cout, std::cerr);
    if (command == "compare")
        return runCompare(args, std::cout, std::cerr);
    if (command == "spectrogram")
        return runSpectrogram(args, std::cout, std::cerr);
#ifdef BRINDLE_HOST_EDITOR
    if (command == "editor")
        return runEditor(args, std::cout, std::cerr);
#endif
    if (command == "help" || command == "--help" || command == "-h")
    {
        printUsage(std::cout);
        return 0;
    }
    std::cerr << "unknown command: " << command << "\n";
    printUsage(std::cerr);
    return 2;
}
