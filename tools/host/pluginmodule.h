#pragma once
// One loaded VST 3 module: the library, its entry/exit calls and its factory.

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>

class PluginModule
{
  public:
    // Loads the bundle (or module file), enters the module and takes its factory; null with a
    // reason in error when any step fails.
    static std::unique_ptr<PluginModule> load(const std::string& bundlePath, std::string& error);
    ~PluginModule();

    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    Steinberg::IPluginFactory* factory() const { return pluginFactory.get(); }
    const std::string& modulePath() const { return libraryPath; }
    // An exported symbol of the module, or null.
    void* symbol(const char* name) const;

  private:
    PluginModule() = default;

    void* library = nullptr;
    bool entered = false;
    std::string libraryPath;
    Steinberg::IPtr<Steinberg::IPluginFactory> pluginFactory;
};
