/*
 * Keeps a process-wide table of named data blocks whose names are compared without regard to case,
 * so add, remove and find all use one map.
 */
#include "vstgui/lib/resourceregistry.h"
#include <map>
#include <string>
#include <strings.h>

namespace VSTGUI
{
namespace
{

struct CaseInsensitiveLess
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

std::map<std::string, ResourceRegistry::Data, CaseInsensitiveLess>& table()
{
    // The map is created on first use by any of the three calls.
    static std::map<std::string, ResourceRegistry::Data, CaseInsensitiveLess> t;
    return t;
}

} // namespace

void ResourceRegistry::add(UTF8StringPtr name, const void* data, size_t size)
{
    if (name && data)
        table()[name] = {data, size};
}

void ResourceRegistry::remove(UTF8StringPtr name)
{
    if (name)
        table().erase(name);
}

ResourceRegistry::Data ResourceRegistry::find(UTF8StringPtr name)
{
    if (!name)
        return {};
    auto it = table().find(name);
    // An unknown or null name gives a default-constructed Data.
    return it == table().end() ? Data{} : it->second;
}

} // namespace VSTGUI
