/*
 * Momentary push button that is both a CControl and an IMultiBitmapControl, so its background is
 * read as a vertical film strip of frames heightOfOneImage tall. The pointer is handled through
 * press, move, release and cancel, and the keyboard through separate key-down and key-up handlers.
 */
#pragma once
#include "ccontrol.h"
#include "imultibitmapcontrol.h"

namespace VSTGUI
{

// A momentary button: max while pressed with the pointer inside, min after release.
class CKickButton : public CControl, public IMultiBitmapControl
{
  public:
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
    // Overload that takes the height of one film-strip frame as an argument, beside the background
    // bitmap.
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    int32_t onKeyUp(VstKeyCode& keyCode) override;
    // Overrides the pure virtual of IMultiBitmapControl, which is what lets CKickButton be
    // instantiated at all.
    void autoComputeHeightOfOneImage() override;

  protected:
    CPoint offset;
    float fEntryState{0.f};
};

} // namespace VSTGUI
