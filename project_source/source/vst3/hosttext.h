#pragma once
// The core's texts are 8-bit, the host's are UTF-16. Every text the binding hands to the host goes
// through here, so one rule holds everywhere: one byte to one unit, the byte taken as signed (a byte
// above 0x7F becomes 0xFF00 plus the byte), cut to 127 units plus the terminating zero.

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace Steinberg::Vst::Ostra
{
// Converts text (null-terminated; null reads as empty) into destination, always terminated.
void toHostText(const char* text, String128 destination);

// A converted copy, for calls that take the host's text as a pointer or as a String128.
struct HostText
{
    explicit HostText(const std::string& text) { toHostText(text.c_str(), units); }
    const TChar* get() const { return units; }

    String128 units{};
};
} // namespace Steinberg::Vst::Ostra
