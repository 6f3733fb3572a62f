/*
 * Loads a module, enters it and takes its factory, and undoes those steps in reverse when
 * destroyed.
 */
#include "pluginmodule.h"

#include "moduleloader.h"

using namespace Steinberg;

std::unique_ptr<PluginModule> PluginModule::load(const std::string& bundlePath, std::string& error)
{
    std::unique_ptr<PluginModule> module(new PluginModule());
    module->libraryPath = ModuleLoader::modulePathForBundle(bundlePath);
    module->library = ModuleLoader::openLibrary(module->libraryPath, error);
    // Each early return destroys the partly built module; its destructor runs the exit hook only
    // when entered is set, then closes the library.
    if (!module->library)
        return nullptr;
    if (!ModuleLoader::enterModule(module->library, error))
        return nullptr;
    module->entered = true;

    using FactoryFunction = IPluginFactory* (*)();
    auto getFactory =
        reinterpret_cast<FactoryFunction>(ModuleLoader::findSymbol(module->library, "GetPluginFactory"));
    if (!getFactory)
    {
        error = "the module exports no GetPluginFactory";
        return nullptr;
    }
    // GetPluginFactory hands out a reference of its own; owned() takes it over.
    module->pluginFactory = owned(getFactory());
    if (!module->pluginFactory)
    {
        error = "GetPluginFactory returned no factory";
        return nullptr;
    }
    return module;
}

void* PluginModule::symbol(const char* name) const
{
    return ModuleLoader::findSymbol(library, name);
}

PluginModule::~PluginModule()
{
    // The factory must go before the module's exit hook and the library unload.
    pluginFactory = nullptr;
    if (entered)
        ModuleLoader::exitModule(library);
    // Both loaders ignore a null handle here, so a module whose open failed is destroyed without a
    // call into the library.
    ModuleLoader::closeLibrary(library);
}
