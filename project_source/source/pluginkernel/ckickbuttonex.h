#pragma once
// A momentary bitmap button that reports the press, the release or both (its trigger mode).
#include "vstgui/lib/controls/ckickbutton.h"

namespace VSTGUI
{

// Which edges of a press a momentary button reports to its listener.
enum TriggerMode : int32_t
{
    kTriggerOnPressAndRelease = 0, // layout name suffix "DU"
    kTriggerOnRelease = 1,         // suffix "U" or none
    kTriggerOnPress = 2            // suffix "D"
};

inline bool triggersOnPress(int32_t mode)
{
    return mode == kTriggerOnPressAndRelease || mode == kTriggerOnPress;
}

inline bool triggersOnRelease(int32_t mode)
{
    return mode == kTriggerOnPressAndRelease || mode == kTriggerOnRelease;
}

class CKickButtonEx : public CKickButton
{
  public:
    CKickButtonEx(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CPoint& offset = CPoint(0, 0));

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // A cancelled press ends like a release, so the plug-in side never keeps a pressed value.
    CMouseEventResult onMouseCancel() override;

    void setTriggerMode(int32_t mode) { triggerMode = mode; }
    int32_t getTriggerMode() const { return triggerMode; }

  private:
    int32_t triggerMode{kTriggerOnRelease};
};

} // namespace VSTGUI
