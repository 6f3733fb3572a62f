#pragma once
// The four curves that map a normalised control position onto a parameter's range. The host-side
// parameter classes use the same curves, so they live here once.
#include <cstdint>

enum class Taper : int32_t
{
    Linear = 0,
    Log = 1,
    AntiLog = 2,
    VoltOctave = 3
};

// F is a -48 dB floor that keeps the logarithms finite at the ends of the range.
struct TaperConstants
{
    double floor; // F = 10^-2.4
    double k1;    // 1 / (1 - F)
    double k2;    // log10(1 + F) / 2.4
    double k3;    // 1 / (K2 - log10(F) / 2.4)
    double k4;    // 1 / (log10(1 + F) / 2.4 + 1)
};

// Computed once, on first use, in double precision.
const TaperConstants& taperConstants();

// Normalised position x -> fraction of the range; clamp x to 0..1 (NaN gives 0).
double logTaperForward(double x);
double antiLogTaperForward(double x);
// Fraction of the range b -> normalised position; clamp b to 0..1.
double logTaperInverse(double b);
double antiLogTaperInverse(double b);

// The normalised position of a plain value on a volt/octave range as a VST 3 host parameter stores it
// (with its 32-bit roundings), clamped to 0..1; a value with no octave position gives 0.
double voltOctavePosition(double plain, double low, double high);
