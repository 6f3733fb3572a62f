#include "moduleentry.h"

#include "pluginterfaces/base/fplatform.h"

#include <mutex>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace
{

// Hosts load and unload from one thread, but nothing forbids two host threads from doing it.
std::mutex loadMutex;
int loadCount = 0;

} // namespace

extern "C"
{

    SMTG_EXPORT_SYMBOL bool InitDll()
    {
        std::lock_guard<std::mutex> lock(loadMutex);
        if (++loadCount == 1)
            return InitModule();
        return true;
    }

    SMTG_EXPORT_SYMBOL bool ExitDll()
    {
        std::lock_guard<std::mutex> lock(loadMutex);
        if (loadCount <= 0)
        {
            // An unload without a load: refuse it and keep the counter at zero, so a later load still
            // runs the init hook.
            loadCount = 0;
            return false;
        }
        if (--loadCount == 0)
            return DeinitModule();
        return true;
    }

#if !defined(_WIN32)
    SMTG_EXPORT_SYMBOL bool ModuleEntry(void*)
    {
        return InitDll();
    }

    SMTG_EXPORT_SYMBOL bool ModuleExit()
    {
        return ExitDll();
    }
#endif

} // extern "C"

#if defined(_WIN32)
// The module finds its own file by name, so the instance handle is not kept.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
#endif
