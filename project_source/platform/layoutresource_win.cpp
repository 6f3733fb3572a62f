/*
 * Looks up the editor layout among the module's own Win32 resources. thisModule finds the module
 * that contains this code, and findResource looks up a "DATA" resource by name under US English,
 * then loads and locks it and returns its bytes as a view. Both public functions go through
 * findResource, so they fail the same way, with an empty view.
 */
#include "layoutresource.h"

#include <windows.h>

#include <string>

namespace Platform
{
namespace
{
// The module that holds this code, not the host's executable.
HMODULE thisModule() noexcept
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

// Empty when the module, the resource or its locked data cannot be had, or when the resource has
// zero size.
std::string_view findResource(const char* name) noexcept
{
    HMODULE module = thisModule();
    if (!module)
        return {};
    // Resource names are looked up without regard to case.
    HRSRC info = FindResourceExA(module, "DATA", name, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (!info)
        return {};
    HGLOBAL handle = LoadResource(module, info);
    const DWORD size = SizeofResource(module, info);
    const void* data = handle ? LockResource(handle) : nullptr;
    if (!data || size == 0)
        return {};
    return {static_cast<const char*>(data), size};
}
} // namespace

std::string_view pluginGuiLayoutResource() noexcept
{
    return findResource("PLUGINGUI.UIDESC");
}

std::string_view layoutResource(std::string_view name) noexcept
{
    // Names of 256 characters or more are refused before they are copied into the zero-terminated
    // string that the Win32 lookup needs.
    if (name.size() >= 256)
        return {};
    const std::string zeroTerminated(name);
    return findResource(zeroTerminated.c_str());
}
} // namespace Platform
