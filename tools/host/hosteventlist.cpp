/*
 * Backs one block's event list with a vector. addEvent appends a copy, and getEvent copies one
 * back by position, refusing with kResultFalse any index outside 0 to count-1.
 */
#include "hosteventlist.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API HostEventList::getEvent(int32 index, Event& e)
{
    if (index < 0 || index >= getEventCount())
        return kResultFalse;
    e = events[static_cast<size_t>(index)];
    return kResultOk;
}

tresult PLUGIN_API HostEventList::addEvent(Event& e)
{
    events.push_back(e);
    return kResultOk;
}

tresult PLUGIN_API HostEventList::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IEventList)
    QUERY_INTERFACE(iid, obj, IEventList::iid, IEventList)
    *obj = nullptr;
    return kNoInterface;
}
