#pragma once
// The few platform facts the plug-in needs. One implementation file per platform.

#include <string>

namespace Platform
{
// The folder that holds the plug-in's bundle (or the module file itself when it is not inside a
// bundle), without a trailing separator; empty when the module cannot be found. moduleName is the
// module's name without extension, e.g. "BrindlewaveVThree".
std::string moduleFolderPath(const std::string& moduleName);

// The one window type the editor view accepts on this platform.
const char* editorPlatformType();

// Cuts the module file's name from its full path, then the first occurrence of the bundle's inner
// folders (separator + bundle + contents + architecture folder). Pure text work, shared by both
// platforms and testable anywhere.
std::string folderFromModulePath(const std::string& modulePath, std::size_t fileNameLength,
                                 const std::string& bundleInnerPath);
} // namespace Platform
