#pragma once
// Internal: the in-place editor a CTextEdit opens over itself as the frame's modal view.
#include "vstgui/lib/cview.h"
#include <string>

namespace VSTGUI
{

class CTextEdit;

class TextEditOverlay : public CView
{
  public:
    // rect: frame (children) coordinates covering the text edit.
    TextEditOverlay(CTextEdit* owner, const CRect& rect, const std::string& text);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    // Taken away by the frame (closing, another modal view): the edit is cancelled.
    bool removed(CView* parent) override;

    const std::string& getText() const { return text; }
    size_t getCaret() const { return caret; }
    void detachOwner() { owner = nullptr; }

  private:
    void insert(const std::string& utf8);
    void eraseBackward();
    void eraseForward();
    void notifyChange();

    CTextEdit* owner;
    std::string text;
    size_t caret;
    // Everything is selected until the first key: typing replaces the old text.
    bool allSelected{true};
};

} // namespace VSTGUI
