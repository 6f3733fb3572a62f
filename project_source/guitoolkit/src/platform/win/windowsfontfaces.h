#pragma once
// Which Windows face draws a font whose description names a family list.
#include <functional>
#include <string>

namespace VSTGUI
{

struct WindowsFace
{
    std::wstring family;
    bool condensed{false};
};

// The face every Windows has, drawn when no family of a list is installed, instead of whatever
// DirectWrite would pick for a missing name.
extern const wchar_t* const kFallbackWindowsFace;

// Walks the comma-separated family list: a family with an entry in the face table gives that
// face, any other name is taken as a Windows family of its own; the first one `installed`
// knows wins, else the fallback face.
WindowsFace windowsFaceFor(const std::string& familyList,
                           const std::function<bool(const std::wstring&)>& installed);

} // namespace VSTGUI
