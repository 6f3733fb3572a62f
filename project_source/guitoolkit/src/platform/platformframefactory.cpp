/*
 * Picks the platform frame for a requested type: offscreen everywhere, X11 embedding on Linux and
 * HWND on Windows. Any other type yields nullptr, and the config is passed on only for X11.
 */
#include "iplatformframe.h"

namespace VSTGUI
{

std::unique_ptr<IPlatformFrame> createPlatformFrame(CFrame* frame, const CRect& size, void* parent,
                                                    PlatformType type,
                                                    [[maybe_unused]] IPlatformFrameConfig* config)
{
    switch (type)
    {
    case PlatformType::kOffscreen:
        return createOffscreenFrame(frame, size);
#if defined(__linux__)
    case PlatformType::kX11EmbedWindowID:
        return createX11Frame(frame, size, parent, config);
#elif defined(_WIN32)
    case PlatformType::kHWND:
        return createWin32Frame(frame, size, parent);
#endif
    default:
        return nullptr;
    }
}

} // namespace VSTGUI
