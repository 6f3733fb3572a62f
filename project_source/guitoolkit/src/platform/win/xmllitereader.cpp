// The layout's XML reader on XmlLite, reading from memory.
#include "../platformxml.h"
#include "winsystem.h"

#include <shlwapi.h>
#include <xmllite.h>

namespace VSTGUI
{
namespace
{

// Reads one text property of the reader's current node through the given member getter and
// converts its UTF-16 text, using the reported length, to UTF-8; a failed call or null text gives
// an empty string.
std::string currentText(IXmlReader* reader, HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(LPCWSTR*, UINT*))
{
    LPCWSTR text = nullptr;
    UINT length = 0;
    if (FAILED((reader->*get)(&text, &length)) || !text)
        return std::string();
    return Win::narrow(text, length);
}

// Appends each attribute of the current element as its qualified name and value, in document
// order; MoveToFirstAttribute gives S_FALSE when there are none, which ends the loop at once.
bool readAttributes(IXmlReader* reader, IXmlContentHandler::Attributes& attributes)
{
    HRESULT hr = reader->MoveToFirstAttribute();
    while (hr == S_OK)
    {
        attributes.emplace_back(currentText(reader, &IXmlReader::GetQualifiedName),
                                currentText(reader, &IXmlReader::GetValue));
        hr = reader->MoveToNextAttribute();
    }
    // The reader must move back from the last attribute to the element, or the name and
    // IsEmptyElement read afterwards would come from the attribute node.
    return SUCCEEDED(hr) && SUCCEEDED(reader->MoveToElement());
}

// The cross-build's import libraries lack xmllite, so its one entry point is looked up at run
// time; the DLL is part of every Windows since XP SP3.
HRESULT createXmlReader(IXmlReader** reader)
{
    using Create = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);
    // The DLL is loaded and its entry point looked up once per process, and the module is never
    // freed, so the pointer stays valid.
    static const Create create = []
    {
        HMODULE module = LoadLibraryW(L"xmllite.dll");
        return module ? reinterpret_cast<Create>(
                            reinterpret_cast<void*>(GetProcAddress(module, "CreateXmlReader")))
                      : nullptr;
    }();
    // E_NOTIMPL when the DLL or its entry point could not be found.
    return create ? create(__uuidof(IXmlReader), reinterpret_cast<void**>(reader), nullptr) : E_NOTIMPL;
}

} // namespace

bool platformParseXml(std::string_view document, IXmlContentHandler& handler)
{
    // Sizes past 2^31-1 are refused before the cast to UINT.
    if (document.size() > 0x7FFFFFFF)
        return false;
    Win::ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()),
                                    static_cast<UINT>(document.size())));
    Win::ComPtr<IXmlReader> reader;
    if (!stream || FAILED(createXmlReader(reader.GetAddressOf())))
        return false;
    // No document type definitions: nothing in a layout needs them, and they invite entity bombs.
    if (FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
        FAILED(reader->SetInput(stream.Get())))
        return false;
    XmlNodeType type;
    HRESULT hr;
    while ((hr = reader->Read(&type)) == S_OK)
    {
        switch (type)
        {
        case XmlNodeType_Element:
        {
            IXmlContentHandler::Attributes attributes;
            if (!readAttributes(reader.Get(), attributes))
                return false;
            // This is read before startElement; a self-closing element such as <view/> has no
            // EndElement node, so its end is reported right after its start.
            const bool empty = reader->IsEmptyElement();
            handler.startElement(currentText(reader.Get(), &IXmlReader::GetQualifiedName), attributes);
            if (empty)
                handler.endElement();
            break;
        }
        case XmlNodeType_EndElement:
            handler.endElement();
            break;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
        case XmlNodeType_Whitespace:
        {
            const std::string text = currentText(reader.Get(), &IXmlReader::GetValue);
            handler.characters(text.data(), text.size());
            break;
        }
        default:
            break;
        }
    }
    // Read gives S_FALSE at the end of the input and a failure code on malformed XML; in that case
    // the handler has already had the events read before the error.
    return hr == S_FALSE;
}

} // namespace VSTGUI
