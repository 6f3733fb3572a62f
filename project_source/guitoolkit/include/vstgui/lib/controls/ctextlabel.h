#pragma once
#include "../cstring.h"
#include "cparamdisplay.h"

namespace VSTGUI
{

// A box showing a text instead of a value.
class CTextLabel : public CParamDisplay
{
  public:
    CTextLabel(const CRect& size, UTF8StringPtr text = nullptr, CBitmap* background = nullptr,
               int32_t style = 0);

    virtual void setText(UTF8StringPtr text);
    void setText(const std::string& text) { setText(text.c_str()); }
    const UTF8String& getText() const { return text; }

  protected:
    std::string getDisplayText() const override { return text; }
    UTF8String text;
};

} // namespace VSTGUI
