/*
 * Builds the JSON module-information document from a loaded factory. factoryInfo and classes read
 * the factory's records, and classRecord picks the richest class record the factory offers.
 * addSnapshots then fills each class's "Snapshots" array from PNG files found in the bundle, so it
 * must run on a document that fromFactory has already given its "Classes". ordered_json keeps keys
 * in the order they are inserted, so the written document lists them as the code builds them.
 */
#include "moduleinfo.h"

#include "textconvert.h"

#include "pluginterfaces/base/funknown.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Steinberg;
using json = nlohmann::ordered_json;

namespace
{
// A fixed-width text field of the factory's records, which may lack its terminating zero.
std::string field(const char8* text, size_t width)
{
    size_t length = 0;
    while (length < width && text[length] != 0)
        ++length;
    return std::string(text, length);
}

// "Fx|Delay" → ["Fx", "Delay"]
json subCategories(const std::string& text)
{
    // Splits on '|' and drops empty parts, so "Fx||Delay|" gives ["Fx", "Delay"] and an empty text
    // gives an empty array.
    json list = json::array();
    size_t start = 0;
    // The loop runs while start <= size so that text after the last bar is still taken. After a
    // trailing bar, start equals size, the part is empty and is dropped, and find then returns
    // npos, which ends the loop.
    while (start <= text.size())
    {
        const size_t bar = text.find('|', start);
        const std::string part =
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!part.empty())
            list.push_back(part);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return list;
}

struct ClassRecord
{
    std::string category, name, vendor, version, sdkVersion, subCategories;
    uint32 classFlags = 0;
    int32 cardinality = 0;
};

// The richest record the factory offers: Unicode (IPluginFactory3), then IPluginFactory2, then
// the plain PClassInfo.
ClassRecord classRecord(IPluginFactory* factory, int32 index, const PClassInfo& plain)
{
    // The category and cardinality always come from the plain record. Only the name may be
    // replaced, by the Unicode version, and the vendor, versions, sub-categories and flags stay
    // empty or zero when neither richer interface answers.
    ClassRecord record;
    record.category = field(plain.category, PClassInfo::kCategorySize);
    record.name = field(plain.name, PClassInfo::kNameSize);
    record.cardinality = plain.cardinality;
    FUnknownPtr<IPluginFactory3> factory3(factory);
    FUnknownPtr<IPluginFactory2> factory2(factory);
    PClassInfoW wide{};
    PClassInfo2 info2{};
    if (factory3 && factory3->getClassInfoUnicode(index, &wide) == kResultOk)
    {
        record.name = toUtf8(wide.name, PClassInfo::kNameSize);
        record.vendor = toUtf8(wide.vendor, PClassInfoW::kVendorSize);
        record.version = toUtf8(wide.version, PClassInfoW::kVersionSize);
        record.sdkVersion = toUtf8(wide.sdkVersion, PClassInfoW::kVersionSize);
        // The sub-categories of the Unicode record are narrow characters, so they go through field
        // rather than toUtf8.
        record.subCategories = field(wide.subCategories, PClassInfoW::kSubCategoriesSize);
        record.classFlags = wide.classFlags;
    }
    else if (factory2 && factory2->getClassInfo2(index, &info2) == kResultOk)
    {
        record.vendor = field(info2.vendor, PClassInfo2::kVendorSize);
        record.version = field(info2.version, PClassInfo2::kVersionSize);
        record.sdkVersion = field(info2.sdkVersion, PClassInfo2::kVersionSize);
        record.subCategories = field(info2.subCategories, PClassInfo2::kSubCategoriesSize);
        record.classFlags = info2.classFlags;
    }
    return record;
}
} // namespace

namespace ModuleInfo
{
// Prints the 16 bytes in order, two digits each, giving 32 characters. The cast to unsigned char
// makes a byte such as 0x80 print "80" rather than a sign-extended value cut short by the
// four-byte buffer.
std::string classIdText(const TUID id)
{
    std::string text;
    char byte[4];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(byte, sizeof(byte), "%02X", static_cast<unsigned char>(id[i]));
        text += byte;
    }
    return text;
}

// Returns an empty object when the factory gives no information. The flag word becomes three named
// booleans, one per flag bit tested.
json factoryInfo(IPluginFactory* factory)
{
    PFactoryInfo info{};
    if (factory->getFactoryInfo(&info) != kResultOk)
        return json::object();
    return {{"Vendor", field(info.vendor, PFactoryInfo::kNameSize)},
            {"URL", field(info.url, PFactoryInfo::kURLSize)},
            {"E-Mail", field(info.email, PFactoryInfo::kEmailSize)},
            {"Flags",
             {{"Unicode", (info.flags & PFactoryInfo::kUnicode) != 0},
              {"Classes Discardable", (info.flags & PFactoryInfo::kClassesDiscardable) != 0},
              {"Component Non Discardable", (info.flags & PFactoryInfo::kComponentNonDiscardable) != 0}}}};
}

// The factory vendor is read once, as the fallback for classes that name no vendor, and is "" when
// getFactoryInfo fails. A class whose getClassInfo fails is left out, so the list can be shorter
// than countClasses. "Snapshots" starts empty for addSnapshots to fill.
json classes(IPluginFactory* factory)
{
    PFactoryInfo info{};
    const std::string factoryVendor =
        factory->getFactoryInfo(&info) == kResultOk ? field(info.vendor, PFactoryInfo::kNameSize) : "";
    json list = json::array();
    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo plain{};
        if (factory->getClassInfo(i, &plain) != kResultOk)
            continue;
        const ClassRecord record = classRecord(factory, i, plain);
        list.push_back({{"CID", classIdText(plain.cid)},
                        {"Category", record.category},
                        {"Name", record.name},
                        // An empty class vendor means the factory's, as hosts show it.
                        {"Vendor", record.vendor.empty() ? factoryVendor : record.vendor},
                        {"Version", record.version},
                        {"SDKVersion", record.sdkVersion},
                        {"Sub Categories", subCategories(record.subCategories)},
                        {"Class Flags", record.classFlags},
                        {"Cardinality", record.cardinality},
                        {"Snapshots", json::array()}});
    }
    return list;
}

json fromFactory(IPluginFactory* factory, const std::string& moduleName, const std::string& moduleVersion)
{
    return {{"Name", moduleName},
            {"Version", moduleVersion},
            {"Factory Info", factoryInfo(factory)},
            {"Compatibility", json::array()},
            {"Classes", classes(factory)}};
}
// Does nothing when the document has no "Classes" or the Snapshots folder is missing. The
// error_code overloads report file-system failures there instead of throwing. The folder is
// scanned once for each class.
void addSnapshots(json& document, const std::filesystem::path& bundle)
{
    const std::filesystem::path folder = bundle / "Contents" / "Resources" / "Snapshots";
    std::error_code error;
    if (!document.contains("Classes") || !std::filesystem::is_directory(folder, error))
        return;
    for (auto& cls : document["Classes"])
    {
        const std::string prefix = cls.value("CID", "") + "_snapshot";
        std::vector<std::pair<double, std::string>> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        {
            const std::string file = entry.path().filename().string();
            // A name must start with the class's prefix and end in ".png", and be at least that
            // long. For prefix "AB_snapshot", both "AB_snapshot.png" and "AB_snapshot_2x.png"
            // pass.
            if (file.size() < prefix.size() + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
                file.compare(file.size() - 4, 4, ".png") != 0)
                continue;
            // "" (scale 1) or "_2.0x"
            const std::string scale = file.substr(prefix.size(), file.size() - 4 - prefix.size());
            double factor = 1.0;
            if (!scale.empty())
            {
                char* end = nullptr;
                // A non-empty suffix must look like "_<number>x", with strtod reading from after
                // the underscore and stopping exactly at the final 'x'; e.g. "_1.5x" gives 1.5.
                // "_x", "_abcx" or a zero or negative factor skips the file.
                factor = scale.size() > 2 && scale.front() == '_' && scale.back() == 'x'
                             ? std::strtod(scale.c_str() + 1, &end)
                             : 0.0;
                if (!(factor > 0.0) || end != scale.c_str() + scale.size() - 1)
                    continue;
            }
            found.emplace_back(factor, "Contents/Resources/Snapshots/" + file);
        }
        // The sort orders by scale factor and then by path, so the scale-1 picture comes before
        // "_2.0x".
        std::sort(found.begin(), found.end());
        json list = json::array();
        for (const auto& [factor, path] : found)
            list.push_back({{"Scale Factor", factor}, {"Path", path}});
        // Replaces whatever "Snapshots" array the class had, so a class with no matching files
        // ends up with an empty array.
        cls["Snapshots"] = list;
    }
}
} // namespace ModuleInfo
