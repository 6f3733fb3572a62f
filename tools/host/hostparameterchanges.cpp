/*
 * Collects one block's parameter changes in a pool of value queues, one per parameter id, of which
 * only the first usedCount are live. clear only resets that count, so addParameterData reuses
 * earlier queue objects and their reserved storage on later blocks.
 */
#include "hostparameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

HostParameterChanges::HostParameterChanges()
{
    queues.reserve(64);
}

IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= usedCount)
        return nullptr;
    return queues[static_cast<size_t>(index)].get();
}

IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // A linear search: an id already present in this block gets its existing queue and index,
    // never a second queue.
    for (int32 i = 0; i < usedCount; ++i)
    {
        if (queues[static_cast<size_t>(i)]->getParameterId() == id)
        {
            index = i;
            return queues[static_cast<size_t>(i)].get();
        }
    }
    // The pool grows only when every queue in it is in use; otherwise the queue just past
    // usedCount is reset to the new id and reused.
    if (usedCount == static_cast<int32>(queues.size()))
        queues.push_back(std::make_unique<HostParamValueQueue>());
    queues[static_cast<size_t>(usedCount)]->reset(id);
    index = usedCount++;
    return queues[static_cast<size_t>(index)].get();
}

void HostParameterChanges::addChange(ParamID id, ParamValue value, int32 sampleOffset)
{
    int32 index = 0;
    if (IParamValueQueue* queue = addParameterData(id, index))
        queue->addPoint(sampleOffset, value, index);
}

tresult PLUGIN_API HostParameterChanges::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParameterChanges)
    QUERY_INTERFACE(iid, obj, IParameterChanges::iid, IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}
