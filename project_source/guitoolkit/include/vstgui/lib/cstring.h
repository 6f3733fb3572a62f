#pragma once
#include "vstguibase.h"
#include <string>

namespace VSTGUI
{

// UTF-8 text; a std::string with the accessors toolkit users know.
class UTF8String : public std::string
{
  public:
    UTF8String() = default;
    UTF8String(UTF8StringPtr s) : std::string(s ? s : "") {}
    UTF8String(const std::string& s) : std::string(s) {}
    UTF8String(std::string&& s) : std::string(std::move(s)) {}
    const std::string& getString() const { return *this; }
    UTF8StringPtr get() const { return c_str(); }
    operator UTF8StringPtr() const { return c_str(); }
};

} // namespace VSTGUI
