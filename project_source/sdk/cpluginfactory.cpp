/*
 * Implements the module's class factory. registerClass adds class records, each with a create
 * function and its context, and refuses a class id that is already registered. The host reads the
 * records back by index in three formats and asks createInstance for an object by class id. The
 * factory keeps its own atomic reference count, starting at one, and deletes itself when release
 * takes the count to zero. The index-based queries find their record through entryAt, which turns
 * a bad index into null.
 */
#include "cpluginfactory.h"

#include <cstring>

namespace Steinberg
{

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory() = default;

// The record is copied into the entry, so the caller's PClassInfo2 need not outlive the call.
bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunction, void* context)
{
    if (!info || !createFunction || isClassRegistered(info->cid))
        return false;
    ClassEntry entry;
    entry.info = *info;
    entry.createFunction = createFunction;
    entry.context = context;
    classes.push_back(entry);
    return true;
}

// A linear scan that compares all bytes of the id.
bool CPluginFactory::isClassRegistered(const TUID cid) const
{
    for (const ClassEntry& entry : classes)
        if (std::memcmp(entry.info.cid, cid, sizeof(TUID)) == 0)
            return true;
    return false;
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
    // A negative index or one past the end gives null, and the callers answer kInvalidArgument.
    if (index < 0 || index >= static_cast<int32>(classes.size()))
        return nullptr;
    return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // All four ids hand out the same pointer, cast to IPluginFactory3, which extends the other
    // factory interfaces.
    if (FUnknownPrivate::iidEqual(iid, IPluginFactory::iid) ||
        FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid) ||
        FUnknownPrivate::iidEqual(iid, IPluginFactory3::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
    return ++refCount;
}

uint32 PLUGIN_API CPluginFactory::release()
{
    // The value from the atomic decrement is used, because the member can't be read again after
    // `delete this`.
    const uint32 remaining = --refCount;
    if (remaining == 0)
        delete this;
    return remaining;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!info)
        return kInvalidArgument;
    if (!entry)
        return kInvalidArgument;
    // The record is cleared first, so any byte not copied below is zero; each array copy takes its
    // length from the destination field.
    std::memset(static_cast<void*>(info), 0, sizeof(PClassInfo));
    std::memcpy(info->cid, entry->info.cid, sizeof(TUID));
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof(info->category));
    std::memcpy(info->name, entry->info.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    std::memset(static_cast<void*>(info), 0, sizeof(PClassInfoW));
    // Converts the narrow PClassInfo2 record into the wide-character form.
    info->fromAscii(entry->info);
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kInvalidArgument;
    for (const ClassEntry& entry : classes)
    {
        // The cid string is compared as the raw bytes of a TUID.
        if (std::memcmp(entry.info.cid, cid, sizeof(TUID)) != 0)
            continue;
        FUnknown* instance = entry.createFunction(entry.context);
        // A create function that returns nothing is reported as out of memory.
        if (!instance)
            return kOutOfMemory;
        // The query adds the host's reference; the creation reference is ours to drop.
        const tresult result = instance->queryInterface(iid, obj);
        // With an ordinary counted object, creation leaves the count at 1 and a successful query
        // raises it to 2. This release brings it back to 1, held by the host. If the query fails,
        // the release takes the count to 0 and destroys the object.
        instance->release();
        if (result != kResultOk)
            *obj = nullptr;
        return result;
    }
    // No registered class has this id.
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
    return kNotImplemented;
}

} // namespace Steinberg
