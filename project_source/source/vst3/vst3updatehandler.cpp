#include "vst3updatehandler.h"

#include "controlbinding.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst::Ostra
{
void PLUGIN_API VST3UpdateHandler::update(FUnknown*, int32 message)
{
    if (message != IDependent::kChanged || !binding || !plugin)
        return;
    const auto normalized = static_cast<float>(plugin->getParamNormalized(binding->parameter.id));
    const PluginParameter& parameter = binding->parameter;
    float plain;
    if (binding->hasSnapshot && normalized == static_cast<float>(parameter.normalizedDefault()))
        plain = static_cast<float>(parameter.defaultPlain);
    else
        plain = static_cast<float>(parameter.plainFromNormalized(normalized, true));
    binding->applyPlainValue(plain, nullptr);
}
} // namespace Steinberg::Vst::Ostra
