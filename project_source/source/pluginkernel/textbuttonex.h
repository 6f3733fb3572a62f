#pragma once
// A momentary text button with a trigger mode that stays lit while it is held anywhere.
#include "triggermode.h"
#include "vstgui/lib/controls/ctextbutton.h"

namespace VSTGUI
{

class TextButtonEx : public CTextButton, public TriggerModeSetting
{
  public:
    TextButtonEx(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr title,
                 Style style = kKickStyle);

    // [main thread] drawn "on" for any value above one half, not only at the maximum.
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // A cancelled press ends like a release, so the button never stays lit.
    CMouseEventResult onMouseCancel() override;
};

} // namespace VSTGUI
