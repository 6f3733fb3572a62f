#pragma once
// The few operating-system calls needed to load a VST 3 module, one implementation per platform
// (moduleloader_posix.cpp: dlopen + ModuleEntry; moduleloader_win.cpp: LoadLibrary + InitDll).

#include <string>

namespace ModuleLoader
{
// The module file inside a bundle folder; a path that is not a folder is taken as the module file.
std::string modulePathForBundle(const std::string& bundlePath);
// Opens the library; null with a reason in error on failure.
void* openLibrary(const std::string& modulePath, std::string& error);
void* findSymbol(void* library, const char* name);
// Runs the module's load entry point (a module without one is accepted, as hosts do).
bool enterModule(void* library, std::string& error);
// Runs the module's unload entry point.
bool exitModule(void* library);
void closeLibrary(void* library);
} // namespace ModuleLoader
