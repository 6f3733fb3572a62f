/*
 * Maps a VST 3 bundle folder to the Linux shared object inside it and drives that object through
 * dlopen and dlsym. modulePathForBundle builds the path, openLibrary loads it, enterModule and
 * exitModule call ModuleEntry and ModuleExit when the module exports them, and closeLibrary
 * unloads it; a caller runs them in that order.
 */
#include "moduleloader.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace ModuleLoader
{
namespace
{
// The architecture folder a Linux host looks in, matching the build machine.
#if defined(__x86_64__)
constexpr const char* kArchitectureFolder = "x86_64-linux";
#elif defined(__aarch64__)
constexpr const char* kArchitectureFolder = "aarch64-linux";
#else
constexpr const char* kArchitectureFolder = "i386-linux";
#endif

bool isDirectory(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Strips trailing slashes, keeps the last path component and removes a trailing ".vst3", so
// "/plugins/Gain.vst3/" gives "Gain".
std::string bundleStem(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind(".vst3");
    // Only a suffix counts: dot + 5 equals the length just when ".vst3" ends the name, so
    // "a.vst3x" is left whole.
    if (dot != std::string::npos && dot + 5 == name.size())
        name.erase(dot);
    return name;
}
} // namespace

std::string modulePathForBundle(const std::string& bundlePath)
{
    if (!isDirectory(bundlePath))
        return bundlePath;
    std::string folder = bundlePath;
    // Trailing slashes go so the result has no doubled separator; "/p/Gain.vst3/" on x86_64
    // becomes "/p/Gain.vst3/Contents/x86_64-linux/Gain.so".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/Contents/" + kArchitectureFolder + "/" + bundleStem(bundlePath) + ".so";
}

void* openLibrary(const std::string& modulePath, std::string& error)
{
    // RTLD_LOCAL keeps the module's symbols (its own SDK copy) apart from ours.
    void* library = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        error = reason ? reason : ("cannot open " + modulePath);
    }
    return library;
}

void* findSymbol(void* library, const char* name)
{
    return library ? dlsym(library, name) : nullptr;
}

bool enterModule(void* library, std::string& error)
{
    using EntryFunction = bool (*)(void*);
    auto entry = reinterpret_cast<EntryFunction>(findSymbol(library, "ModuleEntry"));
    // The entry function receives the library handle itself.
    if (entry && !entry(library))
    {
        error = "ModuleEntry failed";
        return false;
    }
    return true;
}

bool exitModule(void* library)
{
    using ExitFunction = bool (*)();
    auto exitFunction = reinterpret_cast<ExitFunction>(findSymbol(library, "ModuleExit"));
    return !exitFunction || exitFunction();
}

void closeLibrary(void* library)
{
    if (library)
        dlclose(library);
}
} // namespace ModuleLoader
