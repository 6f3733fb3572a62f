#pragma once
// The plug-in's state record as bytes, the same record the VST 3 component saves: a 64-bit header 0,
// one little-endian double per core parameter in table order, then the bypass flag as a 16-bit value.
// A setting saved in one format therefore loads in the other.
#include <cstdint>
#include <vector>

class PluginBase;

namespace StateRecord
{

// The size of a complete record for a core.
std::size_t recordSize(const PluginBase& core);

// The record of the core's current values.
std::vector<uint8_t> encode(const PluginBase& core, bool bypassed);

// Loads a record into the core's parameters. A record shorter than recordSize is refused as a whole
// and changes nothing; bytes beyond it are ignored, as the VST 3 component ignores them. On success
// bypassed receives the record's flag.
bool decode(const uint8_t* bytes, std::size_t size, PluginBase& core, bool& bypassed);

} // namespace StateRecord
