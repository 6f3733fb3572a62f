#include "layoutresource.h"

#include <cctype>
#include <cstddef>

// Defined in the source that the build generates from the final PluginGUI.uidesc.
namespace LayoutData
{
extern const char pluginGuiUidesc[];
extern const std::size_t pluginGuiUidescSize;
} // namespace LayoutData

namespace Platform
{
std::string_view pluginGuiLayoutResource() noexcept
{
    return {LayoutData::pluginGuiUidesc, LayoutData::pluginGuiUidescSize};
}

std::string_view layoutResource(std::string_view name) noexcept
{
    if (name.size() != pluginGuiLayoutName.size())
        return {};
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const auto a = static_cast<unsigned char>(name[i]);
        const auto b = static_cast<unsigned char>(pluginGuiLayoutName[i]);
        if (std::toupper(a) != std::toupper(b))
            return {};
    }
    return pluginGuiLayoutResource();
}
} // namespace Platform
