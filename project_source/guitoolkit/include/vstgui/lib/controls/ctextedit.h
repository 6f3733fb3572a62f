#pragma once
#include "ctextlabel.h"
#include <functional>

namespace VSTGUI
{

class TextEditOverlay;

// A label the user edits in place: a click opens an editor over it, Enter (or a click
// elsewhere) commits the text and reports the change, Escape cancels.
class CTextEdit : public CTextLabel
{
  public:
    using StringToValueFunction = std::function<bool(UTF8StringPtr text, float& result, CTextEdit*)>;

    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text = nullptr,
              CBitmap* background = nullptr, int32_t style = 0);
    ~CTextEdit() override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    void draw(CDrawContext* context) override;
    void takeFocus() override;
    void looseFocus() override;
    bool removed(CView* parent) override;

    void setImmediateTextChange(bool state) { immediateTextChange = state; }
    bool getImmediateTextChange() const { return immediateTextChange; }
    void setPlaceholderString(const std::string& s) { placeholder = s; }
    const std::string& getPlaceholderString() const { return placeholder; }
    void setSecureStyle(bool state) { secureStyle = state; }
    bool getSecureStyle() const { return secureStyle; }
    void setStringToValueFunction(const StringToValueFunction& f) { stringToValue = f; }

    // In-place editing, also reachable from the keyboard.
    bool isEditingText() const { return overlay != nullptr; }
    // [main thread] called by the in-place editor.
    void commitText(const std::string& newText);
    void cancelEditing();
    void editorTextChanged(const std::string& currentText);

  protected:
    void beginTextEditing();
    void endTextEditing();

    StringToValueFunction stringToValue;
    std::string placeholder;
    TextEditOverlay* overlay{nullptr};
    bool immediateTextChange{false};
    bool secureStyle{false};
};

} // namespace VSTGUI
