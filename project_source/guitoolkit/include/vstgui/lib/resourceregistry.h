#pragma once
#include "vstguibase.h"

namespace VSTGUI
{

// The module's resources (layouts, images) as bytes compiled into it. The plug-in registers
// them once; the toolkit looks them up by name, ignoring letter case as module resources do.
class ResourceRegistry
{
  public:
    struct Data
    {
        const void* data{nullptr};
        size_t size{0};
    };
    // [main thread] the bytes must outlive the registration.
    static void add(UTF8StringPtr name, const void* data, size_t size);
    static void remove(UTF8StringPtr name);
    // Returns empty data for an unknown name.
    static Data find(UTF8StringPtr name);
};

} // namespace VSTGUI
