#pragma once
#include "cmenuitem.h"
#include "cparamdisplay.h"
#include <vector>

namespace VSTGUI
{

class MenuOverlay;

// Shows the current entry; a click pops up the list. The value is the chosen entry's index
// (min 0, max = entries − 1).
class COptionMenu : public CParamDisplay
{
  public:
    enum Style
    {
        kMultipleCheckStyle = 1 << 8,
        kCheckStyle = 1 << 9,
        kPopupStyle = 1 << 10
    };

    COptionMenu(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, int32_t style = 0);
    ~COptionMenu() override;

    CMenuItem* addEntry(UTF8StringPtr title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    CMenuItem* addSeparator(int32_t index = -1) { return addEntry("-", index); }
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(items.size()); }
    CMenuItem* getEntry(int32_t index) const;
    CMenuItem* getCurrent() const { return getEntry(getCurrentIndex()); }
    int32_t getCurrentIndex() const;
    bool setCurrent(int32_t index, bool countSeparator = true);
    bool checkEntry(int32_t index, bool state);
    void setNbItemsPerColumn(int32_t n) { itemsPerColumn = n; }
    int32_t getNbItemsPerColumn() const { return itemsPerColumn; }

    // [main thread] shows the pop-up list (a modal overlay of the frame). Returns false when
    // the menu is not in an open frame or has no entries.
    bool popup();
    bool isPopupOpen() const { return overlay != nullptr; }
    // [main thread] the overlay reports the user's pick (-1: dismissed without a pick).
    void popupClosed(int32_t chosenIndex);
    int32_t getLastResult() const { return lastResult; }

    void setValue(float val) override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    bool removed(CView* parent) override;

  protected:
    std::string getDisplayText() const override;
    void updateRange();
    // Moves the selection by `step` entries, skipping separators; reports a change.
    void stepSelection(int32_t step);

    std::vector<SharedPointer<CMenuItem>> items;
    CBitmap* bgWhenClick{nullptr};
    MenuOverlay* overlay{nullptr};
    int32_t itemsPerColumn{-1};
    int32_t lastResult{-1};
};

} // namespace VSTGUI
