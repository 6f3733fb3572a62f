#include "platform.h"

#include <dlfcn.h>

namespace Platform
{
std::string moduleFolderPath(const std::string& moduleName)
{
    // Any symbol of this module tells the loader which file it came from.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&moduleFolderPath), &info) == 0 || !info.dli_fname)
        return std::string();
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    const std::size_t fileNameLength = path.size() - slash - 1;
    return folderFromModulePath(path, fileNameLength, "/" + moduleName + ".vst3/Contents/x86_64-linux");
}

const char* editorPlatformType()
{
    return "X11EmbedWindowID";
}
} // namespace Platform
