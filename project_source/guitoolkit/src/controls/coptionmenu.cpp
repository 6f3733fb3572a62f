/*
 * Drop-down choice control whose value is the index of the selected entry among its owned menu
 * items, with the range kept at 0 to the entry count minus one. popup places a MenuOverlay over
 * the control as the frame's modal view, and the overlay reports back through popupClosed, which
 * tears it down and applies the choice. The wheel and the arrow keys step the selection directly,
 * skipping separators and disabled entries. Only one overlay exists at a time, and the destructor
 * and removed make sure an open overlay is detached.
 */
#include "vstgui/lib/controls/coptionmenu.h"
#include "menuoverlay.h"
#include "vstgui/lib/cframe.h"
#include <cmath>

namespace VSTGUI
{

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* bgWhenClick, int32_t style)
    : CParamDisplay(size, background, style), bgWhenClick(bgWhenClick)
{
    setListener(listener);
    this->tag = tag;
    if (bgWhenClick)
        bgWhenClick->remember();
    setWantsFocus(true);
    // A maximum of 0 matches the empty list, and updateRange widens it as entries arrive.
    setMin(0);
    setMax(0);
}

COptionMenu::~COptionMenu()
{
    if (overlay)
        overlay->detachMenu();
    if (bgWhenClick)
        bgWhenClick->forget();
}

void COptionMenu::updateRange()
{
    // Three entries give a range of 0 to 2.
    setMax(items.empty() ? 0.f : static_cast<float>(items.size() - 1));
}

CMenuItem* COptionMenu::addEntry(UTF8StringPtr title, int32_t index, int32_t itemFlags)
{
    return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    // An out-of-range index, such as -1, appends the entry.
    if (index < 0 || index >= getNbEntries())
        items.push_back(owned(item));
    else
        items.insert(items.begin() + index, owned(item));
    updateRange();
    setDirty();
    return item;
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    items.erase(items.begin() + index);
    updateRange();
    // Keeps the selection inside the shrunken range: removing the last of three entries while it
    // is selected moves the value from 2 to 1.
    if (value > getMax())
        value = getMax();
    setDirty();
    return true;
}

bool COptionMenu::removeAllEntry()
{
    items.clear();
    updateRange();
    value = 0.f;
    setDirty();
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return items[static_cast<size_t>(index)].get();
}

int32_t COptionMenu::getCurrentIndex() const
{
    return static_cast<int32_t>(value);
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (!countSeparator)
    {
        // Index among the non-separator entries.
        int32_t n = -1;
        // With entries A, separator, B and index 1, n reaches 1 at B, so index becomes 2. If there
        // are too few non-separator entries, index is kept as given and checked against the full
        // count below.
        for (int32_t i = 0; i < getNbEntries(); ++i)
            if (!items[static_cast<size_t>(i)]->isSeparator() && ++n == index)
            {
                index = i;
                break;
            }
    }
    if (index < 0 || index >= getNbEntries())
        return false;
    setValue(static_cast<float>(index));
    invalid();
    return true;
}

bool COptionMenu::checkEntry(int32_t index, bool state)
{
    CMenuItem* item = getEntry(index);
    if (!item || item->isSeparator())
        return false;
    item->setChecked(state);
    return true;
}

void COptionMenu::setValue(float val)
{
    // Indices outside the entries are ignored, so the shown entry always exists.
    if (std::isnan(val) || val < 0.f || static_cast<int32_t>(val) >= getNbEntries())
        return;
    // Truncates fractional values, so 2.7 selects entry 2.
    CParamDisplay::setValue(static_cast<float>(static_cast<int32_t>(val)));
}

std::string COptionMenu::getDisplayText() const
{
    if (CMenuItem* item = getCurrent())
        return item->getTitle();
    return {};
}

void COptionMenu::draw(CDrawContext* context)
{
    if (overlay && bgWhenClick)
    {
        bgWhenClick->draw(context, getViewSize());
        drawPlatformText(context, getDisplayText(), getViewSize());
        setDirty(false);
        return;
    }
    CParamDisplay::draw(context);
}

bool COptionMenu::popup()
{
    CFrame* frame = getFrame();
    if (!frame || overlay || items.empty())
        return false;
    // Converts the control's corners to frame coordinates and then into the frame's local space,
    // so the overlay knows where the control sits and how large the whole frame is.
    CPoint tl = getViewSize().getTopLeft(), br = getViewSize().getBottomRight();
    localToFrame(tl);
    localToFrame(br);
    frame->frameToLocal(tl);
    frame->frameToLocal(br);
    CPoint fs(frame->getViewSize().getWidth(), frame->getViewSize().getHeight());
    frame->frameToLocal(fs);
    overlay = new MenuOverlay(this, CRect(tl.x, tl.y, br.x, br.y), CRect(0, 0, fs.x, fs.y));
    frame->setModalView(overlay);
    invalid();
    return true;
}

void COptionMenu::popupClosed(int32_t chosenIndex)
{
    // Holds a reference so the menu stays alive through the listener calls below.
    SharedPointer<COptionMenu> keep(this);
    MenuOverlay* o = overlay;
    // Cleared before detaching, so a nested call sees no open popup.
    overlay = nullptr;
    if (o)
    {
        o->detachMenu();
        if (CFrame* frame = o->getFrame())
            if (frame->getModalView() == o)
                frame->setModalView(nullptr);
    }
    // Recorded even for -1 or a rejected entry; only a valid, enabled, non-separator choice
    // changes the value and notifies the listener.
    lastResult = chosenIndex;
    invalid();
    CMenuItem* item = getEntry(chosenIndex);
    if (!item || item->isSeparator() || !item->isEnabled())
        return;
    beginEdit();
    setValue(static_cast<float>(chosenIndex));
    valueChanged();
    endEdit();
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & (kLButton | kRButton | kApple)))
        return kMouseEventNotHandled;
    popup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::stepSelection(int32_t step)
{
    // Walks in the step direction without wrapping; if no selectable entry remains before the end,
    // nothing changes.
    for (int32_t i = getCurrentIndex() + step; i >= 0 && i < getNbEntries(); i += step)
    {
        CMenuItem* item = getEntry(i);
        if (item->isSeparator() || !item->isEnabled())
            continue;
        beginEdit();
        setValue(static_cast<float>(i));
        valueChanged();
        endEdit();
        invalid();
        return;
    }
}

bool COptionMenu::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState&)
{
    if (!getMouseEnabled() || distance == 0.f)
        return false;
    // A positive wheel distance moves to the previous entry.
    stepSelection(distance > 0 ? -1 : 1);
    return true;
}

int32_t COptionMenu::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.modifier != 0)
        return -1;
    switch (keyCode.virt)
    {
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_SPACE:
        popup();
        return 1;
    case VKEY_UP:
        stepSelection(-1);
        return 1;
    case VKEY_DOWN:
        stepSelection(1);
        return 1;
    default:
        return -1;
    }
}

bool COptionMenu::removed(CView* parent)
{
    // Closing with -1 detaches the overlay without changing the value, so the overlay does not
    // outlive the control in the view tree.
    if (overlay)
        popupClosed(-1);
    return CParamDisplay::removed(parent);
}

} // namespace VSTGUI
