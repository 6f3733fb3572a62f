#pragma once
// Internal: the XML reader the layout parser uses, supplied per platform (expat on Linux,
// XmlLite on Windows). Texts are UTF-8.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VSTGUI
{

class IXmlContentHandler
{
  public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    virtual ~IXmlContentHandler() = default;
    virtual void startElement(const std::string& name, const Attributes& attributes) = 0;
    virtual void endElement() = 0;
    // Character data of the innermost open element, possibly in several pieces.
    virtual void characters(const char* text, size_t length) = 0;
};

// Reads the whole document, reporting to the handler; false when it is not well-formed XML.
bool platformParseXml(std::string_view document, IXmlContentHandler& handler);

} // namespace VSTGUI
