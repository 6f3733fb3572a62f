// The module's LV2 entry: one descriptor per channel layout of the core, and the state extension.
// No C++ exception leaves a call the host makes.
#include "lv2identity.h"
#include "lv2plugin.h"
#include "plugincore.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Lv2Binding::Lv2Plugin;

// The handle the host receives; cleanup deletes it along with the plug-in.
struct Instance
{
    std::unique_ptr<Lv2Plugin> plugin;
};

// The descriptors, built once from the core's layouts; the URIs they point to live as long.
struct DescriptorTable
{
    std::vector<Lv2Binding::ChannelVariant> variants;
    std::vector<LV2_Descriptor> descriptors;
};

// Declared ahead because instantiate reads the table while the table's descriptors point back at
// instantiate.
const DescriptorTable* descriptorTable();

Instance* instanceOf(LV2_Handle handle)
{
    return static_cast<Instance*>(handle);
}

const LV2_URID_Map* findUridMap(const LV2_Feature* const* features)
{
    // Both the array pointer and its entries may be null; the list ends at the first null entry.
    for (const LV2_Feature* const* f = features; f && *f; ++f)
        if (std::strcmp((*f)->URI, LV2_URID__map) == 0)
            return static_cast<const LV2_URID_Map*>((*f)->data);
    return nullptr;
}

LV2_Handle instantiate(const LV2_Descriptor* descriptor, double sampleRate, const char*,
                       const LV2_Feature* const* features)
{
    try
    {
        const DescriptorTable* table = descriptorTable();
        if (!table)
            return nullptr;
        // The host hands back one of the pointers that lv2_descriptor returned, so the address
        // identifies the channel layout at the same index.
        for (std::size_t i = 0; i < table->descriptors.size(); ++i)
        {
            if (&table->descriptors[i] != descriptor)
                continue;
            auto instance = std::make_unique<Instance>();
            // Without the map the plug-in still runs; only its state and its atom ports go unused.
            instance->plugin =
                Lv2Plugin::create(sampleRate, table->variants[i].formats, findUridMap(features));
            if (!instance->plugin)
                return nullptr;
            // Ownership passes to the host as the handle until cleanup.
            return instance.release();
        }
        return nullptr;
    }
    catch (...)
    {
        return nullptr;
    }
}

void connectPort(LV2_Handle handle, uint32_t port, void* data)
{
    // These calls assume a handle that instantiate returned successfully.
    instanceOf(handle)->plugin->connectPort(port, data);
}

void activate(LV2_Handle handle)
{
    instanceOf(handle)->plugin->activate();
}

void run(LV2_Handle handle, uint32_t frameCount)
{
    instanceOf(handle)->plugin->run(frameCount);
}

// Nothing to undo; activate resets the core for the rate.
void deactivate(LV2_Handle) {}

void cleanup(LV2_Handle handle)
{
    delete instanceOf(handle);
}

LV2_State_Status saveState(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle storeHandle,
                           uint32_t, const LV2_Feature* const*)
{
    try
    {
        return instanceOf(handle)->plugin->saveState(store, storeHandle);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restoreState(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                              LV2_State_Handle retrieveHandle, uint32_t, const LV2_Feature* const*)
{
    try
    {
        return instanceOf(handle)->plugin->restoreState(retrieve, retrieveHandle);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

const void* extensionData(const char* uri)
{
    // Static, so the pointer handed to the host stays valid for the module's lifetime.
    static const LV2_State_Interface stateInterface{saveState, restoreState};
    if (uri && std::strcmp(uri, LV2_STATE__interface) == 0)
        return &stateInterface;
    return nullptr;
}

const DescriptorTable* descriptorTable()
{
    // A local static is built once even under concurrent first calls; if building throws, the
    // table stays null and every later lookup finds no descriptors.
    static const std::unique_ptr<DescriptorTable> table = []() -> std::unique_ptr<DescriptorTable>
    {
        try
        {
            auto built = std::make_unique<DescriptorTable>();
            // A temporary core, used only to read the channel layouts.
            const PluginCore core;
            built->variants = Lv2Binding::channelVariants(core);
            // Each descriptor keeps its variant's uri.c_str(); those pointers stay valid because
            // variants is not touched after this loop and the table lives as long as the module.
            for (const Lv2Binding::ChannelVariant& variant : built->variants)
                built->descriptors.push_back(LV2_Descriptor{variant.uri.c_str(), instantiate, connectPort,
                                                            activate, run, deactivate, cleanup,
                                                            extensionData});
            return built;
        }
        catch (...)
        {
            return nullptr;
        }
    }();
    return table.get();
}

} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    const DescriptorTable* table = descriptorTable();
    // An index past the last descriptor returns null, which ends the host's enumeration.
    if (!table || index >= table->descriptors.size())
        return nullptr;
    return &table->descriptors[index];
}
