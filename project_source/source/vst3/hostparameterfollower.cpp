#include "hostparameterfollower.h"

#include "controlbinding.h"
#include "plugingui.h"
#include "vst3updatehandler.h"

#include "base/source/updatehandler.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst::Ostra
{
HostParameterFollower::HostParameterFollower() = default;

HostParameterFollower::~HostParameterFollower()
{
    stop();
}

void HostParameterFollower::follow(EditController& controller, const std::function<bool(ParamID)>& shown)
{
    // Parameter changes reach dependents only through the SDK's update handler.
    UpdateHandler::instance();
    const int32 parameterCount = controller.getParameterCount();
    for (int32 index = 0; index < parameterCount; ++index)
    {
        ParameterInfo info{};
        if (controller.getParameterInfo(index, info) != kResultOk)
            continue;
        Parameter* parameter = controller.getParameterObject(info.id);
        if (!parameter || handlers.count(info.id) || !shown(info.id))
            continue;
        auto handler = owned(new VST3UpdateHandler(parameter));
        handlers[info.id] = handler;
        followed[info.id] = parameter;
        parameter->addDependent(handler);
    }
}

void HostParameterFollower::stop()
{
    for (auto& [id, handler] : handlers)
    {
        auto parameter = followed.find(id);
        if (parameter != followed.end())
            parameter->second->removeDependent(handler);
    }
    followed.clear();
    handlers.clear();
}

bool HostParameterFollower::newestValue(ParamID id, double& normalized) const
{
    auto handler = handlers.find(id);
    if (handler == handlers.end())
        return false;
    normalized = handler->second->newestValue();
    return true;
}

// A tag without a binding needs nothing but the zoom: a page built later reads the newest value.
void HostParameterFollower::applyChanges(VSTGUI::PluginGUI& gui)
{
    if (!gui.isOpen())
        return;
    for (auto& [id, handler] : handlers)
    {
        double changed = 0.0;
        if (!handler->takeChange(changed))
            continue;
        VSTGUI::ControlBinding* binding = gui.bindingFor(static_cast<int32_t>(id));
        if (binding && binding->isHeld())
        {
            handler->deferChange();
            continue;
        }
        // The zoom follows the host whether or not the page with its menu is shown, read as the
        // menu reads the value.
        if (id == static_cast<ParamID>(VSTGUI::PluginGUI::kTagScaleGuiSize))
            if (const PluginParameter* scale = gui.snapshotParameter(id))
                gui.followHostScale(static_cast<int64_t>(
                    static_cast<float>(scale->plainFromNormalized(static_cast<float>(changed)))));
        if (!binding)
            continue;
        const float plain = binding->plainFromPosition(static_cast<float>(changed));
        binding->applyPlainValue(plain, nullptr);
    }
}
} // namespace Steinberg::Vst::Ostra
