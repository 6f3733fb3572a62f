#pragma once
// Internal: the pop-up list of a COptionMenu, shown as the frame's modal view.
#include "vstgui/lib/cview.h"

namespace VSTGUI
{

class COptionMenu;

class MenuOverlay : public CView
{
  public:
    // anchor: the menu's rectangle in frame (children) coordinates; bounds: the frame's.
    MenuOverlay(COptionMenu* menu, const CRect& anchor, const CRect& bounds);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    bool hitTest(const CPoint& /*where*/, const CButtonState& /*buttons*/) override { return true; }
    // Taken away by the frame (closing, another modal view): the menu closes without a choice.
    bool removed(CView* parent) override;

    // Frame-coordinate rectangle of an entry (empty when out of range).
    CRect entryRect(int32_t index) const;
    int32_t entryAt(const CPoint& where) const;
    int32_t getHighlighted() const { return highlighted; }
    void detachMenu() { menu = nullptr; }

    static constexpr CCoord kEntryHeight = 18.;

  private:
    void choose(int32_t index);
    bool selectable(int32_t index) const;

    COptionMenu* menu;
    int32_t count;
    int32_t perColumn;
    CCoord columnWidth;
    int32_t highlighted;
};

} // namespace VSTGUI
