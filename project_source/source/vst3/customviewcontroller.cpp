/*
 * Forwards each call to the attached view. setTarget, on the main thread, swaps the view and then
 * waits until no push from processing can still be using the old one.
 */
#include "customviewcontroller.h"

#include "threadcheck.h"

#include <thread>

namespace Steinberg::Vst::Ostra
{
void CustomViewController::setTarget(ICustomView* view)
{
    ThreadCheck::expectNotProcessing("CustomViewController::setTarget");
    // exchange hands back the old view, so attaching the same view again returns at once without
    // waiting.
    ICustomView* previous = target.exchange(view);
    if (previous == view)
        return;
    // A push that read the previous view finishes with it first; pushes are short and never block.
    while (pushing.load() != 0)
        std::this_thread::yield();
}

void CustomViewController::refreshView()
{
    ThreadCheck::expectNotProcessing("ICustomView::refreshView");
    // A relaxed load is enough here, because target is written only on this same main thread.
    if (ICustomView* view = target.load(std::memory_order_relaxed))
        view->refreshView();
}

void CustomViewController::pushValue(double value)
{
    ThreadCheck::expectProcessing("ICustomView::pushValue");
    pushing.fetch_add(1);
    if (ICustomView* view = target.load())
        view->pushValue(value);
    pushing.fetch_sub(1, std::memory_order_release);
}

void CustomViewController::receiveMessage(const ViewMessage* message)
{
    ThreadCheck::expectNotProcessing("ICustomView::receiveMessage");
    if (ICustomView* view = target.load(std::memory_order_relaxed))
        view->receiveMessage(message);
}
} // namespace Steinberg::Vst::Ostra
