#pragma once
// Deterministic hostile state records made from a valid one: values no saved record holds (NaN,
// infinities, huge, subnormal, list indices past their lists), records cut short or run long, and
// plain random bytes. The same seed gives the same sequence, so a finding can be replayed.

#include <cstdint>
#include <vector>

class StateMutator
{
  public:
    StateMutator(std::vector<char> validRecord, uint64_t seed);

    // The next record to load.
    const std::vector<char>& next();
    // Whether a loader must accept the record last returned: it holds every value and the flag.
    bool lastIsComplete() const { return last.size() >= valid.size(); }

  private:
    uint64_t random();
    double hostileValue();

    std::vector<char> valid;
    std::vector<char> last;
    uint64_t state;
};
