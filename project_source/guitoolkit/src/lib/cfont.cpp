#include "vstgui/lib/cfont.h"

namespace VSTGUI
{
namespace
{
// The built-in names map to a condensed sans face at the VSTGUI sizes: the layouts size their
// captions for narrow system faces, and the regular desktop sans is wide enough to clip them.
// Pango takes the first family of the list that is installed.
constexpr const char* kBuiltInFamily = "DejaVu Sans Condensed,Sans";
CFontDesc gSystemFont(kBuiltInFamily, 12);
CFontDesc gNormalFontVeryBig(kBuiltInFamily, 18);
CFontDesc gNormalFontBig(kBuiltInFamily, 14);
CFontDesc gNormalFont(kBuiltInFamily, 12);
CFontDesc gNormalFontSmall(kBuiltInFamily, 11);
CFontDesc gNormalFontSmaller(kBuiltInFamily, 10);
CFontDesc gNormalFontVerySmall(kBuiltInFamily, 9);
CFontDesc gSymbolFont(kBuiltInFamily, 12);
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
