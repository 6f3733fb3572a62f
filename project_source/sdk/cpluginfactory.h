#pragma once
// The module's class factory: keeps the factory information and the registered classes and creates
// instances of them on the host's request.

#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>
#include <vector>

namespace Steinberg
{

class CPluginFactory : public IPluginFactory3
{
  public:
    // Makes a new object (with one reference) or returns none; context as given at registration.
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PFactoryInfo& info);
    virtual ~CPluginFactory();

    // Adds a class; false without a record or a create function, or when the class id is taken.
    bool registerClass(const PClassInfo2* info, CreateFunction createFunction, void* context = nullptr);
    bool isClassRegistered(const TUID cid) const;

    // [any thread]
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE;
    // [any thread]
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE;
    // [any thread]
    uint32 PLUGIN_API release() SMTG_OVERRIDE;

    // [main thread]
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) SMTG_OVERRIDE;
    // [main thread]
    int32 PLUGIN_API countClasses() SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) SMTG_OVERRIDE;
    // [main thread] Creates the class and hands out the asked-for interface with one reference.
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) SMTG_OVERRIDE;
    // [main thread]
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) SMTG_OVERRIDE;
    // [main thread] The factory needs nothing from the host.
    tresult PLUGIN_API setHostContext(FUnknown* context) SMTG_OVERRIDE;

  private:
    struct ClassEntry
    {
        PClassInfo2 info;
        CreateFunction createFunction = nullptr;
        void* context = nullptr;
    };

    const ClassEntry* entryAt(int32 index) const;

    std::atomic<uint32> refCount{1};
    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
};

} // namespace Steinberg
