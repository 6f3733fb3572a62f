#pragma once
// Reads the attributes of a layout view the way the custom view factory needs them: geometry as
// whole numbers, counts and numbers that read as 0 when they hold none, bitmaps by name, and the
// control tag with its listener.
#include "vstgui/lib/cbitmap.h"
#include "vstgui/uidescription/uiattributes.h"

#include <string>

namespace VSTGUI
{
class IControlListener;
class IUIDescription;

namespace ViewAttributeText
{
// "x, y": x is the integer that starts the text, y the one after the first comma (leading blanks
// allowed, fractions ignored). False for a text without a comma.
bool parsePoint(const std::string& text, CPoint& point);
// The decimal integer at the start of `text` (after blanks); 0 when there is none.
int32_t leadingInteger(const std::string& text);
// The decimal number at the start of `text` (after blanks); 0 when there is none.
double leadingNumber(const std::string& text);
} // namespace ViewAttributeText

class ViewAttributeReader
{
  public:
    ViewAttributeReader(const UIAttributes& attributes, const IUIDescription* description)
        : attributes(attributes), description(description)
    {
    }

    const std::string* text(const std::string& name) const { return attributes.getAttributeValue(name); }
    bool has(std::initializer_list<const char*> names) const;
    // Origin to origin + size; false unless both parse.
    bool rect(CRect& r) const;
    // An absent or unparsable offset is (0, 0).
    CPoint offset(const std::string& name) const;
    int32_t integer(const std::string& name) const;
    double number(const std::string& name) const;
    // The module's image "<value>.png", else the layout's own bitmap of that name; the caller owns
    // one reference. Null when neither exists.
    CBitmap* bitmap(const std::string& name) const;
    // The layout's tag for "control-tag" (-1 without one or for a name the layout does not know).
    int32_t tag() const;
    // The listener the layout gives "control-tag", or `fallback` without a control tag.
    IControlListener* listener(IControlListener* fallback) const;

  private:
    const UIAttributes& attributes;
    const IUIDescription* description;
};

} // namespace VSTGUI
