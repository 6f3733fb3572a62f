#include "windowsfontfaces.h"
#include "winsystem.h"

namespace VSTGUI
{

const wchar_t* const kFallbackWindowsFace = L"Arial";

namespace
{

// The Linux faces the layout's fonts name, and the Windows face drawn in their place: the one
// closest in shape and width that ships with every Windows (Tahoma is the narrow sibling of
// Verdana, as DejaVu Sans Condensed is of DejaVu Sans). Every built-in font of the layout
// ("~ SystemFont", "~ NormalFont", "~ NormalFontBig", "~ NormalFontVeryBig", ...) names
// "DejaVu Sans Condensed,Sans", so all of them draw in Tahoma on Windows.
struct FaceEntry
{
    const char* layoutFamily;
    const wchar_t* windowsFamily;
};
constexpr FaceEntry kFaceTable[] = {
    {"DejaVu Sans Condensed", L"Tahoma"},
    {"DejaVu Sans", L"Verdana"},
    {"Sans", L"Tahoma"},
    {"sans-serif", L"Tahoma"},
    {"sans", L"Tahoma"},
};

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

} // namespace

WindowsFace windowsFaceFor(const std::string& familyList,
                           const std::function<bool(const std::wstring&)>& installed)
{
    size_t from = 0;
    while (from <= familyList.size())
    {
        size_t comma = familyList.find(',', from);
        if (comma == std::string::npos)
            comma = familyList.size();
        const std::string name = trimmed(familyList.substr(from, comma - from));
        from = comma + 1;
        if (name.empty())
            continue;
        std::wstring family = Win::widen(name);
        for (const auto& entry : kFaceTable)
            if (name == entry.layoutFamily)
                family = entry.windowsFamily;
        if (installed(family))
            return {family, false};
        // A "... Condensed" family may be installed as the condensed width of its base family.
        const std::wstring condensed = L" Condensed";
        if (family.size() > condensed.size() &&
            family.compare(family.size() - condensed.size(), condensed.size(), condensed) == 0)
        {
            std::wstring base = family.substr(0, family.size() - condensed.size());
            if (installed(base))
                return {base, true};
        }
    }
    return {kFallbackWindowsFace, false};
}

} // namespace VSTGUI
