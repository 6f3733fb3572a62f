#include "customviewcontroller.h"

namespace Steinberg::Vst::Ostra
{
void CustomViewController::refreshView()
{
    if (target)
        target->refreshView();
}

void CustomViewController::pushValue(double value)
{
    if (target)
        target->pushValue(value);
}

void CustomViewController::receiveMessage(const ViewMessage* message)
{
    if (target)
        target->receiveMessage(message);
}
} // namespace Steinberg::Vst::Ostra
