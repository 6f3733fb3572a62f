// info: what a host learns about a bundle, one "key: value" per line so scripts and tests can grep it.

#include "commands.h"
#include "moduleinfo.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "textconvert.h"

#include "pluginterfaces/vst/ivstunits.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Produces "0x" followed by upper-case hex digits with no leading zeros, e.g. 3 gives "0x3" and
// 255 gives "0xFF". The 16-byte buffer holds "0x", at most eight digits and the terminator.
std::string hex32(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

// Uses %g with nine significant digits, so 0.5 prints as "0.5" with no trailing zeros, and very
// large or very small values switch to exponent form.
std::string fixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.9g", value);
    return text;
}

// Takes characters up to the first zero byte or up to width, whichever comes first, so a field
// filled to its end without a terminator still gives a bounded string.
std::string field(const char* text, size_t width)
{
    size_t length = 0;
    while (length < width && text[length] != 0)
        ++length;
    return std::string(text, length);
}

// The factory lines appear only when getFactoryInfo succeeds. Each class's keys use its factory
// index, so a class whose getClassInfo fails is left out and the printed indices skip it, e.g.
// class[0] then class[2].
void printFactory(IPluginFactory* factory, std::ostream& out)
{
    PFactoryInfo info{};
    if (factory->getFactoryInfo(&info) == kResultOk)
    {
        out << "factory.vendor: " << field(info.vendor, PFactoryInfo::kNameSize) << "\n";
        out << "factory.url: " << field(info.url, PFactoryInfo::kURLSize) << "\n";
        out << "factory.email: " << field(info.email, PFactoryInfo::kEmailSize) << "\n";
        out << "factory.flags: " << info.flags << "\n";
    }
    const int32 count = factory->countClasses();
    out << "class.count: " << count << "\n";
    // Stays null when the factory does not offer IPluginFactory2. Classes then show only the plain
    // PClassInfo fields.
    FUnknownPtr<IPluginFactory2> factory2(factory);
    for (int32 i = 0; i < count; ++i)
    {
        const std::string key = "class[" + std::to_string(i) + "].";
        PClassInfo classInfo{};
        if (factory->getClassInfo(i, &classInfo) != kResultOk)
            continue;
        out << key << "cid: " << ModuleInfo::classIdText(classInfo.cid) << "\n";
        out << key << "category: " << field(classInfo.category, PClassInfo::kCategorySize) << "\n";
        out << key << "name: " << field(classInfo.name, PClassInfo::kNameSize) << "\n";
        // The signed cardinality is cast to unsigned so hex32 prints its raw bits.
        out << key << "cardinality: " << hex32(static_cast<uint32>(classInfo.cardinality)) << "\n";
        PClassInfo2 info2{};
        if (factory2 && factory2->getClassInfo2(i, &info2) == kResultOk)
        {
            out << key << "classFlags: " << info2.classFlags << "\n";
            out << key << "subCategories: " << field(info2.subCategories, PClassInfo2::kSubCategoriesSize)
                << "\n";
            out << key << "vendor: " << field(info2.vendor, PClassInfo2::kVendorSize) << "\n";
            out << key << "version: " << field(info2.version, PClassInfo2::kVersionSize) << "\n";
            out << key << "sdkVersion: " << field(info2.sdkVersion, PClassInfo2::kVersionSize) << "\n";
        }
    }
}

// Reports the four bus kinds in a fixed order: audio in, audio out, event in, event out. The
// ".count" line is the count the component reports, but a bus whose getBusInfo fails gets no
// lines, so there can be fewer bus blocks than the count.
void printBuses(PluginInstance& plugin, std::ostream& out)
{
    const struct
    {
        MediaType type;
        BusDirection direction;
        const char* key;
    } kinds[] = {{kAudio, kInput, "bus.audio.input"},
                 {kAudio, kOutput, "bus.audio.output"},
                 {kEvent, kInput, "bus.event.input"},
                 {kEvent, kOutput, "bus.event.output"}};
    for (const auto& kind : kinds)
    {
        const int32 count = plugin.component()->getBusCount(kind.type, kind.direction);
        out << kind.key << ".count: " << count << "\n";
        for (int32 i = 0; i < count; ++i)
        {
            BusInfo info{};
            if (plugin.component()->getBusInfo(kind.type, kind.direction, i, info) != kResultOk)
                continue;
            const std::string key = std::string(kind.key) + "[" + std::to_string(i) + "].";
            out << key << "name: " << toUtf8(info.name) << "\n";
            out << key << "type: " << (info.busType == kMain ? "main" : "aux") << "\n";
            out << key << "channels: " << info.channelCount << "\n";
            out << key << "flags: " << info.flags << "\n";
            SpeakerArrangement arrangement = 0;
            // Only audio buses are asked for a speaker arrangement, and the processor is asked
            // with the same direction and index. When that call fails, the arrangement line is
            // left out.
            if (kind.type == kAudio &&
                plugin.processor()->getBusArrangement(kind.direction, i, arrangement) == kResultOk)
                out << key << "arrangement: " << SpeakerArr::getSpeakerArrangementString(arrangement, false)
                    << "\n";
        }
    }
}

// Sample-size support and latency are read before set-up, and the tail after it. The parameter and
// unit reports that runInfo prints next therefore see a plug-in already set up.
void printProcessor(PluginInstance& plugin, std::ostream& out)
{
    IAudioProcessor* processor = plugin.processor();
    out << "processor.sample32: " << (processor->canProcessSampleSize(kSample32) == kResultOk ? "yes" : "no")
        << "\n";
    out << "processor.sample64: " << (processor->canProcessSampleSize(kSample64) == kResultOk ? "yes" : "no")
        << "\n";
    out << "processor.latency: " << processor->getLatencySamples() << "\n";
    // The tail can depend on the sample rate, so the plug-in is set up at 48000 Hz with 512-sample
    // blocks first; the key name states that rate.
    plugin.setup(48000.0, 512);
    out << "processor.tailAt48000: " << processor->getTailSamples() << "\n";
}

void printParameters(PluginInstance& plugin, std::ostream& out)
{
    IEditController* controller = plugin.controller();
    const auto parameters = plugin.parameters();
    out << "parameter.count: " << parameters.size() << "\n";
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const ParameterInfo& info = parameters[i];
        const std::string key = "parameter[" + std::to_string(i) + "].";
        // Zeroed so that defaultText prints as empty when getParamStringByValue fails or writes
        // nothing; its result is not checked.
        String128 text = {};
        controller->getParamStringByValue(info.id, info.defaultNormalizedValue, text);
        out << key << "id: " << info.id << "\n";
        out << key << "title: " << toUtf8(info.title) << "\n";
        out << key << "shortTitle: " << toUtf8(info.shortTitle) << "\n";
        out << key << "units: " << toUtf8(info.units) << "\n";
        out << key << "stepCount: " << info.stepCount << "\n";
        out << key << "flags: " << hex32(static_cast<uint32>(info.flags)) << "\n";
        out << key << "unit: " << info.unitId << "\n";
        out << key << "default: " << fixed(info.defaultNormalizedValue) << "\n";
        out << key << "defaultPlain: "
            << fixed(controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue)) << "\n";
        out << key << "defaultText: " << toUtf8(text) << "\n";
    }
}

// Units and program lists come from IUnitInfo, queried on the controller. Without it, only
// "unit.count: 0" is printed and no programList lines at all.
void printUnits(PluginInstance& plugin, std::ostream& out)
{
    FUnknownPtr<IUnitInfo> units(plugin.controller());
    if (!units)
    {
        out << "unit.count: 0\n";
        return;
    }
    const int32 unitCount = units->getUnitCount();
    out << "unit.count: " << unitCount << "\n";
    for (int32 i = 0; i < unitCount; ++i)
    {
        UnitInfo info{};
        if (units->getUnitInfo(i, info) != kResultOk)
            continue;
        const std::string key = "unit[" + std::to_string(i) + "].";
        out << key << "id: " << info.id << "\n";
        out << key << "parent: " << info.parentUnitId << "\n";
        out << key << "name: " << toUtf8(info.name) << "\n";
        out << key << "programList: " << info.programListId << "\n";
    }
    const int32 listCount = units->getProgramListCount();
    out << "programList.count: " << listCount << "\n";
    for (int32 i = 0; i < listCount; ++i)
    {
        ProgramListInfo info{};
        if (units->getProgramListInfo(i, info) != kResultOk)
            continue;
        const std::string key = "programList[" + std::to_string(i) + "].";
        out << key << "id: " << info.id << "\n";
        out << key << "name: " << toUtf8(info.name) << "\n";
        out << key << "programCount: " << info.programCount << "\n";
        // Programs are named by their list's id and index. A name that cannot be read is skipped,
        // so programCount can be larger than the number of program lines.
        for (int32 p = 0; p < info.programCount; ++p)
        {
            String128 name = {};
            if (units->getProgramName(info.id, p, name) == kResultOk)
                out << key << "program[" << p << "]: " << toUtf8(name) << "\n";
        }
    }
}

// The same facts as one JSON document, for programs.
using json = nlohmann::ordered_json;

// Holds the same bus facts as printBuses, as an object of four arrays keyed audioInputs,
// audioOutputs, eventInputs and eventOutputs. A bus whose getBusInfo fails is dropped, so an array
// position need not equal the bus index. "arrangement" is present only for audio buses whose query
// succeeds.
json busesJson(PluginInstance& plugin)
{
    json buses = json::object();
    const struct
    {
        MediaType type;
        BusDirection direction;
        const char* key;
    } kinds[] = {{kAudio, kInput, "audioInputs"},
                 {kAudio, kOutput, "audioOutputs"},
                 {kEvent, kInput, "eventInputs"},
                 {kEvent, kOutput, "eventOutputs"}};
    for (const auto& kind : kinds)
    {
        json list = json::array();
        const int32 count = plugin.component()->getBusCount(kind.type, kind.direction);
        for (int32 i = 0; i < count; ++i)
        {
            BusInfo info{};
            if (plugin.component()->getBusInfo(kind.type, kind.direction, i, info) != kResultOk)
                continue;
            json bus = {{"name", toUtf8(info.name)},
                        {"type", info.busType == kMain ? "main" : "aux"},
                        {"channels", info.channelCount},
                        {"flags", info.flags}};
            SpeakerArrangement arrangement = 0;
            if (kind.type == kAudio &&
                plugin.processor()->getBusArrangement(kind.direction, i, arrangement) == kResultOk)
                bus["arrangement"] = SpeakerArr::getSpeakerArrangementString(arrangement, false);
            list.push_back(bus);
        }
        buses[kind.key] = list;
    }
    return buses;
}

// Unlike the text report, each entry also carries minPlain and maxPlain: the plain values at
// normalized 0.0 and 1.0. The default text buffer is zeroed and its call left unchecked, as in
// printParameters.
json parametersJson(PluginInstance& plugin)
{
    IEditController* controller = plugin.controller();
    json list = json::array();
    for (const ParameterInfo& info : plugin.parameters())
    {
        String128 text = {};
        controller->getParamStringByValue(info.id, info.defaultNormalizedValue, text);
        list.push_back(
            {{"id", info.id},
             {"title", toUtf8(info.title)},
             {"shortTitle", toUtf8(info.shortTitle)},
             {"units", toUtf8(info.units)},
             {"stepCount", info.stepCount},
             {"flags", info.flags},
             {"unit", info.unitId},
             {"default", info.defaultNormalizedValue},
             {"defaultPlain", controller->normalizedParamToPlain(info.id, info.defaultNormalizedValue)},
             {"defaultText", toUtf8(text)},
             {"minPlain", controller->normalizedParamToPlain(info.id, 0.0)},
             {"maxPlain", controller->normalizedParamToPlain(info.id, 1.0)}});
    }
    return list;
}

// Both arrays are always present, and both are empty when the controller has no IUnitInfo. The
// shape matches printUnits, with program names gathered into a "programs" array per list.
json unitsJson(PluginInstance& plugin)
{
    json result = {{"units", json::array()}, {"programLists", json::array()}};
    FUnknownPtr<IUnitInfo> units(plugin.controller());
    if (!units)
        return result;
    for (int32 i = 0; i < units->getUnitCount(); ++i)
    {
        UnitInfo info{};
        if (units->getUnitInfo(i, info) == kResultOk)
            result["units"].push_back({{"id", info.id},
                                       {"parent", info.parentUnitId},
                                       {"name", toUtf8(info.name)},
                                       {"programList", info.programListId}});
    }
    for (int32 i = 0; i < units->getProgramListCount(); ++i)
    {
        ProgramListInfo info{};
        if (units->getProgramListInfo(i, info) != kResultOk)
            continue;
        json programs = json::array();
        for (int32 p = 0; p < info.programCount; ++p)
        {
            String128 name = {};
            if (units->getProgramName(info.id, p, name) == kResultOk)
                programs.push_back(toUtf8(name));
        }
        result["programLists"].push_back(
            {{"id", info.id}, {"name", toUtf8(info.name)}, {"programs", programs}});
    }
    return result;
}

// Latency and sample-size support are read before setup(48000, 512) and the tail after it, as
// printProcessor does. unitsJson runs once, and its two arrays become two top-level keys.
json infoJson(const PluginModule& module, PluginInstance& plugin)
{
    IAudioProcessor* processor = plugin.processor();
    json processorFacts = {{"sample32", processor->canProcessSampleSize(kSample32) == kResultOk},
                           {"sample64", processor->canProcessSampleSize(kSample64) == kResultOk},
                           {"latency", processor->getLatencySamples()}};
    plugin.setup(48000.0, 512);
    processorFacts["tailAt48000"] = processor->getTailSamples();
    const json units = unitsJson(plugin);
    return {{"module", module.modulePath()},
            {"factory", ModuleInfo::factoryInfo(module.factory())},
            {"classes", ModuleInfo::classes(module.factory())},
            {"singleComponent", plugin.isSingleComponent()},
            {"buses", busesJson(plugin)},
            {"processor", processorFacts},
            {"parameters", parametersJson(plugin)},
            {"units", units["units"]},
            {"programLists", units["programLists"]}};
}
} // namespace

// Accepts exactly one bundle and an optional --json in any position. Any other "--" option or a
// second positional argument exits with 2, e.g. "info a.vst3 b" fails on "b". A module or instance
// that cannot be made exits with 1.
int runInfo(const Arguments& args, std::ostream& out, std::ostream& err)
{
    std::string bundle;
    bool asJson = false;
    for (const std::string& arg : args)
    {
        if (arg == "--json")
            asJson = true;
        else if (arg.rfind("--", 0) == 0 || !bundle.empty())
        {
            err << "info: unexpected argument \"" << arg
                << "\"\nusage: brindlewave-host info BUNDLE [--json]\n";
            return 2;
        }
        else
            bundle = arg;
    }
    if (bundle.empty())
    {
        err << "usage: brindlewave-host info BUNDLE [--json]\n";
        return 2;
    }
    std::string error;
    auto module = PluginModule::load(bundle, error);
    if (!module)
    {
        err << "info: cannot load " << bundle << ": " << error << "\n";
        return 1;
    }
    auto plugin = PluginInstance::create(module->factory(), error);
    if (!plugin)
    {
        err << "info: cannot create the effect of " << bundle << ": " << error << "\n";
        return 1;
    }
    if (asJson)
    {
        // dump(2) indents nested levels by two spaces.
        out << infoJson(*module, *plugin).dump(2) << "\n";
        return 0;
    }
    // The text report runs in a fixed order: module, factory, single-component flag, buses,
    // processor, parameters, units.
    out << "module: " << module->modulePath() << "\n";
    printFactory(module->factory(), out);
    out << "instance.singleComponent: " << (plugin->isSingleComponent() ? "yes" : "no") << "\n";
    printBuses(*plugin, out);
    printProcessor(*plugin, out);
    printParameters(*plugin, out);
    printUnits(*plugin, out);
    return 0;
}
