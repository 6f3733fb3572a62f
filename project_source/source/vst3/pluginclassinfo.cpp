/*
 * Turns the module identity into the factory and class records the host reads. classIdFromText
 * checks the braced id text at fixed offsets and converts each group with readHex, which uses
 * hexDigit, and copyText fills every fixed-size character field. factoryInfo and effectClassInfo
 * are built only from these helpers and the identity constants, so no state is shared between
 * calls.
 */
#include "pluginclassinfo.h"

#include "pluginidentity.h"

#include <cstdint>
#include <cstring>

namespace Steinberg::Vst::Ostra
{

namespace
{

// -1 marks any character outside 0-9, a-f and A-F, so readHex can reject the whole group.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads count hex digits starting at text[first]; false if any is not a hex digit.
bool readHex(const char* text, size_t first, size_t count, uint32_t& value)
{
    value = 0;
    for (size_t i = first; i < first + count; ++i)
    {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return false;
        // Each digit shifts the earlier ones up four bits: "1A" gives 1, then 0x10 | 0xA = 0x1A;
        // the callers here read at most 8 digits, which fit in 32 bits.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return true;
}

} // namespace

bool PluginClassInfo::classIdFromText(const char* text, TUID cid)
{
    std::memset(cid, 0, sizeof(TUID));
    // 38 characters is 32 hex digits, four hyphens and two braces; the fixed offsets below depend
    // on exactly this length.
    if (!text || std::strlen(text) != 38)
        return false;
    if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' ||
        text[37] != '}')
        return false;

    uint32_t data1 = 0;
    uint32_t data2 = 0;
    uint32_t data3 = 0;
    if (!readHex(text, 1, 8, data1) || !readHex(text, 10, 4, data2) || !readHex(text, 15, 4, data3))
        return false;
    uint8_t tail[8] = {};
    // Two bytes from the fourth group, six from the fifth, in text order.
    static constexpr size_t tailPositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (size_t i = 0; i < 8; ++i)
    {
        uint32_t byte = 0;
        if (!readHex(text, tailPositions[i], 2, byte))
            return false;
        tail[i] = static_cast<uint8_t>(byte);
    }

    uint8_t bytes[16] = {};
    // The first three groups are stored least significant byte first, so data1 0x12345678 becomes
    // the bytes 78 56 34 12, while the eight tail bytes keep text order.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(data1 >> (8 * i));
    bytes[4] = static_cast<uint8_t>(data2);
    bytes[5] = static_cast<uint8_t>(data2 >> 8);
    bytes[6] = static_cast<uint8_t>(data3);
    bytes[7] = static_cast<uint8_t>(data3 >> 8);
    std::memcpy(bytes + 8, tail, 8);
    std::memcpy(cid, bytes, sizeof(TUID));
    return true;
}

void PluginClassInfo::copyText(char8* field, size_t width, const char* text)
{
    if (!field || width == 0)
        return;
    // Clearing the whole field first zeroes everything after the copied text, and a null text
    // leaves an empty field.
    std::memset(field, 0, width);
    if (!text)
        return;
    // The loop stops one byte short of width: width 4 and "abcdef" give "abc" followed by the
    // zero.
    for (size_t i = 0; i + 1 < width && text[i] != 0; ++i)
        field[i] = text[i];
}

PFactoryInfo PluginClassInfo::factoryInfo()
{
    PFactoryInfo info;
    copyText(info.vendor, PFactoryInfo::kNameSize, PluginIdentity::vendorName);
    copyText(info.url, PFactoryInfo::kURLSize, PluginIdentity::vendorUrl);
    copyText(info.email, PFactoryInfo::kEmailSize, PluginIdentity::vendorEmail);
    info.flags = PFactoryInfo::kUnicode;
    return info;
}

PClassInfo2 PluginClassInfo::effectClassInfo()
{
    PClassInfo2 info;
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
    classIdFromText(PluginIdentity::classIdText, info.cid);
    info.cardinality = PClassInfo::kManyInstances;
    copyText(info.category, PClassInfo::kCategorySize, "Audio Module Class");
    copyText(info.name, PClassInfo::kNameSize, PluginIdentity::pluginName);
    info.classFlags = 0;
    // A type code of 1 registers the class as an instrument synth; any other code registers it as
    // an effect.
    copyText(info.subCategories, PClassInfo2::kSubCategoriesSize,
             PluginIdentity::pluginTypeCode == 1 ? "Instrument|Synth" : "Fx");
    // Empty, so the host shows the factory's vendor.
    copyText(info.vendor, PClassInfo2::kVendorSize, "");
    copyText(info.version, PClassInfo2::kVersionSize, "1.0.0.001");
    copyText(info.sdkVersion, PClassInfo2::kVersionSize, "VST 3.7.2");
    return info;
}

} // namespace Steinberg::Vst::Ostra
