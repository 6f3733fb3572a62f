#include "vstgui/lib/cfont.h"

namespace VSTGUI
{
namespace
{
// The built-in names all map to the desktop's sans face at the VSTGUI sizes.
CFontDesc gSystemFont("Sans", 12);
CFontDesc gNormalFontVeryBig("Sans", 18);
CFontDesc gNormalFontBig("Sans", 14);
CFontDesc gNormalFont("Sans", 12);
CFontDesc gNormalFontSmall("Sans", 11);
CFontDesc gNormalFontSmaller("Sans", 10);
CFontDesc gNormalFontVerySmall("Sans", 9);
CFontDesc gSymbolFont("Sans", 12);
} // namespace

const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFontVeryBig = &gNormalFontVeryBig;
const CFontRef kNormalFontBig = &gNormalFontBig;
const CFontRef kNormalFont = &gNormalFont;
const CFontRef kNormalFontSmall = &gNormalFontSmall;
const CFontRef kNormalFontSmaller = &gNormalFontSmaller;
const CFontRef kNormalFontVerySmall = &gNormalFontVerySmall;
const CFontRef kSymbolFont = &gSymbolFont;

} // namespace VSTGUI
