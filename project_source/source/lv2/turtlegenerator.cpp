// brindlewave-lv2-turtle OUTDIR [--with-ui]: writes the LV2 bundle's manifest.ttl, plug-in
// description and factory presets into OUTDIR, from the core the bundle's module is built from. Run by the
// build.
#include "lv2identity.h"
#include "plugincore.h"
#include "turtlewriter.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace
{
bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file)
    {
        std::fprintf(stderr, "brindlewave-lv2-turtle: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--with-ui") != 0))
    {
        std::fprintf(stderr, "usage: brindlewave-lv2-turtle OUTDIR [--with-ui]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool withUi = argc == 3;
    const PluginCore core;
    const bool written =
        writeFile(folder + "/manifest.ttl", TurtleWriter::manifest(core, withUi)) &&
        writeFile(folder + "/" + Lv2Identity::pluginTurtleName,
                  TurtleWriter::pluginDescription(core, withUi)) &&
        writeFile(folder + "/" + Lv2Identity::presetsTurtleName, TurtleWriter::presets(core));
    return written ? 0 : 1;
}
