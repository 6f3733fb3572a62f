/*
 * Maps the URIDs the binding and its UI share, then reads and writes the patch messages that carry
 * the editor's page and size. readPatchMessage copies every header out with memcpy and checks each
 * size against the bytes left before touching a body, so a short or malformed atom gives None
 * rather than a read past the buffer. numberOf turns any of four number types into a clamped,
 * rounded index. forgeSet and forgeGet write into a forge the caller has already pointed at a
 * buffer, and give false when it is full.
 */
#include "patchmessage.h"

#include "lv2identity.h"

#include <lv2/patch/patch.h>

#include <cmath>
#include <cstring>

namespace Lv2Binding
{

// Each URI is mapped once here, so the readers and writers below compare and write plain integers
// instead of strings.
MappedUris::MappedUris(const LV2_URID_Map& map)
{
    auto id = [&map](const char* uri) { return map.map(map.handle, uri); };
    atomBlank = id(LV2_ATOM__Blank);
    atomObject = id(LV2_ATOM__Object);
    atomInt = id(LV2_ATOM__Int);
    atomLong = id(LV2_ATOM__Long);
    atomFloat = id(LV2_ATOM__Float);
    atomDouble = id(LV2_ATOM__Double);
    atomUrid = id(LV2_ATOM__URID);
    atomSequence = id(LV2_ATOM__Sequence);
    atomChunk = id(LV2_ATOM__Chunk);
    atomEventTransfer = id(LV2_ATOM__eventTransfer);
    patchGet = id(LV2_PATCH__Get);
    patchSet = id(LV2_PATCH__Set);
    patchProperty = id(LV2_PATCH__property);
    patchValue = id(LV2_PATCH__value);
    view = id(Lv2Identity::viewPropertyUri);
    scaleGui = id(Lv2Identity::scalePropertyUri);
    stateRecord = id(Lv2Identity::stateRecordUri);
}

namespace
{

// A number atom as an entry index; false for anything else, or a value that is not a number.
bool numberOf(const LV2_Atom& atom, const uint8_t* body, const MappedUris& uris, int32_t& value)
{
    double number = 0.0;
    // Each branch copies only after checking the atom holds a whole value of its type; memcpy also
    // copes with a body that is not aligned for that type.
    if (atom.type == uris.atomInt && atom.size >= sizeof(int32_t))
    {
        int32_t v = 0;
        std::memcpy(&v, body, sizeof v);
        number = v;
    }
    else if (atom.type == uris.atomLong && atom.size >= sizeof(int64_t))
    {
        int64_t v = 0;
        std::memcpy(&v, body, sizeof v);
        number = static_cast<double>(v);
    }
    else if (atom.type == uris.atomFloat && atom.size >= sizeof(float))
    {
        float v = 0.0f;
        std::memcpy(&v, body, sizeof v);
        number = v;
    }
    else if (atom.type == uris.atomDouble && atom.size >= sizeof(double))
    {
        std::memcpy(&number, body, sizeof number);
    }
    else
    {
        return false;
    }
    // lround has no defined result for NaN, so such a value is refused rather than rounded.
    if (std::isnan(number))
        return false;
    // Far outside any list: clamped here already, so the cast is defined; the reader clamps to its list.
    number = std::fmax(-1.0e6, std::fmin(1.0e6, number));
    value = static_cast<int32_t>(std::lround(number));
    return true;
}

} // namespace

PatchMessage readPatchMessage(const void* data, uint64_t available, const MappedUris& uris)
{
    PatchMessage none;
    // Nothing is read until both the atom header and the object body (its id and otype) fit in
    // what may be read.
    if (!data || available < sizeof(LV2_Atom_Object))
        return none;
    const auto* bytes = static_cast<const uint8_t*>(data);
    LV2_Atom header{};
    std::memcpy(&header, bytes, sizeof header);
    // header.size counts only the bytes after the 8-byte atom header, hence the subtraction;
    // available is already known to be at least 16, so it cannot wrap.
    if ((header.type != uris.atomObject && header.type != uris.atomBlank) ||
        header.size > available - sizeof(LV2_Atom) || header.size < sizeof(LV2_Atom_Object_Body))
        return none;
    LV2_Atom_Object_Body object{};
    std::memcpy(&object, bytes + sizeof(LV2_Atom), sizeof object);
    // end is the object's own end, which may lie before the end of what may be read; properties
    // are parsed only up to it.
    const uint8_t* end = bytes + sizeof(LV2_Atom) + header.size;

    bool hasProperty = false, hasValue = false;
    LV2_URID property = 0;
    int32_t value = 0;
    // Properties follow the body's header, each padded to 64 bits.
    for (const uint8_t* at = bytes + sizeof(LV2_Atom_Object);
         static_cast<uint64_t>(end - at) >= sizeof(LV2_Atom_Property_Body);)
    {
        LV2_Atom_Property_Body entry{};
        std::memcpy(&entry, at, sizeof entry);
        const uint8_t* valueBody = at + sizeof(LV2_Atom_Property_Body);
        // A value claiming more bytes than the object has left makes the whole message None, not
        // just that property.
        if (entry.value.size > static_cast<uint64_t>(end - valueBody))
            return none;
        // Keys other than patch:property and patch:value are stepped over; a repeated key
        // overwrites the earlier one.
        if (entry.key == uris.patchProperty)
        {
            if (entry.value.type != uris.atomUrid || entry.value.size < sizeof(LV2_URID))
                return none;
            std::memcpy(&property, valueBody, sizeof property);
            hasProperty = true;
        }
        else if (entry.key == uris.patchValue)
        {
            if (!numberOf(entry.value, valueBody, uris, value))
                return none;
            hasValue = true;
        }
        // For an Int value the step is the 16-byte property header plus the 4-byte body padded to
        // 8, so 24; if that padding would pass end, the loop stops instead.
        const uint64_t step = sizeof(LV2_Atom_Property_Body) + lv2_atom_pad_size(entry.value.size);
        if (step > static_cast<uint64_t>(end - at))
            break;
        at += step;
    }

    PatchMessage message;
    // A Get carries no value, so any patch:value it holds is ignored.
    if (object.otype == uris.patchGet)
    {
        // A Get of everything, or of one of ours (answered with both).
        if (hasProperty && property != uris.view && property != uris.scaleGui)
            return none;
        message.kind = PatchMessage::Get;
        return message;
    }
    // A Set needs both a property and a value, and only the page and the size are accepted;
    // anything else gives None.
    if (object.otype == uris.patchSet && hasProperty && hasValue &&
        (property == uris.view || property == uris.scaleGui))
    {
        message.kind = PatchMessage::Set;
        message.property = property;
        message.value = value;
        return message;
    }
    return none;
}

// The object gets id 0, and its frame is popped even when a later write fails, so the forge's
// frame stack stays balanced.
bool forgeSet(LV2_Atom_Forge& forge, const MappedUris& uris, LV2_URID property, int32_t value)
{
    LV2_Atom_Forge_Frame frame;
    if (!lv2_atom_forge_object(&forge, &frame, 0, uris.patchSet))
        return false;
    const bool written = lv2_atom_forge_key(&forge, uris.patchProperty) &&
                         lv2_atom_forge_urid(&forge, property) &&
                         lv2_atom_forge_key(&forge, uris.patchValue) && lv2_atom_forge_int(&forge, value);
    lv2_atom_forge_pop(&forge, &frame);
    return written;
}

// An empty Get object, with no property, asks for every setting; readPatchMessage reads it back as
// a plain Get.
bool forgeGet(LV2_Atom_Forge& forge, const MappedUris& uris)
{
    LV2_Atom_Forge_Frame frame;
    if (!lv2_atom_forge_object(&forge, &frame, 0, uris.patchGet))
        return false;
    lv2_atom_forge_pop(&forge, &frame);
    return true;
}

} // namespace Lv2Binding
