#pragma once
// The module's load and unload entry points. The program supplies the two hooks; the entry points
// keep a load counter so the hooks run once per load however often a host calls them.

// Defined by the program: run on the first load call and on the unload call that ends the last load.
bool InitModule();
bool DeinitModule();

extern "C"
{
    // [main thread] Windows-style load/unload (also exported on Linux for hosts that call them).
    bool InitDll();
    bool ExitDll();
#if !defined(_WIN32)
    // [main thread] What Linux hosts call right after loading and right before unloading the module.
    bool ModuleEntry(void* sharedLibraryHandle);
    bool ModuleExit();
#endif
}
