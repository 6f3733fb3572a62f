#pragma once
// The editor's layout description (ui-description XML with the bitmaps embedded), carried by the
// module itself: compiled in on Linux, the resource "PLUGINGUI.UIDESC" of type "DATA" on Windows.

#include <string_view>

namespace Platform
{
// The name the editor asks for; resource names compare without regard to case, as on Windows.
inline constexpr std::string_view pluginGuiLayoutName = "PluginGUI.uidesc";

// [any thread] The bytes of the layout description; empty when the module has none. The bytes
// stay valid for as long as the module is loaded.
std::string_view pluginGuiLayoutResource() noexcept;

// [any thread] The layout resource called `name`; empty for any other name.
std::string_view layoutResource(std::string_view name) noexcept;
} // namespace Platform
