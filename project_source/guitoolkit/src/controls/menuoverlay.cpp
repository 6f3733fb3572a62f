/*
 * Shows a COptionMenu's entries as a pop-up list in the frame. Entries are laid out in columns of
 * at most the menu's items per column, placed under the menu's rectangle and moved to stay inside
 * the frame. The mouse and the Up and Down keys move the highlight over selectable entries only. A
 * click on one, or Return, Enter or Space, hands its index to the menu's popupClosed. Escape, a
 * click outside or removal from the frame hands over -1. Every path ends in choose, which clears
 * the menu pointer first, so the menu hears at most one result.
 */
#include "menuoverlay.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

MenuOverlay::MenuOverlay(COptionMenu* menu, const CRect& anchor, const CRect& bounds)
    : CView(CRect()), menu(menu), count(menu->getNbEntries()), highlighted(menu->getCurrentIndex())
{
    // Without a per-column limit, all entries go in one column; the value is at least 1 so the
    // divisions below never divide by zero. Example: 10 entries at 4 per column give columns = (10
    // + 3) / 4 = 3 and rows = 4.
    perColumn = menu->getNbItemsPerColumn() > 0 ? menu->getNbItemsPerColumn() : std::max<int32_t>(count, 1);
    const int32_t columns = (count + perColumn - 1) / perColumn;
    const int32_t rows = std::min(count, perColumn);
    // Wide enough for the longest title at about 7 pixels per character.
    size_t longest = 0;
    for (int32_t i = 0; i < count; ++i)
        longest = std::max(longest, menu->getEntry(i)->getTitle().size());
    // Example: a longest title of 10 characters asks for 24 + 70 = 94 pixels; a wider anchor wins.
    columnWidth = std::max(anchor.getWidth(), 24. + 7. * static_cast<CCoord>(longest));
    // The 2 extra pixels are a 1-pixel margin above and below the rows, matching the +1 in
    // entryRect.
    CRect r(anchor.left, anchor.bottom, anchor.left + columnWidth * std::max(columns, 1),
            anchor.bottom + kEntryHeight * rows + 2);
    // Keep the list inside the frame: open upwards or shift left when needed.
    if (r.bottom > bounds.bottom && anchor.top - r.getHeight() >= bounds.top)
        r.offset(0, anchor.top - r.getHeight() - r.top);
    if (r.right > bounds.right)
        r.offset(std::max(bounds.left - r.left, bounds.right - r.right), 0);
    size = mouseableArea = r;
}

CRect MenuOverlay::entryRect(int32_t index) const
{
    if (index < 0 || index >= count)
        return {};
    // Entries fill each column top to bottom: with 4 per column, index 6 is in column 1, row 2.
    const int32_t column = index / perColumn, row = index % perColumn;
    const CCoord left = size.left + column * columnWidth, top = size.top + 1 + row * kEntryHeight;
    return {left, top, left + columnWidth, top + kEntryHeight};
}

int32_t MenuOverlay::entryAt(const CPoint& where) const
{
    for (int32_t i = 0; i < count; ++i)
        if (entryRect(i).pointInside(where))
            return i;
    return -1;
}

bool MenuOverlay::selectable(int32_t index) const
{
    if (!menu || index < 0 || index >= count)
        return false;
    CMenuItem* item = menu->getEntry(index);
    // Separators, titles and disabled entries can never be highlighted or chosen.
    return item && item->isEnabled() && !item->isSeparator() && !item->isTitle();
}

void MenuOverlay::draw(CDrawContext* context)
{
    context->setFillColor(CColor(245, 245, 245));
    context->setFrameColor(CColor(90, 90, 90));
    context->setLineWidth(1);
    context->drawRect(size, kDrawFilledAndStroked);
    if (!menu)
        return;
    context->setFont(menu->getFont());
    const bool checkStyle =
        (menu->getStyle() & (COptionMenu::kCheckStyle | COptionMenu::kMultipleCheckStyle)) != 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // The owner may replace its entries while the list shows; rows it no longer has stay empty.
        CMenuItem* item = menu->getEntry(i);
        if (!item)
            continue;
        const CRect r = entryRect(i);
        if (item->isSeparator())
        {
            context->setFrameColor(CColor(180, 180, 180));
            const CCoord y = std::floor(r.top + r.getHeight() / 2.);
            context->drawLine(CPoint(r.left + 4, y), CPoint(r.right - 4, y));
            continue;
        }
        if (i == highlighted && selectable(i))
        {
            context->setFillColor(CColor(60, 120, 220));
            context->drawRect(r, kDrawFilled);
        }
        context->setFontColor(!item->isEnabled() ? CColor(150, 150, 150)
                                                 : (i == highlighted ? kWhiteCColor : kBlackCColor));
        // With a check style, the menu's current index gets the mark in addition to entries that
        // are checked themselves.
        if ((checkStyle && i == menu->getCurrentIndex()) || item->isChecked())
            context->drawString("\xE2\x9C\x93", CRect(r.left + 2, r.top, r.left + 16, r.bottom), kCenterText);
        CRect textRect(r);
        textRect.left += 18;
        context->drawString(item->getTitle().c_str(), textRect, kLeftText);
    }
    setDirty(false);
}

void MenuOverlay::choose(int32_t index)
{
    // popupClosed may take this overlay out of the frame and drop its last reference, so the local
    // reference keeps it alive until return. Clearing menu first turns the resulting removed call
    // to choose(-1) into a no-op.
    SharedPointer<CView> keep(this);
    if (COptionMenu* m = menu)
    {
        menu = nullptr;
        m->popupClosed(index);
    }
}

bool MenuOverlay::removed(CView* parent)
{
    choose(-1);
    return CView::removed(parent);
}

CMouseEventResult MenuOverlay::onMouseDown(CPoint& where, const CButtonState&)
{
    // A click outside the list closes it with no choice.
    if (!size.pointInside(where))
    {
        choose(-1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const int32_t index = entryAt(where);
    // A click on a separator, a title, a disabled entry or the gap leaves the menu open.
    if (selectable(index))
        choose(index);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult MenuOverlay::onMouseMoved(CPoint& where, const CButtonState&)
{
    const int32_t index = entryAt(where);
    // Moving off every entry clears the highlight; moving onto an unselectable entry keeps the
    // previous one.
    if (index != highlighted && (index == -1 || selectable(index)))
    {
        highlighted = index;
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult MenuOverlay::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

int32_t MenuOverlay::onKeyDown(VstKeyCode& keyCode)
{
    switch (keyCode.virt)
    {
    case VKEY_ESCAPE:
        choose(-1);
        return 1;
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_SPACE:
        if (selectable(highlighted))
            choose(highlighted);
        return 1;
    case VKEY_UP:
    case VKEY_DOWN:
    {
        const int32_t step = keyCode.virt == VKEY_UP ? -1 : 1;
        // Searches from the highlight in the key's direction for the next selectable entry and
        // stops at the ends without wrapping. With no highlight (-1), Down starts at entry 0 and
        // Up finds nothing.
        for (int32_t i = highlighted + step; i >= 0 && i < count; i += step)
            if (selectable(i))
            {
                highlighted = i;
                invalid();
                break;
            }
        return 1;
    }
    default:
        // Every key is reported handled, so nothing reaches the views behind the list while it is
        // open.
        return 1;
    }
}

} // namespace VSTGUI
