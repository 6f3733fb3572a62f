/*
 * Tests for the free taper curve functions and for how PluginParameter applies a taper between
 * normalized and plain values. Forward curves clamp input to 0..1 and send NaN to 0. The inverse
 * curves round-trip only approximately. Parameter conversions check how each taper maps a
 * normalized position onto low..high, and that every taper maps linearly when the taper is turned
 * off.
 */
#include "pluginparameter.h"
#include "tapercurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TaperCurves, ConstantsAreTheMinus48dBFloorAndItsDerivedFactors)
{
    // The shared constants are compared to full double precision, so any change in how they are
    // derived shows up here.
    const TaperConstants& c = taperConstants();
    EXPECT_DOUBLE_EQ(c.floor, 0.003981071705534973);
    EXPECT_DOUBLE_EQ(c.k1, 1.0039969839853866);
    EXPECT_DOUBLE_EQ(c.k2, 0.0007189687619970018);
    EXPECT_DOUBLE_EQ(c.k3, 0.9992815477827042);
    EXPECT_DOUBLE_EQ(c.k4, 0.9992815477827042);
}

TEST(TaperCurves, CurveValuesAndClamping)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* label;
        double (*curve)(double);
        double input;
        double expected;
    };
    // Expected values are matched to 1e-12. Inputs below 0 or above 1 return the nearest end, and
    // NaN is treated as 0.
    const Case cases[] = {
        {"log 0.5", logTaperForward, 0.5, 0.875376558980341},
        {"log 0.25", logTaperForward, 0.25, 0.7514602866207442},
        {"log below", logTaperForward, -0.2, 0.0},
        {"log above", logTaperForward, 1.5, 1.0},
        {"log nan", logTaperForward, nan, 0.0},
        {"antilog 0.5", antiLogTaperForward, 0.5, 0.12462395756436018},
        {"antilog 0.9", antiLogTaperForward, 0.9, 0.4100270684911207},
        {"antilog nan", antiLogTaperForward, nan, 0.0},
        {"antilog above", antiLogTaperForward, 2.0, 1.0},
        {"log inverse", logTaperInverse, 0.875376558980341, 0.500241687330306},
        {"antilog inverse 0.5", antiLogTaperInverse, 0.5, 0.9406490568972323},
        {"inverse below", logTaperInverse, -1.0, 0.0},
        {"inverse above", antiLogTaperInverse, 1.0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve(c.input), c.expected, 1e-12) << c.label;
}

TEST(TaperCurves, ForwardAndInverseAreCloseButNotExactInverses)
{
    // Forward 0.5 followed by the inverse gives about 0.50024, not 0.5. Code that converts both
    // ways must not rely on an exact round trip.
    const double there = logTaperForward(0.5);
    const double back = logTaperInverse(there);
    EXPECT_NEAR(back, 0.50024, 1e-5);
    EXPECT_NE(back, 0.5);
}

TEST(TaperCurves, ParameterConversionThroughEachTaper)
{
    struct Case
    {
        const char* label;
        Taper taper;
        double low;
        double high;
        double normalized;
        double plain;
    };
    // VoltOctave from 0.02 to 2.0 gives plain = 0.02 × 100^n: 0.5 gives 0.2, and the unclamped 1.5
    // gives 20. Linear is unclamped too, so -0.2 of -90..90 gives -126. Log clamps -0.2 to the low
    // end. AntiLog scales its curve by the range. An unknown taper yields 0.
    const Case cases[] = {
        {"voltoctave 0", Taper::VoltOctave, 0.02, 2.0, 0.0, 0.02},
        {"voltoctave 1", Taper::VoltOctave, 0.02, 2.0, 1.0, 2.0},
        {"voltoctave 0.5", Taper::VoltOctave, 0.02, 2.0, 0.5, 0.2},
        {"voltoctave unclamped", Taper::VoltOctave, 0.02, 2.0, 1.5, 20.0},
        {"linear unclamped", Taper::Linear, -90.0, 90.0, -0.2, -126.0},
        {"log clamps below", Taper::Log, 10.0, 20.0, -0.2, 10.0},
        {"log 0.5", Taper::Log, 0.0, 1.0, 0.5, 0.875376558980341},
        {"antilog 0.5", Taper::AntiLog, 0.0, 2.0, 0.5, 2.0 * 0.12462395756436018},
        {"unknown taper", static_cast<Taper>(7), 1.0, 2.0, 0.5, 0.0},
    };
    for (const Case& c : cases)
    {
        PluginParameter p(1, "P", "", ValueKind::Double, c.low, c.high, c.low, c.taper, 2);
        // The second argument turns the taper on. With it off, every taper maps linearly and
        // without clamping, as the next check computes.
        EXPECT_NEAR(p.plainFromNormalized(c.normalized, true), c.plain, 1e-9) << c.label;
        // Without the taper every kind maps linearly.
        EXPECT_NEAR(p.plainFromNormalized(c.normalized, false), c.low + c.normalized * (c.high - c.low),
                    1e-12)
            << c.label;
    }
}

TEST(TaperCurves, NormalizedValueUsesTheInverseCurve)
{
    PluginParameter rate(1, "Rate", "Hz", ValueKind::Double, 0.02, 2.0, 0.18, Taper::VoltOctave, 2);
    rate.setPlainValue(0.2);
    // 0.2 sits halfway on the VoltOctave scale, because log2(0.2/0.02)/log2(100) is 0.5. The
    // default 0.18 normalizes by the same formula.
    EXPECT_NEAR(rate.normalizedValue(true), 0.5, 1e-7);
    EXPECT_NEAR(rate.normalizedValue(false), (0.2 - 0.02) / 1.98, 1e-7);
    EXPECT_NEAR(rate.normalizedDefault(), std::log2(0.18 / 0.02) / std::log2(100.0), 1e-12);

    PluginParameter fromZero(2, "Z", "", ValueKind::Double, 0.0, 1.0, 0.0, Taper::VoltOctave, 2);
    fromZero.setPlainValue(0.25);
    EXPECT_EQ(fromZero.normalizedValue(true), 0.25); // a zero low end gives the plain value itself

    PluginParameter logP(3, "L", "", ValueKind::Double, 0.0, 1.0, 0.0, Taper::Log, 2);
    logP.setPlainValue(0.875376558980341);
    // Log normalization goes through the inverse curve, so it inherits the 0.50024 round-trip
    // error.
    EXPECT_NEAR(logP.normalizedValue(true), 0.50024, 1e-5);

    PluginParameter unknown(4, "U", "", ValueKind::Double, 0.0, 1.0, 0.5, static_cast<Taper>(-1), 2);
    // An unknown taper normalizes both the value and the default to 0.
    EXPECT_EQ(unknown.normalizedValue(true), 0.0);
    EXPECT_EQ(unknown.normalizedDefault(), 0.0);
}
