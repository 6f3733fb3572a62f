#pragma once
// The editor's way to the plug-in side: control changes go to the core, the controller and the
// host; views the editor registers by name reach the core only through CustomViewController proxies.

#include "customviewcontroller.h"
#include "guiinterfaces.h"

#include <map>
#include <memory>
#include <string>

class PluginBase;

namespace Steinberg::Vst
{
class EditController;
}

namespace Steinberg::Vst::Ostra
{
class GUIPluginConnector final : public IGUIPluginConnector
{
  public:
    // core and plugin (the component, through its controller side) are not owned; either may be
    // null, which turns the matching calls into no-ops.
    GUIPluginConnector(PluginBase* core, EditController* plugin);
    ~GUIPluginConnector() override;

    bool attachCustomView(const std::string& name, ICustomView* view) override;
    bool detachCustomView(ICustomView* view) override;
    bool editorOpened() override;
    bool editorClosing() override;
    bool editorTick() override;
    bool attachSubController(const std::string& name, ICustomView* view) override;
    bool detachSubController(ICustomView* view) override;
    bool interceptValue(uint32_t tag, double normalizedValue) override;
    void controlChanged(uint32_t tag, double plainValue, double normalizedValue) override;
    // Passed on to the host for host parameters only.
    void beginControlEdit(uint32_t tag) override;
    void endControlEdit(uint32_t tag) override;
    double normalizedValueOf(uint32_t tag) override;
    double plainValueOf(uint32_t tag) override;

  private:
    using ControllerMap = std::map<std::string, std::unique_ptr<CustomViewController>>;

    bool attachView(ControllerMap& controllers, const std::string& name, ICustomView* view, uint32_t kind);
    bool detachView(ControllerMap& controllers, ICustomView* view, uint32_t kind);
    bool tellCore(uint32_t kind, ICustomView* view, const std::string& name);

    PluginBase* core = nullptr;       // not owned
    EditController* plugin = nullptr; // not owned
    ControllerMap customViews;        // byte-wise name order
    ControllerMap subControllers;
};
} // namespace Steinberg::Vst::Ostra
