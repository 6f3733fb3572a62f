/*
 * The Windows counterpart of the POSIX loader. Bundle folders map to a file under
 * Contents\x86_64-win, UTF-8 paths are converted to UTF-16 for the wide Win32 calls, and InitDll
 * and ExitDll serve as the entry and exit hooks.
 */
#include "moduleloader.h"

#include <windows.h>

namespace ModuleLoader
{
namespace
{
std::wstring widen(const std::string& text)
{
    // With -1 as the length, the count includes the terminating null; a failed conversion returns
    // 0 and leaves a one-character buffer holding only that null.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<size_t>(length) : 1u, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    // Drops the converted terminator, so the size is the text length; after a failed conversion
    // the result is empty.
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

bool isDirectory(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
} // namespace

std::string modulePathForBundle(const std::string& bundlePath)
{
    if (!isDirectory(bundlePath))
        return bundlePath;
    std::string folder = bundlePath;
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    const auto slash = folder.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    // The module file carries the bundle folder's own name, suffix included: "C:\p\Gain.vst3\"
    // becomes "C:\p\Gain.vst3\Contents\x86_64-win\Gain.vst3".
    return folder + "\\Contents\\x86_64-win\\" + name;
}

void* openLibrary(const std::string& modulePath, std::string& error)
{
    HMODULE library = LoadLibraryW(widen(modulePath).c_str());
    if (!library)
        error = "LoadLibrary failed for " + modulePath;
    return reinterpret_cast<void*>(library);
}

void* findSymbol(void* library, const char* name)
{
    return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

bool enterModule(void* library, std::string& error)
{
    auto entry = reinterpret_cast<bool (*)()>(findSymbol(library, "InitDll"));
    if (entry && !entry())
    {
        error = "InitDll failed";
        return false;
    }
    return true;
}

bool exitModule(void* library)
{
    auto exitFunction = reinterpret_cast<bool (*)()>(findSymbol(library, "ExitDll"));
    return !exitFunction || exitFunction();
}

void closeLibrary(void* library)
{
    if (library)
        FreeLibrary(static_cast<HMODULE>(library));
}
} // namespace ModuleLoader
