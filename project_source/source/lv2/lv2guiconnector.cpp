#include "lv2guiconnector.h"

#include "pluginbase.h"
#include "portvalue.h"

namespace Lv2Binding
{

Lv2GuiConnector::Lv2GuiConnector(PluginBase& core, const PortLayout& layout, std::vector<uint32_t> portIndex,
                                 LV2UI_Write_Function write, LV2UI_Controller controller,
                                 const LV2UI_Touch* touch)
    : core(core), layout(layout), portIndex(std::move(portIndex)), write(write), controller(controller),
      touch(touch)
{
}

int64_t Lv2GuiConnector::hostPortOf(uint32_t id) const
{
    const int32_t port = layout.portOfParameterId(id);
    if (port < 0)
        return -1;
    return portIndex[static_cast<uint32_t>(port) - layout.firstControlPort()];
}

int64_t Lv2GuiConnector::portEvent(uint32_t port, float value)
{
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
    // The editor's own settings (page, size) have no port: they stay with this UI.
    parameter->storePlainValue(plainValue);
    const int64_t port = hostPortOf(tag);
    if (port < 0 || !write)
        return;
    const auto value = static_cast<float>(plainValue);
    write(controller, static_cast<uint32_t>(port), sizeof value, 0, &value);
}

void Lv2GuiConnector::beginControlEdit(uint32_t tag)
{
    const int64_t port = hostPortOf(tag);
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
    return parameter ? PortValue::hostPosition(*parameter, parameter->plainValue()) : 0.0;
}

double Lv2GuiConnector::plainValueOf(uint32_t tag)
{
    const PluginParameter* parameter = core.parameterById(tag);
    return parameter ? parameter->plainValue() : 0.0;
}

} // namespace Lv2Binding
