#pragma once
// The editor's display scale: the host's content scale factor when the host gives one, otherwise
// the scale of the display the editor's window is on. It multiplies with the GUI's own zoom (the
// "Scale GUI" entry): the GUI lays out and reports its size at its zoom, and the window, the
// drawing and the mouse work at that size times the display scale.

#include "pluginterfaces/gui/iplugview.h"

namespace VSTGUI
{
class CFrame;
}

namespace Steinberg::Vst::Ostra
{

class EditorContentScale
{
  public:
    // False (and nothing changes) for a factor no display has: not a number, ≤ 0.25 or > 8.
    bool setHostFactor(double factor);
    // The window's display scale; it counts only while the host has given no factor.
    void setDisplayFactor(double factor);
    double factor() const { return hostGaveFactor ? hostFactor : displayFactor; }

    // The GUI's size at its own zoom, as it last reported it.
    void setGuiSize(double width, double height);
    // The window's size: the GUI's size times the factor, rounded up so that nothing drawn is cut;
    // at a factor of 1 the GUI's size truncated, as the host has always been told.
    ViewRect windowRect() const;
    // Sizes and zooms the frame for the factor on top of the GUI's zoom.
    void applyTo(VSTGUI::CFrame& frame, double guiZoom) const;

  private:
    double hostFactor = 1.0;
    double displayFactor = 1.0;
    bool hostGaveFactor = false;
    double guiWidth = 0.0;
    double guiHeight = 0.0;
};

} // namespace Steinberg::Vst::Ostra
