/*
 * Forwards the core's parameter requests to the controller: each plain value is turned into a
 * normalized position and set, as if the host had set it.
 */
#include "pluginhostconnector.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst::Ostra
{
void PluginHostConnector::sendHostMessage(const HostMessage& message)
{
    if (message.kind != 0 || !plugin)
        return;
    for (const HostParameterUpdate& update : message.parameterUpdates)
    {
        // The controller's own parameter converts the value, so that parameter's taper decides the
        // position.
        const ParamValue normalized = plugin->plainParamToNormalized(update.controlID, update.value);
        plugin->setParamNormalized(update.controlID, normalized);
    }
}
} // namespace Steinberg::Vst::Ostra
