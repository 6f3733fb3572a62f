/*
 * Produces hostile state records from a valid one with a seeded xorshift generator, either by
 * mutating the valid record's values, flag and header and then keeping, cutting or extending its
 * length, or by returning random bytes. The one last buffer is reused, so the reference that next
 * returns changes on the following call.
 */
#include "statemutator.h"

#include <cstring>
#include <limits>

// A zero state would stay zero forever, so a zero seed is replaced.
StateMutator::StateMutator(std::vector<char> validRecord, uint64_t seed)
    : valid(std::move(validRecord)), state(seed ? seed : 0x9E3779B97F4A7C15ull)
{
    last.reserve(valid.size() * 2 + 16);
}

uint64_t StateMutator::random()
{
    // xorshift64*: fast, and enough to spread the cases.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

double StateMutator::hostileValue()
{
    static const double palette[] = {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     1e300,
                                     -1e300,
                                     3.5e38,
                                     4.9e-324,
                                     -1.0,
                                     0.0,
                                     2.0,
                                     7.0,
                                     1e9};
    // 12 of the 16 outcomes pick a palette entry; the rest take a fraction in [0, 1), which maps
    // to a value in [-200, 200).
    const uint64_t pick = random() % 16;
    if (pick < sizeof(palette) / sizeof(palette[0]))
        return palette[pick];
    // Anything from a wide linear range.
    return (static_cast<double>(random() >> 11) / 9007199254740992.0 - 0.5) * 400.0;
}

const std::vector<char>& StateMutator::next()
{
    // Modes 0 to 2 mutate the valid record and keep, cut or extend it; mode 3 is random bytes,
    // complete only when its length reaches the valid size.
    const uint64_t mode = random() % 4;
    if (mode == 3)
    {
        // Random bytes of a random length up to twice the record.
        last.resize(random() % (valid.size() * 2 + 1));
        for (char& byte : last)
            byte = static_cast<char>(random());
        return last;
    }
    last = valid;
    // The record is taken as an 8-byte header, 8-byte values and a 2-byte flag at the end: a
    // 90-byte record has 10 values at offsets 8 to 87, each replaced with probability one third.
    const size_t values = (valid.size() - 10) / 8;
    for (size_t i = 0; i < values; ++i)
        if (random() % 3 == 0)
        {
            const double value = hostileValue();
            std::memcpy(last.data() + 8 + 8 * i, &value, sizeof value);
        }
    const auto bypass = static_cast<int16_t>(random());
    std::memcpy(last.data() + last.size() - 2, &bypass, sizeof bypass);
    const uint64_t header = random();
    std::memcpy(last.data(), &header, sizeof header);
    if (mode == 1)
        last.resize(random() % valid.size()); // cut short
    else if (mode == 2)
        last.resize(last.size() + random() % 64, '\x5a'); // runs long
    return last;
}
