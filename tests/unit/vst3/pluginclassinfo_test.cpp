/*
 * Checks the class-description side of the plug-in: reading a braced class-id text into TUID
 * bytes, copying text into fixed-width fields, the PClassInfo2 and PFactoryInfo records, and the
 * mapping from speaker arrangements and channel counts to the core's channel-format codes. The
 * class-id checks run as a parameterized suite, and each test is named from its case label. The
 * copy checks fill the field with 'x' first, so any byte the copy fails to write shows up.
 */
#include "channelformats.h"
#include "pluginclassinfo.h"
#include "pluginrecords.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst::Ostra;

namespace
{

// One class-id text, whether it must be accepted, and a label used for the test name and failure
// messages.
struct ClassIdCase
{
    const char* label;
    std::string text;
    bool valid;
};

// Lets gtest print a case by its label in failure output instead of dumping the struct's bytes.
void PrintTo(const ClassIdCase& c, std::ostream* os)
{
    *os << c.label;
}

class ClassIdFromText : public ::testing::TestWithParam<ClassIdCase>
{
};

TEST_P(ClassIdFromText, GivesGuidBytesOnlyForTheExactForm)
{
    const ClassIdCase& c = GetParam();
    TUID cid;
    // Prefilling with 0xAB shows whether classIdFromText writes all 16 bytes. An accepted text
    // must give the expected table, and a refused one must leave zeros.
    std::memset(cid, 0xAB, sizeof cid);
    EXPECT_EQ(PluginClassInfo::classIdFromText(c.text.c_str(), cid), c.valid);
    static const unsigned char expected[16] = {0x95, 0x0B, 0x7A, 0x4C, 0xD8, 0xE2, 0x31, 0x4F,
                                               0x9A, 0x6E, 0xB3, 0x05, 0x2C, 0x1D, 0x7F, 0x84};
    static const unsigned char zeros[16] = {};
    EXPECT_EQ(std::memcmp(cid, c.valid ? expected : zeros, 16), 0) << c.label;
}

// Each refused text differs from the accepted braced form in one way: one character short, one
// extra, braces missing, a dash moved, a non-hex digit, or empty. Upper-case hex is accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClassIdFromText,
    ::testing::Values(ClassIdCase{"identity", "{4c7a0b95-e2d8-4f31-9a6e-b3052c1d7f84}", true},
                      ClassIdCase{"upper case", "{4C7A0B95-E2D8-4F31-9A6E-B3052C1D7F84}", true},
                      ClassIdCase{"37 characters", "{4c7a0b95-e2d8-4f31-9a6e-b3052c1d7f8}", false},
                      ClassIdCase{"39 characters", "{4c7a0b95-e2d8-4f31-9a6e-b3052c1d7f840}", false},
                      ClassIdCase{"no braces", "4c7a0b95-e2d8-4f31-9a6e-b3052c1d7f8400", false},
                      ClassIdCase{"dash moved", "{4c7a0b95e-2d8-4f31-9a6e-b3052c1d7f84}", false},
                      ClassIdCase{"not hex", "{4c7a0b95-e2d8-4f31-9a6e-b3052c1d7g84}", false},
                      ClassIdCase{"empty", "", false}),
    [](const ::testing::TestParamInfo<ClassIdCase>& paramInfo)
    {
        // gtest test names allow only letters, digits and underscores, so "37 characters" becomes
        // "37_characters".
        std::string name = paramInfo.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(CopyText, CutsAtTheFieldWidthAndZeroFillsTheRest)
{
    char field[64];
    std::memset(field, 'x', sizeof field);
    const std::string longVendor(80, 'v');
    // An 80-character source in a 64-byte field keeps 63 characters and puts the terminator in the
    // last byte.
    PluginClassInfo::copyText(field, sizeof field, longVendor.c_str());
    EXPECT_EQ(std::string(field), std::string(63, 'v'));
    EXPECT_EQ(field[63], 0);

    std::memset(field, 'x', sizeof field);
    // A short text zero-fills the whole rest of the field, not just the one byte after it.
    PluginClassInfo::copyText(field, sizeof field, "Velgrave");
    EXPECT_STREQ(field, "Velgrave");
    for (size_t i = 8; i < sizeof field; ++i)
        EXPECT_EQ(field[i], 0) << "byte " << i;

    std::memset(field, 'x', sizeof field);
    // A null source gives a field of 64 zero bytes.
    PluginClassInfo::copyText(field, sizeof field, nullptr);
    EXPECT_EQ(std::memcmp(field, std::string(64, '\0').data(), 64), 0);
}

TEST(EffectClassInfo, DescribesTheOneEffectClass)
{
    const PClassInfo2 info = PluginClassInfo::effectClassInfo();
    EXPECT_EQ(info.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, "BrindlewaveV0030");
    EXPECT_EQ(info.classFlags, 0u);
    EXPECT_STREQ(info.subCategories, "Fx");
    EXPECT_STREQ(info.vendor, "");
    EXPECT_STREQ(info.version, "1.0.0.001");
    EXPECT_STREQ(info.sdkVersion, "VST 3.7.2");
    // The class id is checked only by its first byte, the same value the class-id table above
    // starts with.
    EXPECT_EQ(static_cast<unsigned char>(info.cid[0]), 0x95);

    const PFactoryInfo factory = PluginClassInfo::factoryInfo();
    EXPECT_STREQ(factory.vendor, "Velgrave");
    EXPECT_EQ(factory.flags, 16);
}

TEST(ChannelFormats, SpeakerArrangementsMapToCoreCodes)
{
    using namespace Vst::SpeakerArr;
    struct Case
    {
        const char* name;
        Vst::SpeakerArrangement arrangement;
        uint32_t code;
    };
    // A code is given only when the speaker set equals a known arrangement exactly. The near
    // misses, a lone speaker, mono with an extra speaker, and every bit set all give kCFNone.
    const Case cases[] = {
        {"mono", kMono, kCFMono},
        {"stereo", kStereo, kCFStereo},
        {"L R C", k30Cine, kCFLCR},
        {"L R C Lfe", k31Cine, kCFLCRLfe},
        {"quad", k40Music, kCFQuad},
        {"5.0", k50, kCF5p0},
        {"5.1", k51, kCF5p1},
        {"6.0 music", k60Music, kCF6p0},
        {"6.1 music", k61Music, kCF6p1},
        {"7.0 cine (SDDS)", k70Cine, kCF7p0Sdds},
        {"7.0 music", k70Music, kCF7p0},
        {"7.1 cine (SDDS)", k71Cine, kCF7p1Sdds},
        {"7.1 music", k71Music, kCF7p1},
        {"7.1 proximity", k71Proximity, kCF7p1Proximity},
        // Arrangements the core has no code for, including near misses of known ones.
        {"empty", kEmpty, kCFNone},
        {"left speaker alone", Vst::kSpeakerL, kCFNone},
        {"mono plus left", kMono | Vst::kSpeakerL, kCFNone},
        {"L R S", k30Music, kCFNone},
        {"6.0 cine", k60Cine, kCFNone},
        {"7.1 full rear", k71CineFullRear, kCFNone},
        {"every speaker", ~Vst::SpeakerArrangement{0}, kCFNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toChannelFormat(c.arrangement), c.code) << c.name;
}

TEST(ChannelFormats, CountsMapToSideChainCodes)
{
    // Counts 15 to 23 have no code and give 0. Count 25 and above, up to the largest uint32, also
    // gives 0.
    const uint32_t expected[25] = {0,  1,  2, 3, 5, 6, 7, 9, 13, 15, 17, 19, 22,
                                   24, 25, 0, 0, 0, 0, 0, 0, 0,  0,  0,  26};
    for (uint32_t count = 0; count < 25; ++count)
        EXPECT_EQ(channelFormatForCount(count), expected[count]) << "count " << count;
    EXPECT_EQ(channelFormatForCount(25), 0u);
    EXPECT_EQ(channelFormatForCount(0xFFFFFFFFu), 0u);
}

} // namespace
