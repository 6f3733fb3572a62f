/*
 * Stores one parameter's points for a block as offset-value pairs sorted by sample offset. reset
 * lets a pooled queue take a new id and drop its points while keeping its capacity.
 */
#include "hostparamvaluequeue.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

HostParamValueQueue::HostParamValueQueue(ParamID id) : parameterId(id)
{
    points.reserve(16);
}

void HostParamValueQueue::reset(ParamID id)
{
    parameterId = id;
    points.clear();
}

int32 PLUGIN_API HostParamValueQueue::getPointCount()
{
    return static_cast<int32>(points.size());
}

tresult PLUGIN_API HostParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= getPointCount())
        return kResultFalse;
    sampleOffset = points[static_cast<size_t>(index)].first;
    value = points[static_cast<size_t>(index)].second;
    return kResultOk;
}

tresult PLUGIN_API HostParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    size_t position = 0;
    // Finds the first point whose offset is not below the new one. With points at 0 and 64, adding
    // 32 stops at position 1 and inserts there, while adding 64 overwrites that point's value.
    // Either way the returned index is that position.
    while (position < points.size() && points[position].first < sampleOffset)
        ++position;
    if (position < points.size() && points[position].first == sampleOffset)
        points[position].second = value;
    else
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(position), {sampleOffset, value});
    index = static_cast<int32>(position);
    return kResultOk;
}

tresult PLUGIN_API HostParamValueQueue::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParamValueQueue)
    QUERY_INTERFACE(iid, obj, IParamValueQueue::iid, IParamValueQueue)
    *obj = nullptr;
    return kNoInterface;
}
