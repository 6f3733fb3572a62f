/*
 * Holds the steps every platform host shares for one plug-in view. create checks the view and its
 * platform type, openingSize picks the first window size, and attach and detach put the view into
 * and out of the host window. adoptAttachedSize then catches up on a size the view reports without
 * having requested it. attach and detach take frameSet so that a frame given with setFrame is
 * cleared again when the view leaves the window or never enters it.
 */
#include "editorviewsetup.h"

using namespace Steinberg;

namespace
{
// Before attaching, a view may not know its size yet.
constexpr int kFallbackWidth = 400;
constexpr int kFallbackHeight = 300;

// A size counts only when both sides are positive. A zero or inverted rect leads to the fallback.
bool hasArea(const ViewRect& size)
{
    return size.getWidth() > 0 && size.getHeight() > 0;
}
} // namespace

namespace EditorViewSetup
{

IPtr<IPlugView> create(Vst::IEditController* controller, FIDString platformType, std::string& error)
{
    if (!controller)
    {
        error = "no controller";
        return nullptr;
    }
    // owned adopts the reference that createView returns, so the view is released when the last
    // IPtr to it goes.
    IPtr<IPlugView> view = owned(controller->createView(Vst::ViewType::kEditor));
    if (!view)
    {
        error = "the controller offers no \"editor\" view";
        return nullptr;
    }
    if (view->isPlatformTypeSupported(platformType) != kResultTrue)
    {
        error = std::string("the view does not accept \"") + platformType + "\" windows";
        return nullptr;
    }
    return view;
}

ViewRect openingSize(IPlugView* view)
{
    ViewRect size;
    if (view->getSize(&size) == kResultOk && hasArea(size))
        return size;
    // 400 x 300, used when getSize fails or reports no area.
    return ViewRect(0, 0, kFallbackWidth, kFallbackHeight);
}

bool attach(IPlugView* view, void* parent, FIDString platformType, bool frameSet, std::string& error)
{
    if (view->attached(parent, platformType) == kResultOk)
        return true;
    error = "the view refused to attach to the window";
    if (frameSet)
        view->setFrame(nullptr);
    return false;
}

void detach(IPlugView* view, bool frameSet)
{
    view->removed();
    if (frameSet)
        view->setFrame(nullptr);
}

void adoptAttachedSize(IPlugView* view, const HostPlugFrame& frame,
                       const HostPlugFrame::ResizeWindow& resizeWindow)
{
    ViewRect size;
    // Acts only when no resize request came through the frame, for example when no frame was set.
    // A view that did ask has already sized the window.
    if (frame.resizeCount() == 0 && view->getSize(&size) == kResultOk && hasArea(size))
    {
        resizeWindow(size.getWidth(), size.getHeight());
        view->onSize(&size);
    }
}

} // namespace EditorViewSetup
