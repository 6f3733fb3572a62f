/*
 * Embeds PNG files into a layout description. findBitmaps runs expat over the whole text and
 * records, for each bitmap element not inside another bitmap, the byte span of its start tag and
 * its path attribute. It then checks that every such tag is self-closing and names a plain file.
 * embed reads each file through readPng, which checks the PNG signature and base64-encodes the
 * bytes. It then rebuilds the text by copying the stretches between tags and putting an open tag
 * with a data child in place of each tag. The first failing bitmap stops the run, and the reason
 * comes back in `error`.
 */
#include "bitmapembedder.h"

#include <expat.h>
#include <glib.h>

#include <cstring>
#include <memory>
#include <utility>

namespace
{
// findBitmaps and the expat callbacks share this record through the parser's user-data pointer.
// spans and paths grow together, one entry per bitmap start tag, so entry i of one belongs with
// entry i of the other.
struct ParseState
{
    XML_Parser parser;
    const std::string* text;
    std::vector<std::pair<size_t, size_t>> spans; // start tag of each bitmap
    std::vector<std::string> paths;
    bool nested = false; // a bitmap that already has children
    // The number of elements open from a bitmap start tag inward; zero means the parser is outside
    // every bitmap.
    int bitmapDepth = 0;
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attrs)
{
    auto* s = static_cast<ParseState*>(user);
    // Inside a bitmap, any element counts as a child whatever its name. It sets `nested` and
    // deepens the count, so that its end tag brings the count back down.
    if (s->bitmapDepth > 0)
    {
        s->nested = true;
        ++s->bitmapDepth;
        return;
    }
    if (std::strcmp(name, "bitmap") != 0)
        return;
    ++s->bitmapDepth;
    // Expat gives the start tag's byte offset and byte count in the input. For `<bitmap
    // path="a.png"/>` at offset 100, the span is (100, 22), covering the whole tag up to and
    // including "/>".
    const auto offset = static_cast<size_t>(XML_GetCurrentByteIndex(s->parser));
    const auto length = static_cast<size_t>(XML_GetCurrentByteCount(s->parser));
    s->spans.emplace_back(offset, length);
    std::string path;
    // attrs alternates names and values and ends at a null. A missing path leaves the string
    // empty, and plainFileName refuses it later.
    for (int i = 0; attrs[i]; i += 2)
        if (std::strcmp(attrs[i], "path") == 0)
            path = attrs[i + 1];
    s->paths.push_back(path);
}

void XMLCALL onEnd(void* user, const XML_Char*)
{
    auto* s = static_cast<ParseState*>(user);
    // End tags outside a bitmap leave the count at zero.
    if (s->bitmapDepth > 0)
        --s->bitmapDepth;
}

// Lets the unique_ptr free the parser on every return path of findBitmaps.
struct ParserFree
{
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

// File names only: the artwork folder is the one place bitmaps come from.
bool plainFileName(const std::string& path)
{
    // Refusing both kinds of separator and the two dot names keeps the name, once readPng joins it
    // to the folder, from naming another directory.
    return !path.empty() && path.find('/') == std::string::npos && path.find('\\') == std::string::npos &&
           path != "." && path != "..";
}
} // namespace

BitmapEmbedder::BitmapEmbedder(std::string artworkFolder) : artworkFolder_(std::move(artworkFolder)) {}

bool BitmapEmbedder::findBitmaps(const std::string& description, std::vector<BitmapTag>& tags,
                                 std::string& error) const
{
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate("UTF-8"));
    if (!parser)
    {
        error = "cannot create an XML parser";
        return false;
    }
    // The parser pointer is stored so that onStart can ask it for the current byte index and
    // count.
    ParseState state{parser.get(), &description, {}, {}, false, 0};
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    // The whole description goes in one call marked final, so a truncated document is reported as
    // an XML error.
    if (XML_Parse(parser.get(), description.data(), static_cast<int>(description.size()), XML_TRUE) ==
        XML_STATUS_ERROR)
    {
        error = std::string("XML error at line ") + std::to_string(XML_GetCurrentLineNumber(parser.get())) +
                ": " + XML_ErrorString(XML_GetErrorCode(parser.get()));
        return false;
    }
    // Checked only after a parse that succeeded.
    if (state.nested)
    {
        error = "a bitmap element already has content";
        return false;
    }
    for (size_t i = 0; i < state.spans.size(); ++i)
    {
        const auto [offset, length] = state.spans[i];
        const std::string tag = description.substr(offset, length);
        // A `<bitmap ...></bitmap>` pair also records a start-tag span, but that span ends in ">"
        // alone and is refused here.
        if (tag.size() < 2 || tag.compare(tag.size() - 2, 2, "/>") != 0)
        {
            error = "bitmap element is not self-closing: " + tag;
            return false;
        }
        if (!plainFileName(state.paths[i]))
        {
            error = "bitmap path must be a plain file name: " + tag;
            return false;
        }
        // Tags stay in document order; embed relies on that to copy the text between them forward
        // only.
        tags.push_back({offset, length, state.paths[i]});
    }
    return true;
}

bool BitmapEmbedder::readPng(const std::string& path, std::string& base64, std::string& error) const
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    gchar* bytes = nullptr;
    gsize size = 0;
    GError* gerror = nullptr;
    const std::string file = artworkFolder_ + "/" + path;
    if (!g_file_get_contents(file.c_str(), &bytes, &size, &gerror))
    {
        error = gerror ? gerror->message : ("cannot read " + file);
        g_clear_error(&gerror);
        return false;
    }
    // A file shorter than the signature is refused before memcmp could read past its buffer.
    const bool isPng = size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
    if (isPng)
    {
        gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes), size);
        base64 = encoded;
        g_free(encoded);
    }
    // The file buffer is freed on both the PNG and the non-PNG path before the result is returned.
    g_free(bytes);
    if (!isPng)
        error = file + " is not a PNG file";
    return isPng;
}

bool BitmapEmbedder::embed(const std::string& description, std::string& out, std::string& error) const
{
    std::vector<BitmapTag> tags;
    if (!findBitmaps(description, tags, error))
        return false;
    // `out` is cleared only after the tags are found. A later readPng failure leaves it partly
    // written.
    out.clear();
    size_t copied = 0;
    for (const BitmapTag& tag : tags)
    {
        std::string base64;
        if (!readPng(tag.path, base64, error))
            return false;
        // Dropping the final two bytes removes "/>". Trimming trailing blanks then turns `<bitmap
        // path="a.png" />` into `<bitmap path="a.png"`, to which ">" is appended.
        std::string open = description.substr(tag.offset, tag.length - 2);
        while (!open.empty() && (open.back() == ' ' || open.back() == '\t'))
            open.pop_back();
        // `copied` is the end of the last replaced tag; everything from there up to this tag is
        // copied unchanged.
        out.append(description, copied, tag.offset - copied);
        out += open + ">\n      <data encoding=\"base64\">" + base64 + "</data>\n    </bitmap>";
        copied = tag.offset + tag.length;
    }
    // The text after the last tag. With no bitmaps at all, the whole description is copied as it
    // was.
    out.append(description, copied, std::string::npos);
    return true;
}
