#include "customviewcontroller.h"

#include "threadcheck.h"

namespace Steinberg::Vst::Ostra
{
void CustomViewController::refreshView()
{
    ThreadCheck::expectNotProcessing("ICustomView::refreshView");
    if (target)
        target->refreshView();
}

void CustomViewController::pushValue(double value)
{
    ThreadCheck::expectProcessing("ICustomView::pushValue");
    if (target)
        target->pushValue(value);
}

void CustomViewController::receiveMessage(const ViewMessage* message)
{
    ThreadCheck::expectNotProcessing("ICustomView::receiveMessage");
    if (target)
        target->receiveMessage(message);
}
} // namespace Steinberg::Vst::Ostra
