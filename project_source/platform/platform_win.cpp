/*
 * Gives the Windows platform facts: the plug-in folder, found through the loaded module named
 * "<moduleName>.vst3", and the window type "HWND".
 */
#include "platform.h"

#include <windows.h>

namespace Platform
{
std::string moduleFolderPath(const std::string& moduleName)
{
    const std::string fileName = moduleName + ".vst3";
    // The lookup is by file name, so it finds the module only when it is loaded under exactly that
    // name.
    HMODULE module = GetModuleHandleA(fileName.c_str());
    if (!module)
        return std::string();
    wchar_t wide[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameW(module, wide, MAX_PATH);
    if (length == 0)
        return std::string();
    // Texts inside the plug-in are 8-bit: keep the low byte of each unit.
    std::string path;
    path.reserve(length);
    for (DWORD i = 0; i < length; ++i)
        path.push_back(static_cast<char>(wide[i] & 0xFF));
    // The length cut from the path is that of the looked-up name, so the file on disk must carry
    // the same name.
    return folderFromModulePath(path, fileName.size(), "\\" + moduleName + ".vst3\\Contents\\x86_64-win");
}

const char* editorPlatformType()
{
    return "HWND";
}
} // namespace Platform
