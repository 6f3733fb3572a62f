#pragma once
// The bound value a setting was last handed on from (to a flanger, or to the routing). The periodic
// refresh reports every setting, almost always with the value it already had; this lets the core
// leave the flangers alone then.
#include <cstdint>
#include <cstring>

class LastApplied final
{
  public:
    // [audio thread] true when value differs, bit for bit, from the one last handed on (or nothing
    // was handed on yet); the value then counts as handed on
    template <class Value> bool changes(Value value)
    {
        static_assert(sizeof(Value) <= sizeof(uint64_t), "a double or a 32-bit list index");
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        if (known && bits == last)
            return false;
        last = bits;
        known = true;
        return true;
    }

  private:
    uint64_t last = 0;
    bool known = false;
};
