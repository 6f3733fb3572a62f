// The bundle's Contents/Resources/moduleinfo.json, which hosts read instead of loading the module,
// must say what the loaded factory says.

#include "bundlefixture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

using namespace Steinberg;
using json = nlohmann::json;

namespace
{
// The same bounded read as the factory test uses: the record's arrays may fill their width with no
// terminating zero.
std::string field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

// Writes the 16 id bytes as 32 upper-case hex digits in stored order, the form the JSON's CID
// string is compared with. Without the cast to unsigned char, a byte above 0x7F would widen to a
// negative int; its hex form would begin with FFFFFF, and the 3-byte buffer would keep only FF.
std::string hex(const TUID id)
{
    std::string text;
    for (int i = 0; i < 16; ++i)
    {
        // Room for two digits and the terminating zero.
        char byte[3];
        std::snprintf(byte, sizeof(byte), "%02X", static_cast<unsigned char>(id[i]));
        text += byte;
    }
    return text;
}

json readModuleInfo()
{
    // The file is found relative to the bundle path that the fixture takes from the environment or
    // the build.
    const std::string path = Bundle::path() + "/Contents/Resources/moduleinfo.json";
    std::ifstream in(path);
    if (!in)
    {
        // A missing file fails the test, but an empty object is still returned. The caller's
        // is_object check then passes, and the look-ups of absent keys fail it instead.
        ADD_FAILURE() << "no " << path;
        return json::object();
    }
    // With exceptions off, malformed text gives a discarded value instead of throwing. Its
    // is_object() is false, which every caller asserts.
    return json::parse(in, nullptr, false);
}
} // namespace

TEST(ModuleInfo, MatchesWhatTheLoadedFactoryReports)
{
    const json info = readModuleInfo();
    ASSERT_TRUE(info.is_object()) << "moduleinfo.json is no JSON object";
    EXPECT_EQ(info.value("Name", ""), "BrindlewaveVThree");
    EXPECT_FALSE(info.value("Version", "").empty());
    EXPECT_TRUE(info.at("Compatibility").is_array());

    IPluginFactory* factory = Bundle::module().factory();
    PFactoryInfo factoryInfo{};
    ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    const json& written = info.at("Factory Info");
    const std::string vendor = field(factoryInfo.vendor, sizeof(factoryInfo.vendor));
    EXPECT_EQ(written.at("Vendor"), vendor);
    EXPECT_EQ(written.at("URL"), field(factoryInfo.url, sizeof(factoryInfo.url)));
    EXPECT_EQ(written.at("E-Mail"), field(factoryInfo.email, sizeof(factoryInfo.email)));
    const json& flags = written.at("Flags");
    // The JSON keeps one boolean per factory flag. Each is compared with its own bit of the loaded
    // factory's flags.
    EXPECT_EQ(flags.at("Unicode"), (factoryInfo.flags & PFactoryInfo::kUnicode) != 0);
    EXPECT_EQ(flags.at("Classes Discardable"), (factoryInfo.flags & PFactoryInfo::kClassesDiscardable) != 0);
    EXPECT_EQ(flags.at("Component Non Discardable"),
              (factoryInfo.flags & PFactoryInfo::kComponentNonDiscardable) != 0);

    const json& classes = info.at("Classes");
    // Entry i of the JSON is compared with class i, so the lists must match one to one and in
    // index order.
    ASSERT_EQ(classes.size(), static_cast<size_t>(factory->countClasses()));
    FUnknownPtr<IPluginFactory2> factory2(factory);
    ASSERT_TRUE(factory2);
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        SCOPED_TRACE(i);
        PClassInfo2 cls{};
        ASSERT_EQ(factory2->getClassInfo2(i, &cls), kResultOk);
        const json& c = classes.at(static_cast<size_t>(i));
        EXPECT_EQ(c.at("CID"), hex(cls.cid));
        EXPECT_EQ(c.at("Category"), field(cls.category, sizeof(cls.category)));
        EXPECT_EQ(c.at("Name"), field(cls.name, sizeof(cls.name)));
        const std::string classVendor = field(cls.vendor, sizeof(cls.vendor));
        // An empty class vendor must be written out as the factory's vendor.
        EXPECT_EQ(c.at("Vendor"), classVendor.empty() ? vendor : classVendor);
        EXPECT_EQ(c.at("Version"), field(cls.version, sizeof(cls.version)));
        EXPECT_EQ(c.at("SDKVersion"), field(cls.sdkVersion, sizeof(cls.sdkVersion)));
        EXPECT_EQ(c.at("Class Flags"), cls.classFlags);
        EXPECT_EQ(c.at("Cardinality"), cls.cardinality);
        EXPECT_TRUE(c.at("Snapshots").is_array());
        // The sub-categories are the "|"-separated list of the record.
        std::string joined;
        for (const auto& part : c.at("Sub Categories"))
            joined += (joined.empty() ? "" : "|") + part.get<std::string>();
        EXPECT_EQ(joined, field(cls.subCategories, sizeof(cls.subCategories)));
    }
}

namespace
{
// A PNG's width and height from its header; 0 × 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path)
{
    // Reads the first 24 bytes: the 8-byte signature, then the first chunk's length and type, then
    // the width at offset 16 and the height at 20. Only bytes 1 to 3 of the signature are checked.
    // A short or missing file also gives 0 × 0.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header)) || header[1] != 'P' || header[2] != 'N' ||
        header[3] != 'G')
        return {0, 0};
    // Builds a big-endian 32-bit value. Example: the bytes 00 00 02 E5 give 741.
    auto word = [&](int at)
    {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
               (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]);
    };
    return {word(16), word(20)};
}
} // namespace

// Hosts' plug-in browsers show the editor's picture at the display's scale.
TEST(ModuleInfo, ListsTheEditorSnapshotsTheBundleCarries)
{
#if !defined(BRINDLE_TEST_SNAPSHOTS)
    // Without the macro, the test ends here as skipped.
    GTEST_SKIP() << "this build takes no editor snapshots";
#endif
    const json info = readModuleInfo();
    ASSERT_TRUE(info.is_object());
    const json& cls = info.at("Classes").at(0);
    const std::string cid = cls.at("CID");
    const json& snapshots = cls.at("Snapshots");
    // On a wrong count, the dump in the message shows the list that was actually written.
    ASSERT_EQ(snapshots.size(), 2u) << snapshots.dump();
    const struct
    {
        double factor;
        const char* suffix;
        uint32_t width, height;
    } expected[] = {{1.0, "_snapshot.png", 741, 700}, {2.0, "_snapshot_2.0x.png", 1482, 1400}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].suffix);
        EXPECT_EQ(snapshots[i].at("Scale Factor").get<double>(), expected[i].factor);
        const std::string path = snapshots[i].at("Path");
        // Paths are relative to the bundle root and are built from the class's CID string.
        EXPECT_EQ(path, "Contents/Resources/Snapshots/" + cid + expected[i].suffix);
        const auto [width, height] = pngSize(Bundle::path() + "/" + path);
        EXPECT_EQ(width, expected[i].width);
        EXPECT_EQ(height, expected[i].height);
    }
}
