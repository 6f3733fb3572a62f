#pragma once
// Tells the compiler which way a branch on the audio path almost always goes, so it lays that way
// out as straight-line code and the rare case out of the way.
#if defined(__GNUC__)
#define BRINDLE_LIKELY(condition) __builtin_expect(static_cast<bool>(condition), 1)
#else
#define BRINDLE_LIKELY(condition) (condition)
#endif
