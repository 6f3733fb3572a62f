/*
 * Derives a plug-in folder from a module path using only string operations: the file name comes
 * off first, then one bundle inner path.
 */
#include "platform.h"

namespace Platform
{
std::string folderFromModulePath(const std::string& modulePath, std::size_t fileNameLength,
                                 const std::string& bundleInnerPath)
{
    // The file name and the separator before it.
    const std::size_t cut = fileNameLength + 1;
    // Paths shorter than the file name plus its separator give an empty result, which also keeps
    // the subtraction below from wrapping.
    if (modulePath.size() < cut)
        return std::string();
    std::string folder = modulePath.substr(0, modulePath.size() - cut);
    const std::size_t at = folder.find(bundleInnerPath);
    if (at != std::string::npos)
        folder.erase(at, bundleInnerPath.size());
    return folder;
}
} // namespace Platform
