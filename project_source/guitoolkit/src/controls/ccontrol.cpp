/*
 * Holds the value, range, tag and listeners all controls share. Value changes go out through
 * valueChanged to the main listener and then to the registered sub-listeners. Edit gestures are
 * bracketed by beginEdit and endEdit, which nest by a counter and also report the tag to the
 * frame's editor. oldValue keeps the last drawn value, so isDirty can see a value change.
 */
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

int32_t CControl::kZoomModifier = VSTGUI::kZoomModifier;
int32_t CControl::kDefaultValueModifier = VSTGUI::kDefaultValueModifier;

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag)
{
    setBackground(background);
    setWantsFocus(true);
}

CControl::~CControl() = default;

void CControl::setValue(float val)
{
    // NaN would defeat every comparison below; it reads as the minimum.
    if (std::isnan(val))
        val = vmin;
    value = val;
}

float CControl::getValueNormalized() const
{
    const float range = getRange();
    // A zero range would divide by zero. For example, vmin 0, range 10 and value 2.5 give 0.25.
    if (range == 0.f)
        return 0.f;
    return (value - vmin) / range;
}

void CControl::setValueNormalized(float val)
{
    // NaN becomes 0 and the result is clamped, so 1.4 sets vmax. Over 0…10, 0.25 sets 2.5.
    if (std::isnan(val))
        val = 0.f;
    val = std::clamp(val, 0.f, 1.f);
    setValue(vmin + val * getRange());
}

void CControl::setTag(int32_t val)
{
    // Bracketing the change lets the listener drop the old tag and pick up the new one.
    if (listener)
        listener->controlTagWillChange(this);
    tag = val;
    if (listener)
        listener->controlTagDidChange(this);
}

void CControl::registerControlListener(IControlListener* l)
{
    // Null and duplicate listeners are ignored.
    if (l && std::find(subListeners.begin(), subListeners.end(), l) == subListeners.end())
        subListeners.push_back(l);
}

void CControl::unregisterControlListener(IControlListener* l)
{
    subListeners.erase(std::remove(subListeners.begin(), subListeners.end(), l), subListeners.end());
}

void CControl::valueChanged()
{
    // Holds a reference and loops over a copy, so a listener may unregister or release the control
    // during the call.
    SharedPointer<CControl> keep(this);
    if (listener)
        listener->valueChanged(this);
    auto copy = subListeners;
    for (auto* l : copy)
        l->valueChanged(this);
}

void CControl::beginEdit()
{
    SharedPointer<CControl> keep(this);
    // Nested calls only count. Just the outermost call notifies: the listeners first, then the
    // editor with the tag.
    if (editing++ > 0)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    auto copy = subListeners;
    for (auto* l : copy)
        l->controlBeginEdit(this);
    if (auto* frame = getFrame())
        if (auto* editor = frame->getEditor())
            editor->beginEdit(tag);
}

void CControl::endEdit()
{
    SharedPointer<CControl> keep(this);
    // Unbalanced calls (a release without a press) are ignored.
    if (editing == 0 || --editing > 0)
        return;
    // This is the reverse of beginEdit: the editor hears of the end before the listeners do.
    if (auto* frame = getFrame())
        if (auto* editor = frame->getEditor())
            editor->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
    auto copy = subListeners;
    for (auto* l : copy)
        l->controlEndEdit(this);
}

bool CControl::bounceValue()
{
    // Taking min and max makes this work when vmin is above vmax. Returns whether it clamped.
    const float lo = std::min(vmin, vmax), hi = std::max(vmin, vmax);
    if (value > hi)
    {
        value = hi;
        return true;
    }
    if (value < lo)
    {
        value = lo;
        return true;
    }
    return false;
}

bool CControl::checkDefaultValue(CButtonState button)
{
    // Needs a lone left button with exactly the default-value modifier. It returns true even when
    // the value is already the default, so the click counts as consumed.
    if (button.isOnlyLeftButton() &&
        button.getModifierState() == static_cast<uint32_t>(kDefaultValueModifier))
    {
        const float defValue = getDefaultValue();
        if (defValue != getValue())
        {
            beginEdit();
            setValue(defValue);
            valueChanged();
            endEdit();
            setDirty();
        }
        return true;
    }
    return false;
}

// The old value is the value last drawn; a control whose value moved since is dirty.
bool CControl::isDirty() const
{
    return CView::isDirty() || value != oldValue;
}

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    // Setting dirty stores an old value that differs from value (−1, or 0 when value is −1).
    // isDirty then stays true until setDirty(false).
    if (state)
        oldValue = value != -1.f ? -1.f : 0.f;
    else
        oldValue = value;
}

} // namespace VSTGUI
