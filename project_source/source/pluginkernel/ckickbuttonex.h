#pragma once
// A momentary bitmap button that reports the press, the release or both (its trigger mode).
#include "triggermode.h"
#include "vstgui/lib/controls/ckickbutton.h"

namespace VSTGUI
{

class CKickButtonEx : public CKickButton, public TriggerModeSetting
{
  public:
    CKickButtonEx(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CPoint& offset = CPoint(0, 0));

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // A cancelled press ends like a release, so the plug-in side never keeps a pressed value.
    CMouseEventResult onMouseCancel() override;
};

} // namespace VSTGUI
