#pragma once
// Internal: one element of a layout document as read from the XML, before any meaning is given to
// it: the element name, its attributes, its child elements and (for <data>) its text.
#include "vstgui/uidescription/uiattributes.h"
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

struct UINode
{
    std::string name;
    SharedPointer<UIAttributes> attributes{owned(new UIAttributes)};
    std::vector<std::unique_ptr<UINode>> children;
    std::string text;
};

} // namespace VSTGUI
