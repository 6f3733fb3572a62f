// The host parameter classes: taper conversions with the core's float rounding, texts, ranges.

#include "antilogparameter.h"
#include "logparameter.h"
#include "peakparameter.h"
#include "voltoctaveparameter.h"

#include "textconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{
// Renders a normalized value through the parameter's toString into a zeroed String128, then reads
// the units back as UTF-8.
std::string textOf(const Parameter& parameter, ParamValue normalized)
{
    String128 text = {};
    parameter.toString(normalized, text);
    return toUtf8(text);
}

// The u16string's zero-terminated buffer is handed to fromString as TChar units. The return value
// tells whether the text was accepted.
bool parse(const Parameter& parameter, const std::u16string& text, ParamValue& normalized)
{
    return parameter.fromString(reinterpret_cast<const TChar*>(text.c_str()), normalized);
}

// Builds a T titled "Test" with id 7 and units "Hz" over low..high. Of the trailing 0, 1, 0, the
// construction test below shows that the middle one becomes flags and the last one unitId.
template <typename T> IPtr<T> make(double low, double high, double defaultPlain, int32 precision = 2)
{
    auto parameter = owned(new T(STR16("Test"), 7, STR16("Hz"), low, high, defaultPlain, 0, 1, 0));
    parameter->setPrecision(precision);
    return parameter;
}

// The taper curves written out independently: F = 10^-2.4 and the constants derived from it.
const double kFloor = std::pow(10.0, -2.4);
// With F = 10^-2.4, log10(F)/2.4 = -1, so x = 0 gives (-1 + 1) * k4 = 0. k4 scales the curve so
// that x = 1 gives exactly 1.
double logForward(double x)
{
    const double k4 = 1.0 / (std::log10(1.0 + kFloor) / 2.4 + 1.0);
    return (std::log10(x + kFloor) / 2.4 + 1.0) * k4;
}
// k3 is chosen from k2 and log10(F), and min caps the result at 1 so it never leaves the
// normalized range.
double antiLogForward(double x)
{
    const double k2 = std::log10(1.0 + kFloor) / 2.4;
    const double k3 = 1.0 / (k2 - std::log10(kFloor) / 2.4);
    return std::min(1.0, k2 - k3 * std::log10(1.0 - x + kFloor) / 2.4);
}
} // namespace

TEST(VoltOctaveParameter, VolumeRangeConversions)
{
    // A range of 0.1..1.0 spaced by octaves puts 0.316, the geometric middle near sqrt(0.1), at
    // 0.5. Values below the range, zero, negative and NaN all give 0 rather than a log of a
    // non-positive number.
    auto volume = make<VoltOctaveParameter>(0.1, 1.0, 1.0);
    const struct
    {
        double plain, normalized, tolerance;
    } toNormalized[] = {
        {0.1, 0.0, 1e-7},
        {1.0, 1.0, 1e-7},
        {0.316, 0.5, 1e-3},
        {0.05, 0.0, 0.0},
        {2.0, 1.0, 0.0}, // clamped to 0..1
        {0.0, 0.0, 0.0},
        {-1.0, 0.0, 0.0}, // no octave position: bottom, never NaN
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0},
    };
    for (const auto& test : toNormalized)
        EXPECT_NEAR(volume->toNormalized(test.plain), test.normalized, test.tolerance)
            << "plain " << test.plain;
    EXPECT_NEAR(volume->toPlain(0.5), 0.316, 1e-3);
    EXPECT_NEAR(volume->toPlain(0.0), 0.1, 1e-7);
    EXPECT_NEAR(volume->toPlain(1.0), 1.0, 1e-7);
    // The default is stored as the normalized form of the plain default 1.0, and a new parameter
    // starts at that default.
    EXPECT_EQ(volume->getInfo().defaultNormalizedValue, volume->toNormalized(1.0));
    EXPECT_EQ(volume->getNormalized(), volume->getInfo().defaultNormalizedValue);
}

TEST(VoltOctaveParameter, RateTextShowsTwoDecimalsOfThePlainValue)
{
    // The default 0.18 over 0.02..2.0 normalizes to log2(0.18/0.02) / log2(2.0/0.02) = log2(9) /
    // log2(100), about 0.477. The value 0.5 maps to sqrt(0.02 * 2.0) = 0.2, shown as "0.20".
    auto rate = make<VoltOctaveParameter>(0.02, 2.0, 0.18);
    EXPECT_EQ(textOf(*rate, rate->toNormalized(0.18)), "0.18");
    EXPECT_EQ(textOf(*rate, 0.5), "0.20");
    EXPECT_EQ(textOf(*rate, 1.0), "2.00");
    EXPECT_NEAR(rate->getInfo().defaultNormalizedValue, std::log2(9.0) / std::log2(100.0), 1e-6);
    rate->setPrecision(0);
    EXPECT_EQ(textOf(*rate, 1.0), "2");
}

TEST(TaperedParameters, LogAndAntiLogFollowTheirCurvesRoundedToFloat)
{
    auto log = make<LogParameter>(0.0, 1.0, 0.0);
    auto antiLog = make<AntiLogParameter>(10.0, 20.0, 10.0);
    for (double x : {0.1, 0.25, 0.5, 0.9})
    {
        // The expected value applies the double curve to x rounded to float and then rounds the
        // result to float. The tolerance is 1e-7 for the 0..1 log range and 1e-5 once scaled by
        // the antilog's span of 10.
        EXPECT_NEAR(log->toPlain(x), static_cast<float>(logForward(static_cast<float>(x))), 1e-7) << x;
        EXPECT_NEAR(antiLog->toPlain(x),
                    10.0 + 10.0 * static_cast<float>(antiLogForward(static_cast<float>(x))), 1e-5)
            << x;
    }
    EXPECT_NEAR(log->toPlain(0.5), 0.87538, 1e-5);
    // Forward and inverse are close to, not exactly, each other's inverse.
    EXPECT_NEAR(log->toNormalized(log->toPlain(0.5)), 0.50024, 1e-5);
    // Both ends clamp.
    EXPECT_EQ(log->toPlain(-0.5), 0.0);
    // Normalized inputs outside 0..1 clamp to the range ends instead of being extrapolated.
    EXPECT_EQ(log->toPlain(1.5), 1.0);
    // Plain values outside 10..20 clamp to normalized 0 and 1.
    EXPECT_EQ(antiLog->toNormalized(5.0), 0.0);
    EXPECT_EQ(antiLog->toNormalized(25.0), 1.0);
    EXPECT_EQ(log->toNormalized(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(TaperedParameters, FromStringReadsANumberAndRefusesTheRest)
{
    auto depth = make<LogParameter>(0.0, 100.0, 50.0);
    const struct
    {
        std::u16string text;
        bool parses;
        double plain;
    } cases[] = {
        {u"50", true, 50.0},   {u" 25.5", true, 25.5}, {u"10 %", true, 10.0}, {u"", false, 0.0},
        {u"loud", false, 0.0}, {u"nan", false, 0.0},   {u"inf", false, 0.0},
    };
    for (const auto& test : cases)
    {
        // The value is seeded with -7 so that a refused text shows it was left untouched. A
        // leading space and trailing " %" are accepted, while nan and inf are refused like words.
        ParamValue normalized = -7.0;
        EXPECT_EQ(parse(*depth, test.text, normalized), test.parses);
        if (test.parses)
        {
            EXPECT_EQ(normalized, depth->toNormalized(test.plain));
        }
        else
        {
            EXPECT_EQ(normalized, -7.0) << "a refused text leaves the value alone";
        }
    }
}

TEST(TaperedParameters, ConstructionCopiesTitleAndUnitsAndKeepsTheRange)
{
    std::u16string longTitle(200, u'x');
    // A 200-unit title must be cut to 127 units plus a terminator, and a null units pointer gives
    // empty units.
    auto parameter = owned(new AntiLogParameter(reinterpret_cast<const TChar*>(longTitle.c_str()), 42,
                                                nullptr, -1.0, 3.0, 1.0, 0, 1, 5));
    const ParameterInfo& info = parameter->getInfo();
    EXPECT_EQ(toUtf8(info.title, 128).size(), 127u) << "cut to 127 units";
    EXPECT_EQ(info.title[127], 0);
    EXPECT_EQ(info.units[0], 0);
    EXPECT_EQ(info.id, 42u);
    EXPECT_EQ(info.unitId, 5);
    EXPECT_EQ(info.flags, 1);
    EXPECT_EQ(parameter->getMin(), -1.0);
    EXPECT_EQ(parameter->getMax(), 3.0);
    // setMin and setMax change the range that the taper uses, so toPlain(1.0) then gives the new
    // maximum, 10.
    parameter->setMin(0.0);
    parameter->setMax(10.0);
    EXPECT_EQ(parameter->toPlain(1.0), 10.0);
    EXPECT_STREQ(parameter->isA(), "Parameter") << "the SDK's type queries see a Parameter";
}

TEST(PeakParameter, ShowsLevelsOrMinusInfinityAndTakesNoText)
{
    // The meter defaults to 0.5 in its info but starts at normalized 1.0. It has no steps, and
    // plain and normalized values are the same number.
    auto peak = owned(new PeakParameter(ParameterInfo::kIsReadOnly, 9, STR16("Meter")));
    EXPECT_EQ(peak->getInfo().defaultNormalizedValue, 0.5);
    EXPECT_EQ(peak->getNormalized(), 1.0);
    EXPECT_EQ(peak->getInfo().stepCount, 0);
    EXPECT_EQ(peak->getInfo().flags, ParameterInfo::kIsReadOnly);
    // A level as low as 0.00005 already shows as minus infinity, while 0.5 shows three decimals.
    EXPECT_EQ(textOf(*peak, 0.00005), "-\u221E");
    EXPECT_EQ(textOf(*peak, 0.0), "-\u221E");
    EXPECT_EQ(textOf(*peak, 0.5), "0.500");
    EXPECT_EQ(textOf(*peak, 1.0), "1.000");
    EXPECT_EQ(peak->toPlain(0.3), 0.3);
    EXPECT_EQ(peak->toNormalized(0.3), 0.3);
    ParamValue value = 0.25;
    // The meter refuses every text and leaves the caller's value as it was.
    EXPECT_FALSE(parse(*peak, u"0.5", value));
    EXPECT_EQ(value, 0.25);
    EXPECT_STREQ(peak->isA(), "Parameter");
}
