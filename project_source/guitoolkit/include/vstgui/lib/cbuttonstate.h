/*
 * Holds mouse buttons, modifier keys and click kind as bit flags in one 32-bit word. CButtonState
 * wraps that word and splits it by masking into a buttons part and a modifiers part. The enums
 * after it name the result codes, wheel axes and cursor shapes that mouse handling passes between
 * the frame and its views.
 */
#pragma once
#include "vstguibase.h"

namespace VSTGUI
{

enum CButton : uint32_t
{
    // Flags start at bit 1, so bit 0 is never set and a state of 0 means no button and no
    // modifier.
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    // The double-click and inverted-wheel flags are in neither the button mask nor the modifier
    // mask, so only isDoubleClick, the raw state or operator& sees them.
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11
};

// Fine adjustment while dragging, and reset-to-default on click.
constexpr uint32_t kZoomModifier = kShift;
constexpr uint32_t kDefaultValueModifier = kControl;

class CButtonState
{
  public:
    // Implicit, so a raw word such as kLButton | kShift converts to a state wherever one is
    // expected.
    constexpr CButtonState(uint32_t state = 0) : state(state) {}
    uint32_t getButtonState() const { return state & (kLButton | kMButton | kRButton | kButton4 | kButton5); }
    uint32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
    bool isLeftButton() const { return (getButtonState() & kLButton) != 0; }
    bool isRightButton() const { return (getButtonState() & kRButton) != 0; }
    bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    // Exactly the left button among the buttons (modifiers are free).
    bool isOnlyLeftButton() const { return getButtonState() == kLButton; }
    uint32_t operator()() const { return state; }
    uint32_t getState() const { return state; }
    // Compares the whole word, so the same button with another modifier or the double-click flag
    // counts as unequal.
    bool operator==(const CButtonState& o) const { return state == o.state; }
    bool operator!=(const CButtonState& o) const { return state != o.state; }
    uint32_t operator&(uint32_t mask) const { return state & mask; }
    // Lets signed int masks be used without a cast; the bits are taken as they are, so -1 keeps
    // every flag.
    uint32_t operator&(int32_t mask) const { return state & static_cast<uint32_t>(mask); }
    CButtonState& operator|=(uint32_t mask)
    {
        state |= mask;
        return *this;
    }

  private:
    uint32_t state;
};

enum CMouseEventResult
{
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
    kMouseMoveEventHandledButDontNeedMoreEvents
};

enum CMouseWheelAxis
{
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY
};

enum CCursorType
{
    kCursorDefault = 0,
    kCursorWait,
    kCursorHSize,
    kCursorVSize,
    kCursorSizeAll,
    kCursorNESWSize,
    kCursorNWSESize,
    kCursorCopy,
    kCursorNotAllowed,
    kCursorHand
};

} // namespace VSTGUI
