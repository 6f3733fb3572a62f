/*
 * Writes and reads a flat byte record of the core's settings: an 8-byte zero header, each stored
 * parameter's plain value as the little-endian bit pattern of a double, then a 2-byte bypass flag.
 * recordSize, encode and read all count parameters through storedValueCount, so with three stored
 * parameters every side agrees on 8 + 24 + 2 = 34 bytes.
 */
#include "staterecord.h"

#include "pluginbase.h"

#include <cstring>

namespace StateRecord
{

namespace
{
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kValueSize = 8;
constexpr std::size_t kBypassSize = 2;

// Lowest byte first whatever the machine's byte order; bits above width bytes are dropped.
void appendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t readLittleEndian(const uint8_t* bytes, std::size_t width)
{
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// Parameters the table holds without an object are skipped on both sides, as the VST 3 record does.
std::size_t storedValueCount(const PluginBase& core)
{
    std::size_t count = 0;
    for (uint32_t i = 0; i < core.parameterCount(); ++i)
        if (core.parameterAt(i))
            ++count;
    return count;
}
} // namespace

std::size_t recordSize(const PluginBase& core)
{
    return kHeaderSize + kValueSize * storedValueCount(core) + kBypassSize;
}

std::vector<uint8_t> encode(const PluginBase& core, bool bypassed)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(recordSize(core));
    appendLittleEndian(bytes, 0, kHeaderSize);
    for (uint32_t i = 0; i < core.parameterCount(); ++i)
    {
        const PluginParameter* parameter = core.parameterAt(i);
        if (!parameter)
            continue;
        const auto value = static_cast<double>(parameter->plainValue());
        uint64_t bits = 0;
        // The double's bits are copied, not converted, so read gets back exactly the value
        // written.
        std::memcpy(&bits, &value, sizeof bits);
        appendLittleEndian(bytes, bits, kValueSize);
    }
    appendLittleEndian(bytes, bypassed ? 1 : 0, kBypassSize);
    return bytes;
}

bool read(const uint8_t* bytes, std::size_t size, const PluginBase& core, std::vector<double>& values,
          bool& bypassed)
{
    // All or nothing: a host hands the whole record at once, so a short one is known before any
    // value is taken.
    if (!bytes || size < recordSize(core))
        return false;
    // Cleared only after the size check, so a refused record leaves values as they were; bytes
    // past recordSize are ignored.
    values.clear();
    std::size_t offset = kHeaderSize;
    for (std::size_t n = storedValueCount(core); n > 0; --n)
    {
        const uint64_t bits = readLittleEndian(bytes + offset, kValueSize);
        offset += kValueSize;
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    // Any nonzero bypass field reads as bypassed; the header bytes are never checked.
    bypassed = readLittleEndian(bytes + offset, kBypassSize) != 0;
    return true;
}

} // namespace StateRecord
