#include "vstgui/lib/vstguiinit.h"

namespace VSTGUI
{
namespace
{
PlatformInstanceHandle gInstance = nullptr;
int32_t gInitCount = 0;
} // namespace

void init(PlatformInstanceHandle instance)
{
    if (gInitCount++ == 0)
        gInstance = instance;
}

void exit()
{
    if (gInitCount > 0 && --gInitCount == 0)
        gInstance = nullptr;
}

PlatformInstanceHandle getPlatformInstanceHandle()
{
    return gInstance;
}

} // namespace VSTGUI
