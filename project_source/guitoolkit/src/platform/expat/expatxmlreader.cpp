// The layout's XML reader on expat.
#include "../platformxml.h"
#include <algorithm>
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

bool platformParseXml(std::string_view document, IXmlContentHandler& handler)
{
    if (document.size() > static_cast<size_t>(INT_MAX))
        return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        return false;
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    // In pieces: expat copies what it is given into a buffer of its own, and a layout with embedded
    // bitmaps runs to megabytes; a small buffer, reused, stays in the cache.
    constexpr size_t kPiece = 64 * 1024;
    size_t offset = 0;
    bool ok = true;
    do
    {
        const size_t length = std::min(kPiece, document.size() - offset);
        const bool last = offset + length == document.size();
        ok = XML_Parse(parser, document.data() + offset, static_cast<int>(length), last) == XML_STATUS_OK;
        offset += length;
    } while (ok && offset < document.size());
    XML_ParserFree(parser);
    return ok;
}

} // namespace VSTGUI
