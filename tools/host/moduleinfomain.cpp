// brindlewave-moduleinfo BUNDLE VERSION: loads the freshly built module through the host library
// and writes BUNDLE/Contents/Resources/moduleinfo.json from what its factory reports. Run by the
// build after every link of the module (and after the editor snapshots it lists).

#include "moduleinfo.h"
#include "pluginmodule.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: brindlewave-moduleinfo BUNDLE VERSION\n";
        return 2;
    }
    const std::filesystem::path bundle = argv[1];
    std::string error;
    auto module = PluginModule::load(bundle.string(), error);
    if (!module)
    {
        std::cerr << "brindlewave-moduleinfo: cannot load " << bundle.string() << ": " << error << "\n";
        return 1;
    }
    auto document = ModuleInfo::fromFactory(module->factory(), bundle.stem().string(), argv[2]);
    ModuleInfo::addSnapshots(document, bundle);
    const std::filesystem::path folder = bundle / "Contents" / "Resources";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / "moduleinfo.json";
    std::ofstream out(file);
    out << document.dump(2) << "\n";
    if (!out.flush())
    {
        std::cerr << "brindlewave-moduleinfo: cannot write " << file.string() << "\n";
        return 1;
    }
    return 0;
}
