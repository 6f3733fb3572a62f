/*
 * Collects the scope's knobs and its link switch as the description creates them, then, while
 * linked, copies a moved knob's position to every other collected knob. Each follower is reported
 * to the editor as its own begin, change and end edit before the moved knob is passed on. Every
 * other call goes straight to the owning editor.
 */
#include "knoblinkcontroller.h"

#include "plugingui.h"

#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextbutton.h"

#include <algorithm>

namespace VSTGUI
{
bool KnobLinkController::isKnob(const CControl* control) const
{
    return std::find(knobs.begin(), knobs.end(), control) != knobs.end();
}

CView* KnobLinkController::createView(const UIAttributes& attributes, const IUIDescription* description)
{
    return owner.createView(attributes, description);
}

CView* KnobLinkController::verifyView(CView* view, const UIAttributes&, const IUIDescription*)
{
    if (auto* button = dynamic_cast<CTextButton*>(view))
    {
        linkSwitch = button;
        // The link state starts from the switch's value when it is created, and any nonzero
        // normalized value counts as on. If the scope holds several text buttons, the last one
        // verified becomes the switch.
        linked = button->getValueNormalized() != 0.0f;
    }
    else if (auto* knob = dynamic_cast<CAnimKnob*>(view))
    {
        knobs.push_back(knob);
    }
    return view;
}

void KnobLinkController::controlBeginEdit(CControl* control)
{
    owner.controlBeginEdit(control);
}

void KnobLinkController::controlEndEdit(CControl* control)
{
    owner.controlEndEdit(control);
}

// The editor only binds controls that listen to it; borrow the listener for the call.
void KnobLinkController::controlTagWillChange(CControl* control)
{
    control->setListener(&owner);
    owner.controlTagWillChange(control);
    control->setListener(this);
}

void KnobLinkController::controlTagDidChange(CControl* control)
{
    control->setListener(&owner);
    owner.controlTagDidChange(control);
    control->setListener(this);
}

void KnobLinkController::valueChanged(CControl* control)
{
    if (control == linkSwitch)
    {
        linked = control->getValueNormalized() != 0.0f;
        owner.valueChanged(control);
        return;
    }
    // An unlinked change, or a change from a control that is not one of the collected knobs,
    // reaches the editor unchanged.
    if (!linked || !isKnob(control))
    {
        owner.valueChanged(control);
        return;
    }
    const float position = control->getValueNormalized();
    // The loop walks a copy, so it covers the knobs as they stood when this change began.
    const std::vector<CControl*> followers = knobs;
    for (CControl* knob : followers)
    {
        if (knob == control)
            continue;
        knob->setValueNormalized(position);
        // Each follower's change is a complete edit of its own parameter for the host.
        owner.controlBeginEdit(knob);
        owner.valueChanged(knob);
        owner.controlEndEdit(knob);
        knob->invalid();
    }
    // The moved knob is reported last, after every follower already holds its position. Its own
    // begin and end edit come from its gesture through controlBeginEdit and controlEndEdit.
    owner.valueChanged(control);
}
} // namespace VSTGUI
