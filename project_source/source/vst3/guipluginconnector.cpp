/*
 * Relays editor events to the core as EditorMessages, and control edits to the core, the
 * controller and the host. Registered views are wrapped in CustomViewController proxies, kept by
 * name in two maps. The core is handed the proxy. Proxies are only retargeted and never removed
 * here, so the core's pointer stays valid while the connector lives.
 */
#include "guipluginconnector.h"

#include "pluginbase.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst::Ostra
{
GUIPluginConnector::GUIPluginConnector(PluginBase* core, EditController* plugin) : core(core), plugin(plugin)
{
}

GUIPluginConnector::~GUIPluginConnector() = default;

bool GUIPluginConnector::tellCore(uint32_t kind, ICustomView* view, const std::string& name)
{
    // Without a core, every message reports false.
    if (!core)
        return false;
    EditorMessage message;
    message.kind = kind;
    message.view = view;
    message.name = name;
    return core->onEditorMessage(message);
}

bool GUIPluginConnector::attachView(ControllerMap& controllers, const std::string& name, ICustomView* view,
                                    uint32_t kind)
{
    // A view registered again under a known name reuses its proxy, which the core may still hold.
    auto& controller = controllers[name];
    // operator[] inserts an empty entry for a new name. The first attach therefore creates the
    // proxy, and later attaches retarget it, waiting out any push to the old view.
    if (controller)
        controller->setTarget(view);
    else
        controller = std::make_unique<CustomViewController>(view);
    // The core receives the proxy, never the view itself.
    return tellCore(kind, controller.get(), name);
}

bool GUIPluginConnector::detachView(ControllerMap& controllers, ICustomView* view, uint32_t kind)
{
    // Only the first proxy in name order that targets the view is cleared and reported. A view
    // that is not found returns false without telling the core.
    for (auto& entry : controllers)
    {
        if (entry.second->currentTarget() != view)
            continue;
        entry.second->setTarget(nullptr);
        return tellCore(kind, entry.second.get(), std::string());
    }
    return false;
}

bool GUIPluginConnector::attachCustomView(const std::string& name, ICustomView* view)
{
    return attachView(customViews, name, view, kCustomViewAttached);
}

bool GUIPluginConnector::detachCustomView(ICustomView* view)
{
    return detachView(customViews, view, kCustomViewDetached);
}

bool GUIPluginConnector::attachSubController(const std::string& name, ICustomView* view)
{
    return attachView(subControllers, name, view, kSubControllerAttached);
}

bool GUIPluginConnector::detachSubController(ICustomView* view)
{
    return detachView(subControllers, view, kSubControllerDetached);
}

bool GUIPluginConnector::editorOpened()
{
    return tellCore(kEditorOpened, nullptr, std::string());
}

bool GUIPluginConnector::editorClosing()
{
    if (!core)
        return false;
    // The editor's views are about to go; no proxy may point at them afterwards.
    for (auto& entry : customViews)
        entry.second->setTarget(nullptr);
    for (auto& entry : subControllers)
        entry.second->setTarget(nullptr);
    return tellCore(kEditorClosing, nullptr, std::string());
}

bool GUIPluginConnector::editorTick()
{
    return tellCore(kEditorTimerTick, nullptr, std::string());
}

bool GUIPluginConnector::interceptValue(uint32_t, double)
{
    return false;
}

void GUIPluginConnector::controlChanged(uint32_t tag, double plainValue, double normalizedValue)
{
    // The core gets the plain value first. The controller then stores the normalised value, and
    // performEdit passes it to the host.
    if (core)
        core->onEditorParameterChange(tag, plainValue);
    if (!plugin)
        return;
    plugin->setParamNormalized(tag, normalizedValue);
    plugin->performEdit(tag, normalizedValue);
}

void GUIPluginConnector::beginControlEdit(uint32_t tag)
{
    // A tag without a parameter object on the controller is never announced to the host.
    if (plugin && plugin->getParameterObject(tag))
        plugin->beginEdit(tag);
}

void GUIPluginConnector::endControlEdit(uint32_t tag)
{
    if (plugin && plugin->getParameterObject(tag))
        plugin->endEdit(tag);
}

double GUIPluginConnector::normalizedValueOf(uint32_t tag)
{
    Parameter* parameter = plugin ? plugin->getParameterObject(tag) : nullptr;
    return parameter ? parameter->getNormalized() : 0.0;
}

double GUIPluginConnector::plainValueOf(uint32_t tag)
{
    Parameter* parameter = plugin ? plugin->getParameterObject(tag) : nullptr;
    // Converts through the parameter's own taper, so a curve parameter gives its curved value; an
    // unknown tag gives 0.
    return parameter ? parameter->toPlain(parameter->getNormalized()) : 0.0;
}
} // namespace Steinberg::Vst::Ostra
