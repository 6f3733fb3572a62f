#pragma once
// Reads a fuzzer's bytes as choices; past the end every read gives 0, so any input is a complete
// script.

#include <cstddef>
#include <cstdint>

class FuzzInput
{
  public:
    FuzzInput(const uint8_t* data, size_t size) : bytes(data), remaining(size) {}

    bool empty() const { return remaining == 0; }
    uint8_t byte();
    uint16_t u16();
    uint32_t u32();
    // One of `count` choices (count > 0).
    size_t pick(size_t count) { return count > 1 ? u16() % count : 0; }
    // A host value: mostly inside 0..1, sometimes beyond it, not a number, infinite or denormal.
    double hostValue();

  private:
    const uint8_t* bytes;
    size_t remaining;
};
