/*
 * Answers a plug-in view's resize requests by checking the size, resizing the host window through
 * its callback and then calling the view's onSize. On Linux it also hands out the host run loop
 * through queryInterface.
 */
#include "hostplugframe.h"
#if SMTG_OS_LINUX
#include "vstgui/lib/platform/x11hostrunloop.h"
#endif

#include <cstring>

using namespace Steinberg;

namespace
{
bool sameIID(const TUID a, const TUID b)
{
    return std::memcmp(a, b, sizeof(TUID)) == 0;
}
// Anything larger is no window a screen shows.
constexpr int32 kMaxSide = 16384;
} // namespace

HostPlugFrame::HostPlugFrame(VSTGUI::X11::HostRunLoop* runLoop, ResizeWindow resizeWindow)
    : runLoop(runLoop), resizeWindow(std::move(resizeWindow))
{
}

tresult PLUGIN_API HostPlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kInvalidArgument;
    const int32 width = newSize->getWidth(), height = newSize->getHeight();
    // Rejects empty, negative or oversized rectangles before any state changes: 0 x 300 and 20000
    // x 100 both return kInvalidArgument.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return kInvalidArgument;
    // A view that asks again from inside onSize gets its answer from the outer call.
    if (inResize)
        return kResultFalse;
    inResize = true;
    ++resizes;
    size = ViewRect(0, 0, width, height);
    if (resizeWindow)
        resizeWindow(width, height);
    // onSize gets a copy, so whatever the view writes into it leaves the recorded lastSize
    // untouched.
    ViewRect answer = size;
    view->onSize(&answer);
    inResize = false;
    return kResultOk;
}

tresult PLUGIN_API HostPlugFrame::queryInterface(const TUID iid, void** obj)
{
    // A null out pointer is refused before anything is written.
    if (!obj)
        return kInvalidArgument;
    if (sameIID(iid, IPlugFrame_iid) || sameIID(iid, FUnknown_iid))
    {
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
#if SMTG_OS_LINUX
    if (runLoop && sameIID(iid, Linux::IRunLoop_iid))
    {
        *obj = static_cast<Linux::IRunLoop*>(runLoop);
        return kResultOk;
    }
#endif
    *obj = nullptr;
    return kNoInterface;
}
