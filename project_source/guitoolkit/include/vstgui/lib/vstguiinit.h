#pragma once
#include "vstguibase.h"

namespace VSTGUI
{

using PlatformInstanceHandle = void*;

// [main thread] once per module before the first frame (nested calls are counted).
void init(PlatformInstanceHandle instance);
// [main thread] after the last frame is gone.
void exit();
PlatformInstanceHandle getPlatformInstanceHandle();

} // namespace VSTGUI
