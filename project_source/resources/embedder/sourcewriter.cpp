#include "sourcewriter.h"

#include <cstdio>

namespace
{
// One string-literal line of at most this many source characters keeps editors and compilers
// comfortable; adjacent literals are joined by the compiler.
constexpr size_t kLineLimit = 2000;

void appendEscaped(std::string& out, unsigned char c)
{
    switch (c)
    {
    case '\\':
        out += "\\\\";
        break;
    case '"':
        out += "\\\"";
        break;
    case '?':
        out += "\\?";
        break; // never part of a trigraph
    case '\n':
        out += "\\n";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
        {
            // Three octal digits always: a shorter escape could swallow a following digit.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
}
} // namespace

std::string SourceWriter::cppSource(const std::string& bytes, const std::string& nameSpace,
                                    const std::string& symbol)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8 + 512);
    out += "// Generated at build time by uidesc_embedder; not to be edited or committed.\n";
    out += "#include <cstddef>\n\nnamespace " + nameSpace + "\n{\n";
    out += "extern const char " + symbol + "[];\nextern const std::size_t " + symbol + "Size;\n\n";
    out += "const char " + symbol + "[] =\n    \"";
    size_t lineStart = out.size();
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        appendEscaped(out, c);
        const bool lastByte = i + 1 == bytes.size();
        if (!lastByte && (c == '\n' || out.size() - lineStart >= kLineLimit))
        {
            out += "\"\n    \"";
            lineStart = out.size();
        }
    }
    out += "\";\n\nconst std::size_t " + symbol + "Size = sizeof(" + symbol + ") - 1;\n} // namespace " +
           nameSpace + "\n";
    return out;
}
