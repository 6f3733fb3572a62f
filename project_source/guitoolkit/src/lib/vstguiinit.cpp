/*
 * Reference-counted start and end of the library. Only the first init stores the instance handle
 * and acquires the Windows system objects. Only the matching last exit releases them.
 */
#include "vstgui/lib/vstguiinit.h"
#if defined(_WIN32)
#include "../platform/win/winsystem.h"
#endif

namespace VSTGUI
{
namespace
{
PlatformInstanceHandle gInstance = nullptr;
int32_t gInitCount = 0;
} // namespace

void init(PlatformInstanceHandle instance)
{
    // Nested calls only count; their handles are ignored.
    if (gInitCount++ > 0)
        return;
    gInstance = instance;
#if defined(_WIN32)
    Win::acquireSystemObjects();
#endif
}

void exit()
{
    // An unmatched exit at zero is ignored, so the count never goes negative.
    if (gInitCount == 0 || --gInitCount > 0)
        return;
    gInstance = nullptr;
#if defined(_WIN32)
    Win::releaseSystemObjects();
#endif
}

PlatformInstanceHandle getPlatformInstanceHandle()
{
    return gInstance;
}

} // namespace VSTGUI
