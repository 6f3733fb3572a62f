#pragma once
// What the factory tells the host about the module and its one class, built from the module identity.

#include "pluginterfaces/base/ipluginbase.h"

#include <cstddef>

namespace Steinberg::Vst::Ostra
{

namespace PluginClassInfo
{
// The 16 class-id bytes of a "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" text, in the memory layout of a
// Windows GUID; all zero (and false) for any other text.
bool classIdFromText(const char* text, TUID cid);
// Copies text into a fixed field: at most width - 1 bytes, always zero-terminated, rest zero-filled.
void copyText(char8* field, size_t width, const char* text);
// Vendor, web address, e-mail and the Unicode flag.
PFactoryInfo factoryInfo();
// The effect class: id, category, name, subcategories, version and SDK version.
PClassInfo2 effectClassInfo();
} // namespace PluginClassInfo

} // namespace Steinberg::Vst::Ostra
