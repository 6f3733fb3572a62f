#pragma once
// The core's way to the host side: parameter updates the core asks for reach the controller as if
// the host had set them.

#include "hostmessage.h"

namespace Steinberg::Vst
{
class EditController;
}

namespace Steinberg::Vst::Ostra
{
class PluginHostConnector final : public IPluginHostConnector
{
  public:
    // plugin (the component, through its controller side) is not owned; null makes it a no-op.
    explicit PluginHostConnector(EditController* plugin) : plugin(plugin) {}

    // [main thread] Kind 0 (parameter updates) sets each parameter by its plain value; other kinds
    // are ignored.
    void sendHostMessage(const HostMessage& message) override;

  private:
    EditController* plugin = nullptr; // not owned
};
} // namespace Steinberg::Vst::Ostra
