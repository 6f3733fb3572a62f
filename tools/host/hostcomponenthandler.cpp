/*
 * Implements the host's component and unit handler as a recorder. Every call from the plug-in
 * succeeds and leaves a trace in the public fields: edits and program-list changes in arrival
 * order, begin and end edits counted, and restart flags OR-ed together. Unit selection is accepted
 * without being recorded.
 */
#include "hostcomponenthandler.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult PLUGIN_API HostComponentHandler::beginEdit(ParamID)
{
    ++beginEditCount;
    return kResultOk;
}

tresult PLUGIN_API HostComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
    edits.emplace_back(id, valueNormalized);
    return kResultOk;
}

tresult PLUGIN_API HostComponentHandler::endEdit(ParamID)
{
    ++endEditCount;
    return kResultOk;
}

tresult PLUGIN_API HostComponentHandler::restartComponent(int32 flags)
{
    // OR keeps every flag asked for since the handler was made, unless the field is cleared. For
    // example, 1 then 4 leaves 5.
    restartFlags |= flags;
    return kResultOk;
}

tresult PLUGIN_API HostComponentHandler::notifyUnitSelection(UnitID)
{
    return kResultOk;
}

tresult PLUGIN_API HostComponentHandler::notifyProgramListChange(ProgramListID listId, int32 programIndex)
{
    programListChanges.push_back({listId, programIndex});
    return kResultOk;
}

// FUnknown is answered with the IComponentHandler base, so both FUnknown and IComponentHandler
// queries yield the same pointer. IUnitHandler comes from its own base.
tresult PLUGIN_API HostComponentHandler::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IUnitHandler::iid, IUnitHandler)
    *obj = nullptr;
    return kNoInterface;
}
