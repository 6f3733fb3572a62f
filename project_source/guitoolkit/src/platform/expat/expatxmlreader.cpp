// The layout's XML reader on expat.
#include "../platformxml.h"
#include <climits>
#include <expat.h>

namespace VSTGUI
{
namespace
{

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** atts)
{
    IXmlContentHandler::Attributes attributes;
    for (int i = 0; atts[i] && atts[i + 1]; i += 2)
        attributes.emplace_back(atts[i], atts[i + 1]);
    static_cast<IXmlContentHandler*>(userData)->startElement(name, attributes);
}

void XMLCALL onEnd(void* userData, const XML_Char*)
{
    static_cast<IXmlContentHandler*>(userData)->endElement();
}

void XMLCALL onText(void* userData, const XML_Char* text, int len)
{
    static_cast<IXmlContentHandler*>(userData)->characters(text, static_cast<size_t>(len));
}

} // namespace

bool platformParseXml(const std::string& document, IXmlContentHandler& handler)
{
    if (document.size() > static_cast<size_t>(INT_MAX))
        return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    const bool ok = XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

} // namespace VSTGUI
