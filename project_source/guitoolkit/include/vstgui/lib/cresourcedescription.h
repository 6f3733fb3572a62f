#pragma once
#include "vstguibase.h"

namespace VSTGUI
{

// Names a resource of the module: by number or by name (names compare without case).
class CResourceDescription
{
  public:
    enum Type : uint32_t
    {
        kIntegerType,
        kStringType,
        kUnknownType
    };

    CResourceDescription() = default;
    explicit CResourceDescription(int32_t id) : type(kIntegerType) { u.id = id; }
    CResourceDescription(UTF8StringPtr name) : type(kStringType) { u.name = name; }

    Type type{kUnknownType};
    union
    {
        int32_t id;
        UTF8StringPtr name;
    } u{0};
};

} // namespace VSTGUI
