/*
 * Implements the host-side queues and event lists declared in the header. Each read returns what
 * is stored at an index and refuses any index outside the stored range, so the plug-in gets no
 * out-of-range access through them. Each write appends as it comes, up to a fixed bound per
 * container. All three queryInterface calls go through one helper that offers nothing.
 */
#include "fuzzhostdata.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Also the capacity reserved in the RawParameterChanges constructor; the two must stay equal.
constexpr size_t kMaxOutputQueues = 64;
constexpr size_t kMaxOutputPoints = 64;
constexpr size_t kMaxOutputEvents = 512;

template <typename Object> tresult onlyNoInterface(Object*, void** obj)
{
    // The plug-in gets these objects directly; nothing it asks them for is offered.
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}
} // namespace

tresult PLUGIN_API RawParamQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    // Negative indices are rejected before the cast, where they would turn into huge sizes.
    if (index < 0 || static_cast<size_t>(index) >= points.size())
        return kResultFalse;
    sampleOffset = points[static_cast<size_t>(index)].first;
    value = points[static_cast<size_t>(index)].second;
    return kResultOk;
}

tresult PLUGIN_API RawParamQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    if (points.size() >= kMaxOutputPoints)
        return kResultFalse;
    points.emplace_back(sampleOffset, value);
    // The new point is last, so its index is the count minus one; a refused point leaves `index`
    // untouched.
    index = static_cast<int32>(points.size() - 1);
    return kResultOk;
}

tresult PLUGIN_API RawParamQueue::queryInterface(const TUID, void** obj)
{
    return onlyNoInterface(this, obj);
}

RawParameterChanges::RawParameterChanges()
{
    queues.reserve(kMaxOutputQueues);
}

IParamValueQueue* PLUGIN_API RawParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || static_cast<size_t>(index) >= queues.size())
        return nullptr;
    return &queues[static_cast<size_t>(index)];
}

IParamValueQueue* PLUGIN_API RawParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    // An id reported again gets its existing queue, so the output holds at most one queue per id.
    for (size_t i = 0; i < queues.size(); ++i)
        if (queues[i].id == id)
        {
            index = static_cast<int32>(i);
            return &queues[i];
        }
    // Stopping at the reserved capacity means emplace_back never reallocates, so pointers handed
    // out earlier stay valid.
    if (queues.size() >= kMaxOutputQueues)
        return nullptr;
    queues.emplace_back();
    queues.back().id = id;
    index = static_cast<int32>(queues.size() - 1);
    return &queues.back();
}

tresult PLUGIN_API RawParameterChanges::queryInterface(const TUID, void** obj)
{
    return onlyNoInterface(this, obj);
}

tresult PLUGIN_API RawEventList::getEvent(int32 index, Event& e)
{
    if (index < 0 || static_cast<size_t>(index) >= events.size())
        return kResultFalse;
    e = events[static_cast<size_t>(index)];
    return kResultOk;
}

tresult PLUGIN_API RawEventList::addEvent(Event& e)
{
    // A plug-in emitting without end fills this to the bound and is then refused.
    if (events.size() >= kMaxOutputEvents)
        return kResultFalse;
    events.push_back(e);
    return kResultOk;
}

tresult PLUGIN_API RawEventList::queryInterface(const TUID, void** obj)
{
    return onlyNoInterface(this, obj);
}
