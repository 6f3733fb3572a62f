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

// Reads a record's values (one per core parameter that has an object, in table order) and its bypass
// flag without storing anything. A record shorter than recordSize is refused.
bool read(const uint8_t* bytes, std::size_t size, const PluginBase& core, std::vector<double>& values,
          bool& bypassed);

} // namespace StateRecord
