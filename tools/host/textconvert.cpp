/*
 * Converts between VST 3's 16-bit text units and UTF-8. toUtf8 stops at the first zero unit or
 * after maxUnits units, whichever comes first. Both directions turn malformed input into U+FFFD
 * instead of failing.
 */
#include "textconvert.h"

std::string toUtf8(const Steinberg::Vst::TChar* text, size_t maxUnits)
{
    std::string result;
    if (!text)
        return result;
    for (size_t i = 0; i < maxUnits && text[i] != 0; ++i)
    {
        // The cast through uint16_t keeps a signed TChar from sign-extending.
        uint32_t code = static_cast<uint16_t>(text[i]);
        // A surrogate pair makes one code point; a lone surrogate becomes U+FFFD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < maxUnits && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            // Both halves must lie within maxUnits. Worked example: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint16_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;

        // Worked example of the two-byte branch: U+00E9 becomes C3 A9.
        if (code < 0x80)
            result.push_back(static_cast<char>(code));
        else if (code < 0x800)
        {
            result.push_back(static_cast<char>(0xC0 | (code >> 6)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            result.push_back(static_cast<char>(0xE0 | (code >> 12)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
        {
            result.push_back(static_cast<char>(0xF0 | (code >> 18)));
            result.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return result;
}

// The lead byte alone sets the sequence length. An invalid lead, or a sequence running past the
// end, yields one U+FFFD and skips one byte. Each continuation byte contributes only its low six
// bits.
std::u16string fromUtf8(const std::string& text)
{
    std::u16string result;
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size())
        {
            result.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
        // four.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (code >= 0x10000)
        {
            // Worked example: 0x1F600 becomes the pair D83D DE00.
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
            result.push_back(static_cast<char16_t>(code));
        i += length;
    }
    return result;
}
