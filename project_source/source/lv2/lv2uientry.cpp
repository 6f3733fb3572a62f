// The module of the LV2 UI: one X11 UI for every layout's plug-in. No C++ exception leaves a call the
// host makes.
#include "lv2editor.h"
#include "lv2guiconnector.h"
#include "lv2identity.h"
#include "plugincore.h"
#include "portlayout.h"

#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Lv2Binding;

// Walks the host's null-terminated feature array and returns the first match's data; a null array
// or no match gives null, so every optional feature below is simply treated as absent.
template <typename Data> const Data* feature(const LV2_Feature* const* features, const char* uri)
{
    for (const LV2_Feature* const* f = features; f && *f; ++f)
        if (std::strcmp((*f)->URI, uri) == 0)
            return static_cast<const Data*>((*f)->data);
    return nullptr;
}

// Everything one UI owns. The editor is reference counted by the toolkit; the UI holds the reference
// it was created with.
struct UiInstance
{
    // The UI builds its own core; only its parameter table is used, for the layout, the port
    // symbols and the editor's parameter copies.
    PluginCore core;
    std::unique_ptr<PortLayout> layout;
    std::unique_ptr<Lv2GuiConnector> connector;
    Lv2Editor* editor = nullptr;

    // Closes the window, then releases the reference the editor was created with; a UI whose
    // editor was never made skips both.
    ~UiInstance()
    {
        if (editor)
        {
            editor->close();
            editor->forget();
        }
    }
};

// Builds a UI for the plug-in URI the host names: it finds that channel variant, lays out its
// ports, learns the host's index for each port, wires the connector and opens the editor in the
// host's parent window. A missing parent, widget or URI, an unknown URI, an editor that fails to
// open, or any exception gives null; ui is a unique_ptr, so every early return frees what was
// built.
LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*,
                         LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features)
{
    try
    {
        void* parent = const_cast<void*>(feature<void>(features, LV2_UI__parent));
        if (!parent || !widget || !pluginUri)
            return nullptr;
        auto ui = std::make_unique<UiInstance>();
        const ChannelVariant* variant = nullptr;
        // The vector is kept in a local because variant points into it; when several variants
        // match, the last one wins.
        const std::vector<ChannelVariant> variants = channelVariants(ui->core);
        for (const ChannelVariant& v : variants)
            if (v.uri == pluginUri)
                variant = &v;
        if (!variant)
            return nullptr;
        ui->layout = std::make_unique<PortLayout>(ui->core, variant->formats);
        // The host's own index of each control port, by symbol where it offers the map.
        const auto* portMap = feature<LV2UI_Port_Map>(features, LV2_UI__portMap);
        std::vector<uint32_t> portIndex;
        for (uint32_t p = 0; p < ui->layout->controlPortCount(); ++p)
        {
            uint32_t index = ui->layout->firstControlPort() + p;
            // Without a port map, or for a symbol the host does not know, the layout's own index
            // is used: control port 0 of the stereo layout is 2 + 2 + 1 = 5.
            if (portMap)
            {
                // The symbol is derived from the parameter name with the same portSymbol used for
                // the layout's symbols, so "LFO Type" is looked up as "lfo_type".
                const std::string symbol =
                    portSymbol(ui->core.parameterAt(ui->layout->parameterIndexOf(p))->name);
                const uint32_t mapped = portMap->port_index(portMap->handle, symbol.c_str());
                if (mapped != LV2UI_INVALID_PORT_INDEX)
                    index = mapped;
            }
            portIndex.push_back(index);
        }
        ui->connector =
            std::make_unique<Lv2GuiConnector>(ui->core, *ui->layout, std::move(portIndex), write, controller,
                                              feature<LV2UI_Touch>(features, LV2_UI__touch));
        // The atom ports are enabled only with a URID map; their indexes are looked up by symbol
        // too, falling back to the layout's positions.
        if (const auto* map = feature<LV2_URID_Map>(features, LV2_URID__map))
        {
            auto indexOf = [&](const char* symbol, uint32_t fallback)
            {
                const uint32_t mapped =
                    portMap ? portMap->port_index(portMap->handle, symbol) : LV2UI_INVALID_PORT_INDEX;
                return mapped != LV2UI_INVALID_PORT_INDEX ? mapped : fallback;
            };
            ui->connector->enableMessages(
                *map, indexOf(Lv2Identity::controlPortSymbol, ui->layout->controlAtomPort()),
                indexOf(Lv2Identity::notifyPortSymbol, ui->layout->notifyAtomPort()));
        }
        // Created with new because the toolkit counts references; ~UiInstance releases this one,
        // including when openIn fails and ui is destroyed.
        ui->editor = new Lv2Editor(feature<LV2UI_Resize>(features, LV2_UI__resize));
        std::vector<std::unique_ptr<PluginParameter>> copies = ui->core.copyParameterList(true);
        std::vector<PluginParameter*> parameters;
        for (const auto& copy : copies)
            parameters.push_back(copy.get());
        if (!ui->editor->openIn(parent, parameters, ui->connector.get()))
            return nullptr;
        *widget = ui->editor->widget();
        // The page and size the plug-in keeps arrive as its answer, on a later port event.
        ui->connector->requestEditorSettings();
        // Ownership passes to the host here; cleanup deletes the instance.
        return ui.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

void cleanup(LV2UI_Handle handle)
{
    try
    {
        delete static_cast<UiInstance*>(handle);
    }
    catch (...)
    {
    }
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    if (!buffer)
        return;
    try
    {
        auto* ui = static_cast<UiInstance*>(handle);
        // A nonzero format is an atom event; the connector reads it and gives the changed
        // control's tag, or a negative value when it applies none.
        if (format != 0)
        {
            const int64_t id = ui->connector->atomEvent(port, format, buffer, size);
            if (id >= 0)
                ui->editor->refreshControls(static_cast<int32_t>(id));
            // The plug-in's size answers a new UI and follows a state load: the window follows too.
            if (id == VSTGUI::PluginGUI::kTagScaleGuiSize)
                if (const PluginParameter* scale = ui->core.parameterById(controlID::SCALE_GUI_SIZE))
                    ui->editor->followHostScale(static_cast<int64_t>(scale->plainValue()));
            return;
        }
        // A control event whose size is not one float is dropped instead of being read.
        if (size != sizeof(float))
            return;
        float value = 0.0f;
        std::memcpy(&value, buffer, sizeof value);
        const int64_t id = ui->connector->portEvent(port, value);
        if (id >= 0)
            ui->editor->refreshControls(static_cast<int32_t>(id));
        // For a control port, the event's own float is the new size index.
        if (id == VSTGUI::PluginGUI::kTagScaleGuiSize)
            ui->editor->followHostScale(static_cast<int64_t>(value));
    }
    catch (...)
    {
    }
}

int idle(LV2UI_Handle handle)
{
    try
    {
        static_cast<UiInstance*>(handle)->editor->idle();
    }
    catch (...)
    {
    }
    // Returning 0 tells the host the UI is still open; an exception from the editor is swallowed,
    // not reported.
    return 0;
}

const void* extensionData(const char* uri)
{
    // Static, so the pointer given to the host stays valid for as long as the module is loaded.
    static const LV2UI_Idle_Interface idleInterface{idle};
    if (uri && std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;
    return nullptr;
}

} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    static const LV2UI_Descriptor descriptor{Lv2Identity::uiUri, instantiate, cleanup, portEvent,
                                             extensionData};
    // There is a single UI, at index 0; any other index gives null, which ends the host's
    // enumeration.
    return index == 0 ? &descriptor : nullptr;
}
