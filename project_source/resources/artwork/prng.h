#pragma once
// A small seeded generator so every texture is the same on every run (splitmix64).

#include <cstdint>

namespace Artwork
{
class Prng final
{
  public:
    explicit Prng(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [-1, 1).
    double signedUniform() { return uniform() * 2.0 - 1.0; }

  private:
    uint64_t state_;
};
} // namespace Artwork
