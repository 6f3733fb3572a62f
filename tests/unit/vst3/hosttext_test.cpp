// The one rule for texts handed to the host: a byte to a unit, taken as signed, cut to 127 units.

#include "hosttext.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

// Each case runs twice, once through toHostText into a caller's buffer and once through the
// HostText holder, and both must give the same units. A byte above 0x7F widens as a negative char,
// so 0xE9 becomes 0xFFE9.
TEST(HostText, OneByteBecomesOneSignedUnitCutTo127)
{
    const struct
    {
        const char* label;
        std::string text;
        std::u16string expected;
    } cases[] = {
        {"empty", "", u""},
        {"ascii", "Rate Hz", u"Rate Hz"},
        {"byte 0xE9 is taken as signed", "caf\xE9", u"caf\uFFE9"},
        {"byte 0x80", "\x80", u"\uFF80"},
        {"byte 0x7F stays", "\x7F", u"\u007F"},
        {"long text is cut", std::string(200, 'x'), std::u16string(127, u'x')},
        {"exactly 127 bytes", std::string(127, 'y'), std::u16string(127, u'y')},
    };
    for (const auto& c : cases)
    {
        String128 units;
        // Filling with '#' first shows whether a terminator is written, because a missing one
        // leaves '#' in the string read back.
        for (TChar& unit : units)
            unit = u'#';
        toHostText(c.text.c_str(), units);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(units)), c.expected) << c.label;
        const HostText copy(c.text);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(copy.get())), c.expected) << c.label;
    }
    String128 units;
    units[0] = u'#';
    // A null text must still write a terminator into the first unit, over the '#' set just above.
    toHostText(nullptr, units);
    EXPECT_EQ(units[0], 0) << "a missing text reads as empty";
}
