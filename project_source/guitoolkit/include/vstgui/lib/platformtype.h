#pragma once
#include "vstguibase.h"

namespace VSTGUI
{

enum class PlatformType : int32_t
{
    kHWND,
    kWindowRef,
    kNSView,
    kUIView,
    kHWNDTopLevel,
    kX11EmbedWindowID,
    // No window: the frame draws into an image (tests, screenshots).
    kOffscreen,
#if defined(_WIN32)
    kDefaultNative = kHWND
#else
    kDefaultNative = kX11EmbedWindowID
#endif
};

// Extra, platform-specific settings for CFrame::open.
struct IPlatformFrameConfig
{
    virtual ~IPlatformFrameConfig() = default;
};

} // namespace VSTGUI
