#pragma once
#include "vstguibase.h"
#include <string>

namespace VSTGUI
{

enum CTxtFace
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4
};

// A font by family name and size in points; drawing maps it to a real face.
class CFontDesc : public CBaseObject
{
  public:
    CFontDesc(UTF8StringPtr name = "", CCoord size = 0, int32_t style = 0)
        : name(name ? name : ""), size(size), style(style)
    {
    }
    const std::string& getName() const { return name; }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }
    void setName(UTF8StringPtr n) { name = n ? n : ""; }
    void setSize(CCoord s) { size = s; }
    void setStyle(int32_t s) { style = s; }
    bool operator==(const CFontDesc& o) const { return name == o.name && size == o.size && style == o.style; }

  private:
    std::string name;
    CCoord size;
    int32_t style;
};

using CFontRef = CFontDesc*;

// Built-in fonts; the family maps to the system sans face.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

} // namespace VSTGUI
