#include "editorcontentscale.h"

#include "vstgui/lib/cframe.h"

#include <cmath>

namespace Steinberg::Vst::Ostra
{
namespace
{
bool isDisplayFactor(double factor)
{
    return factor > 0.25 && factor <= 8.0; // also false for NaN
}

// A window extent from a double, kept within the 32-bit rectangle.
int32 windowExtent(double value, bool roundUp)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    // A product such as 741 × 1.5 may land a hair above a whole number.
    return static_cast<int32>(roundUp ? std::ceil(value - 1e-6) : value);
}
} // namespace

bool EditorContentScale::setHostFactor(double factor)
{
    if (!isDisplayFactor(factor))
        return false;
    hostFactor = factor;
    hostGaveFactor = true;
    return true;
}

void EditorContentScale::setDisplayFactor(double factor)
{
    if (isDisplayFactor(factor))
        displayFactor = factor;
}

void EditorContentScale::setGuiSize(double width, double height)
{
    guiWidth = width;
    guiHeight = height;
}

ViewRect EditorContentScale::windowRect() const
{
    const double f = factor();
    const bool scaled = f != 1.0;
    return ViewRect(0, 0, windowExtent(guiWidth * f, scaled), windowExtent(guiHeight * f, scaled));
}

void EditorContentScale::applyTo(VSTGUI::CFrame& frame, double guiZoom) const
{
    const double f = factor();
    frame.setSize(guiWidth * f, guiHeight * f);
    frame.setZoom(guiZoom * f);
    frame.invalid();
}

} // namespace Steinberg::Vst::Ostra
