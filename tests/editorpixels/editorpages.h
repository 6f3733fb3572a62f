#pragma once
// The editor's four pages at the "Scale GUI" sizes the platforms are compared at, drawn offscreen
// through the plug-in's VST 3 interfaces: cairo on Linux, Direct2D on a WIC bitmap on Windows.

#include "vstgui/lib/cframe.h"

#include <functional>
#include <string>
#include <vector>

namespace EditorPixels
{

struct PageShot
{
    int page;  // VIEW: 0 Left, 1 Right, 2 Options, 3 About
    int scale; // "Scale GUI": 3 Normal, 4 Large
    std::string name;
};

// Every page at Normal and Large, in drawing order.
std::vector<PageShot> comparedPages();

// Opens a fresh editor showing the shot's page at its size, paints it and hands its frame to
// `use`. False (with a reason) when the plug-in or the editor cannot be opened.
bool drawPage(const PageShot& shot, const std::function<bool(VSTGUI::CFrame*)>& use, std::string& error);

} // namespace EditorPixels
