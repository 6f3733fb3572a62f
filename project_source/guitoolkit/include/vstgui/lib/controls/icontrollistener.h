#pragma once
#include "../cbuttonstate.h"
#include "../vstguibase.h"

namespace VSTGUI
{

class CControl;

// Receives the user's changes of a control.
class IControlListener
{
  public:
    virtual ~IControlListener() = default;
    // [main thread] the user changed the control's value.
    virtual void valueChanged(CControl* control) = 0;
    // [main thread] a click with modifiers; return non-zero to consume it.
    virtual int32_t controlModifierClicked(CControl* /*control*/, CButtonState /*button*/) { return 0; }
    // [main thread] a user edit of the control starts / ends.
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
    // [main thread] around a change of the control's tag.
    virtual void controlTagWillChange(CControl* /*control*/) {}
    virtual void controlTagDidChange(CControl* /*control*/) {}
};

} // namespace VSTGUI
