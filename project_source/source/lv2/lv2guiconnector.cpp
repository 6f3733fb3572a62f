/*
 * Carries the editor's edits out of the UI: plain values go to ports through the host's write
 * function, gestures through ui:touch, and the page and size as patch atoms written to the control
 * atom port. Port values and notify atoms from the host go the other way, into the UI's own core,
 * whose parameters then answer the editor's value queries. Messages work only after
 * enableMessages, which sets the URIs that sendMessage and atomEvent check first.
 */
#include "lv2guiconnector.h"

#include "controlids.h"
#include "pluginbase.h"
#include "portvalue.h"

#include <algorithm>
#include <cstring>

namespace Lv2Binding
{

Lv2GuiConnector::Lv2GuiConnector(PluginBase& core, const PortLayout& layout, std::vector<uint32_t> portIndex,
                                 LV2UI_Write_Function write, LV2UI_Controller controller,
                                 const LV2UI_Touch* touch)
    : core(core), layout(layout), portIndex(std::move(portIndex)), write(write), controller(controller),
      touch(touch)
{
}

void Lv2GuiConnector::enableMessages(const LV2_URID_Map& uridMap, uint32_t controlPort, uint32_t notifyPort)
{
    map = &uridMap;
    uris.emplace(uridMap);
    controlAtomPort = controlPort;
    notifyAtomPort = notifyPort;
}

template <typename Forge> void Lv2GuiConnector::sendMessage(Forge forgeMessage)
{
    if (!uris || !write)
        return;
    // A message that does not fit these 128 bytes makes the forge fail, and then nothing is sent.
    alignas(LV2_Atom) uint8_t buffer[128];
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(map));
    lv2_atom_forge_set_buffer(&forge, buffer, sizeof buffer);
    if (!forgeMessage(forge))
        return;
    LV2_Atom atom{};
    // The header is copied out to read the body size; the write covers header plus body.
    std::memcpy(&atom, buffer, sizeof atom);
    write(controller, controlAtomPort, static_cast<uint32_t>(sizeof(LV2_Atom) + atom.size),
          uris->atomEventTransfer, buffer);
}

void Lv2GuiConnector::requestEditorSettings()
{
    sendMessage([this](LV2_Atom_Forge& forge) { return forgeGet(forge, *uris); });
}

int64_t Lv2GuiConnector::atomEvent(uint32_t port, uint32_t format, const void* atom, uint32_t size)
{
    if (!uris || port != notifyAtomPort || format != uris->atomEventTransfer)
        return -1;
    const PatchMessage message = readPatchMessage(atom, size, *uris);
    if (message.kind != PatchMessage::Set)
        return -1;
    // A Set whose property is not the view is taken as the size.
    const uint32_t id = message.property == uris->view ? controlID::m_uVIEW : controlID::SCALE_GUI_SIZE;
    PluginParameter* parameter = core.parameterById(id);
    if (!parameter || parameter->entries.empty())
        return -1;
    // With 5 entries, an index of 9 becomes 4 and -1 becomes 0.
    const auto last = static_cast<int32_t>(parameter->entries.size()) - 1;
    parameter->storePlainValue(std::clamp(message.value, 0, last));
    return id;
}

int64_t Lv2GuiConnector::hostPortOf(uint32_t id) const
{
    const int32_t port = layout.portOfParameterId(id);
    if (port < 0)
        return -1;
    // portIndex is keyed by the control port's offset from the first control port; with the first
    // control port at 5, layout port 7 reads portIndex[2].
    return portIndex[static_cast<uint32_t>(port) - layout.firstControlPort()];
}

int64_t Lv2GuiConnector::portEvent(uint32_t port, float value)
{
    // p is the control slot whose host index matches; a port that is not a control port is
    // reported as -1.
    for (uint32_t p = 0; p < portIndex.size(); ++p)
    {
        if (portIndex[p] != port)
            continue;
        PluginParameter* parameter = core.parameterAt(layout.parameterIndexOf(p));
        parameter->storePlainValue(value);
        return parameter->id;
    }
    return -1;
}

void Lv2GuiConnector::controlChanged(uint32_t tag, double plainValue, double)
{
    PluginParameter* parameter = core.parameterById(tag);
    if (!parameter)
        return;
    parameter->storePlainValue(plainValue);
    // The editor's own settings (page, size) have no port: the plug-in keeps them for the next UI.
    if (tag == controlID::m_uVIEW || tag == controlID::SCALE_GUI_SIZE)
    {
        // The message carries the stored value as an entry index, truncated from the plain value.
        const auto index = static_cast<int32_t>(parameter->plainValue());
        sendMessage(
            [&](LV2_Atom_Forge& forge) {
                return forgeSet(forge, *uris, tag == controlID::m_uVIEW ? uris->view : uris->scaleGui, index);
            });
        return;
    }
    const int64_t port = hostPortOf(tag);
    if (port < 0 || !write)
        return;
    const auto value = static_cast<float>(plainValue);
    // Protocol 0 is a plain float control value of 4 bytes.
    write(controller, static_cast<uint32_t>(port), sizeof value, 0, &value);
}

void Lv2GuiConnector::beginControlEdit(uint32_t tag)
{
    const int64_t port = hostPortOf(tag);
    // Begin and end are only sent for parameters that have a port, and only when the host offered
    // touch.
    if (port >= 0 && touch)
        touch->touch(touch->handle, static_cast<uint32_t>(port), true);
}

void Lv2GuiConnector::endControlEdit(uint32_t tag)
{
    const int64_t port = hostPortOf(tag);
    if (port >= 0 && touch)
        touch->touch(touch->handle, static_cast<uint32_t>(port), false);
}

double Lv2GuiConnector::normalizedValueOf(uint32_t tag)
{
    const PluginParameter* parameter = core.parameterById(tag);
    // The position is the one the host's port would show for the stored plain value; an unknown
    // tag reads as 0.
    return parameter ? PortValue::hostPosition(*parameter, parameter->plainValue()) : 0.0;
}

double Lv2GuiConnector::plainValueOf(uint32_t tag)
{
    const PluginParameter* parameter = core.parameterById(tag);
    return parameter ? parameter->plainValue() : 0.0;
}

} // namespace Lv2Binding
