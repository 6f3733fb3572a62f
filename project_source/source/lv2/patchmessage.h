#pragma once
// The editor's own settings (its page and its size) travel between the LV2 UI and the plug-in as patch
// messages on the plug-in's atom ports: the UI sends a patch:Set when the user changes one and a
// patch:Get when it opens; the plug-in answers a patch:Get, and tells of a loaded state, with a
// patch:Set for each. Writing and reading them allocates nothing (the plug-in does both in run).
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <cstdint>

namespace Lv2Binding
{

// The URIDs the binding and its UI use, mapped once per instance.
struct MappedUris
{
    explicit MappedUris(const LV2_URID_Map& map);

    LV2_URID atomBlank, atomObject, atomInt, atomLong, atomFloat, atomDouble, atomUrid, atomSequence;
    LV2_URID atomChunk;
    LV2_URID atomEventTransfer;
    LV2_URID patchGet, patchSet, patchProperty, patchValue;
    LV2_URID view, scaleGui, stateRecord;
};

struct PatchMessage
{
    enum Kind
    {
        None, // not a message of ours, or malformed
        Get,  // every setting, please
        Set
    };
    Kind kind = None;
    LV2_URID property = 0; // Set: view or scaleGui
    int32_t value = 0;     // Set: the entry's index (a number value rounded; range checked by the reader)
};

// Reads the atom at `atom`, of which `available` bytes (header included) may be read; never reads
// beyond them. A patch:Get of a property other than ours, and a patch:Set of one, give None.
PatchMessage readPatchMessage(const void* atom, uint64_t available, const MappedUris& uris);

// Appends a message to the forge's buffer (inside an open sequence, after a frame time, or alone);
// false when it does not fit.
bool forgeSet(LV2_Atom_Forge& forge, const MappedUris& uris, LV2_URID property, int32_t value);
bool forgeGet(LV2_Atom_Forge& forge, const MappedUris& uris);

} // namespace Lv2Binding
