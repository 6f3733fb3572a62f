// The module's exported entry points: the factory and the load hooks. Compiled only into the module.
#include "cpluginfactory.h"
#include "moduleentry.h"
#include "pluginclassinfo.h"
#include "vst3plugin.h"

#include <mutex>
#include <new>

using namespace Steinberg;

namespace
{

// One factory at a time; the host's last release ends it and the next request builds a new one.
IPluginFactory* moduleFactory = nullptr;
std::mutex factoryMutex;

class ModuleFactory : public CPluginFactory
{
  public:
    using CPluginFactory::CPluginFactory;
    ~ModuleFactory() override
    {
        std::lock_guard<std::mutex> lock(factoryMutex);
        if (moduleFactory == this)
            moduleFactory = nullptr;
    }
};

} // namespace

bool InitModule()
{
    return true;
}

bool DeinitModule()
{
    return true;
}

extern "C" SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory()
{
    std::lock_guard<std::mutex> lock(factoryMutex);
    if (moduleFactory)
    {
        moduleFactory->addRef();
        return moduleFactory;
    }
    auto* factory = new (std::nothrow) ModuleFactory(Vst::Ostra::PluginClassInfo::factoryInfo());
    if (!factory)
        return nullptr;
    // Built once per module load.
    static const PClassInfo2 classInfo = Vst::Ostra::PluginClassInfo::effectClassInfo();
    factory->registerClass(&classInfo, &Vst::Ostra::VST3Plugin::createInstance);
    moduleFactory = factory;
    return moduleFactory;
}
