/*
 * Unit tests for PluginParameter. They cover its constructor forms and defaults, how list text is
 * split, the text shown for a value, pushing to and pulling from a bound variable, where values
 * land when smoothing is on, the smoother's coefficients and settling, what copies and assignments
 * carry over, and the attribute store. Each test builds parameters directly and checks public
 * fields and accessors. Table rows stream their input into each failure message, so a failing row
 * can be found.
 */
#include "pluginparameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(PluginParameter, ConstructionForms)
{
    // A default-constructed parameter. The list and meter forms below still report "Units", which
    // suggests they start from these same defaults.
    const PluginParameter plain;
    EXPECT_EQ(plain.id, 0xFFFFFFFFu);
    EXPECT_EQ(plain.name, "ControlName");
    EXPECT_EQ(plain.units, "Units");
    EXPECT_EQ(plain.kind, ValueKind::Double);
    EXPECT_EQ(plain.rangeHigh, 1.0);
    EXPECT_EQ(plain.decimals, 2u);
    EXPECT_TRUE(plain.showUnits);
    EXPECT_TRUE(plain.sampleAccurate);
    EXPECT_FALSE(plain.smoothingOn);

    // The full numeric form takes id, name, units, kind, low, high, default, taper and decimals.
    // The default becomes both the current value and the smoothing target.
    const PluginParameter numeric(3, "Feedback", "%", ValueKind::Double, -90.0, 90.0, 12.5, Taper::Linear, 2);
    EXPECT_EQ(numeric.plainValue(), 12.5f);
    EXPECT_EQ(numeric.targetValue(), 12.5f);
    EXPECT_EQ(numeric.rangeLow, -90.0);

    // The meter form takes attack and release times, a detection mode and a log-scale flag. It
    // sets the kind to Meter and marks the parameter as feeding a meter.
    const PluginParameter meter(40, "Level", 5.0, 300.0, 1, true);
    EXPECT_EQ(meter.kind, ValueKind::Meter);
    EXPECT_TRUE(meter.feedsMeter);
    EXPECT_EQ(meter.attackMs, 5.0);
    EXPECT_EQ(meter.releaseMs, 300.0);
    EXPECT_EQ(meter.detectMode, 1u);
    EXPECT_TRUE(meter.logScale);
    EXPECT_EQ(meter.units, "Units");

    // Built from a kind alone, the value starts at zero and the parameter does not feed a meter.
    const PluginParameter byKind(7, "Free", ValueKind::Unbound);
    EXPECT_EQ(byKind.kind, ValueKind::Unbound);
    EXPECT_EQ(byKind.plainValue(), 0.0f);
    EXPECT_FALSE(byKind.feedsMeter);
}

TEST(PluginParameter, ListParsing)
{
    // Each row gives the list text, the default entry looked up by name, the entries expected from
    // splitting on commas, the text kept back, and the index the default should resolve to.
    struct Case
    {
        const char* text;
        const char* defaultEntry;
        std::vector<std::string> entries;
        const char* entriesText;
        double defaultIndex;
    };
    // Splitting keeps every piece exactly as written, and the range runs from 0 to the entry count
    // minus one. For the six sizes with default "Normal", the index is 3 and rangeHigh is 5.
    const Case cases[] = {
        {"Stereo,Left,Right,Swap",
         "Stereo",
         {"Stereo", "Left", "Right", "Swap"},
         "Stereo,Left,Right,Swap",
         0},
        {"Tiny,Small,Medium,Normal,Large,Giant",
         "Normal",
         {"Tiny", "Small", "Medium", "Normal", "Large", "Giant"},
         "Tiny,Small,Medium,Normal,Large,Giant",
         3},
        {"Sin,Tri", "Saw", {"Sin", "Tri"}, "Sin,Tri", 0}, // unknown default keeps 0
        {"Sin,Tri", "tri", {"Sin", "Tri"}, "Sin,Tri", 0}, // case-sensitive
        {"ab,cd,", "cd", {"ab", "cd", ""}, "ab,cd,", 1},  // trailing comma: an empty last entry
        {"", "", {""}, "", 0},                            // empty text: one empty entry
        {" a, b", "b", {" a", " b"}, " a, b", 0},         // blanks are kept
    };
    for (const Case& c : cases)
    {
        const PluginParameter p(8, "List", std::string(c.text), c.defaultEntry);
        EXPECT_EQ(p.kind, ValueKind::List) << c.text;
        EXPECT_EQ(p.entries, c.entries) << c.text;
        EXPECT_EQ(p.entriesText, c.entriesText) << c.text;
        EXPECT_EQ(p.rangeLow, 0.0) << c.text;
        EXPECT_EQ(p.rangeHigh, static_cast<double>(c.entries.size()) - 1.0) << c.text;
        // The resolved index is both the stored default and the starting plain value.
        EXPECT_EQ(p.defaultPlain, c.defaultIndex) << c.text;
        EXPECT_EQ(p.plainValue(), static_cast<float>(c.defaultIndex)) << c.text;
        EXPECT_EQ(p.units, "Units") << c.text;
    }

    // The vector form joins its entries with commas into entriesText. entryAt past the last entry
    // yields an empty string, and indexOfEntry yields -1 for a name not in the list.
    const PluginParameter fromEntries(9, "Mode", std::vector<std::string>{"One", "Two", "Three"}, "Three");
    EXPECT_EQ(fromEntries.entriesText, "One,Two,Three");
    EXPECT_EQ(fromEntries.rangeHigh, 2.0);
    EXPECT_EQ(fromEntries.plainValue(), 2.0f);
    EXPECT_EQ(fromEntries.entryAt(1), "Two");
    EXPECT_EQ(fromEntries.entryAt(3), "");
    EXPECT_EQ(fromEntries.indexOfEntry("Three"), 2);
    EXPECT_EQ(fromEntries.indexOfEntry("Four"), -1);
}

TEST(PluginParameter, DisplayText)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        ValueKind kind;
        double value;
        uint32_t decimals;
        const char* units;
        bool showUnits;
        const char* expected;
    };
    // Worked rows: 0.129999 with two decimals shows 0.12 because digits are cut, not rounded.
    // -1e-5 shows 0.00 with no sign. Zero decimals still print the point, giving "3.". The Int
    // kind drops the fraction of 2.5 and shows 2.
    const Case cases[] = {
        {ValueKind::Double, 0.18, 2, "Hz", true, "0.18 Hz"},
        {ValueKind::Int, 2.5, 2, "", false, "2"},
        {ValueKind::Int, 7.0, 2, "", false, "7"},
        {ValueKind::Double, 0.004, 2, "", false, "0.00"},
        {ValueKind::Double, 12.0, 2, "", true, "12.00 "}, // empty units still add the blank
        {ValueKind::Double, 12.0, 2, "", false, "12.00"},
        {ValueKind::Double, -1e-5, 2, "%", true, "0.00 %"}, // never a minus sign on a tiny value
        {ValueKind::Double, -0.5, 2, "%", true, "-0.50 %"},
        {ValueKind::Double, 0.129999, 2, "", false, "0.12"}, // truncated, not rounded
        {ValueKind::Double, 3.0, 0, "", false, "3."},        // zero decimals keep the point
        {ValueKind::Double, 0.5, 8, "", false, "0.50000000"},
        {ValueKind::Float, 1234.5678, 1, "mSec", true, "1234.5 mSec"},
        {ValueKind::Double, inf, 2, "dB", true, "inf"},
        {ValueKind::Double, -inf, 2, "dB", true, "-inf"},
    };
    for (const Case& c : cases)
    {
        // The range of plus or minus 1e9 covers every finite value in the table, so only the
        // formatting decides the text.
        PluginParameter p(1, "P", c.units, c.kind, -1e9, 1e9, 0.0, Taper::Linear, c.decimals);
        p.showUnits = c.showUnits;
        p.setPlainValue(c.value);
        EXPECT_EQ(p.displayText(), c.expected) << c.value;
    }
}

TEST(PluginParameter, ListDisplayTextShowsTheEntryWithoutUnits)
{
    // A list shows the entry name and never its units. The stored value picks the entry by
    // truncation, so 1.7 shows "Left", while anything outside 0..3, or NaN, shows an empty string.
    // The bound variable further down clamps instead.
    PluginParameter p(8, "InputChannel", std::string("Stereo,Left,Right,Swap"), "Stereo");
    const struct
    {
        double value;
        const char* expected;
    } cases[] = {{0.0, "Stereo"},
                 {1.7, "Left"},
                 {3.0, "Swap"},
                 {4.0, ""},
                 {-1.0, ""},
                 {1e30, ""},
                 {std::numeric_limits<double>::quiet_NaN(), ""}};
    for (const auto& c : cases)
    {
        p.setPlainValue(c.value);
        EXPECT_EQ(p.displayText(), c.expected) << c.value;
    }
}

TEST(PluginParameter, BoundVariableReceivesTheValue)
{
    // Binding writes the current value at once, so index goes from -5 to 2 for the default
    // "Right". After that, changes reach the variable only through pushToVariable, which reports
    // true when something is bound.
    PluginParameter list(8, "InputChannel", std::string("Stereo,Left,Right,Swap"), "Right");
    int32_t index = -5;
    list.bindVariable(&index);
    EXPECT_EQ(index, 2); // binding pushes at once
    list.setPlainValue(1.7);
    EXPECT_TRUE(list.pushToVariable());
    EXPECT_EQ(index, 1);

    // A list value outside the list selects its nearest entry; NaN selects the first.
    const struct
    {
        double stored;
        int32_t entry;
    } listCases[] = {{std::numeric_limits<double>::quiet_NaN(), 0},
                     {1e20, 3},
                     {7.0, 3},
                     {3.9, 3},
                     {-1.0, 0},
                     {-1e20, 0},
                     {0.99, 0},
                     {2.0, 2}};
    // Each stored value goes through listIndexOf with four entries, which truncates and then
    // clamps to 0..3. So 3.9 gives 3, 0.99 gives 0, 7.0 and 1e20 give 3, negatives give 0, and NaN
    // gives 0.
    for (const auto& c : listCases)
    {
        list.setPlainValue(c.stored);
        list.pushToVariable();
        EXPECT_EQ(index, c.entry) << c.stored;
        EXPECT_EQ(listIndexOf(c.stored, 4), c.entry) << c.stored;
    }
    // With no entries at all, the index is 0 rather than negative.
    EXPECT_EQ(listIndexOf(5.0, 0), 0);

    // Values no int can hold saturate instead of being undefined.
    PluginParameter count(3, "Count", ValueKind::Int);
    int32_t number = 0;
    count.bindVariable(&number);
    count.setPlainValue(1e20);
    count.pushToVariable();
    EXPECT_EQ(number, std::numeric_limits<int32_t>::max());
    count.setPlainValue(std::numeric_limits<double>::quiet_NaN());
    count.pushToVariable();
    EXPECT_EQ(number, 0);

    PluginParameter rate(1, "Rate", "Hz", ValueKind::Double, 0.02, 2.0, 0.18, Taper::VoltOctave, 2);
    double bound = 0.0;
    // kBoundDouble asks for a double slot. The value arrives as 0.18 rounded to float first,
    // because the parameter keeps its value in 32 bits.
    rate.bindVariable(&bound, kBoundDouble);
    EXPECT_EQ(bound, static_cast<double>(0.18f)); // through the 32-bit store

    PluginParameter free(2, "Free", ValueKind::Float);
    // With nothing bound, pushToVariable reports false. A slot kind the parameter does not know
    // leaves it unbound.
    EXPECT_FALSE(free.pushToVariable());
    free.bindVariable(&bound, 9); // unknown slot kind: nothing bound
    EXPECT_FALSE(free.hasBoundVariable());

    PluginParameter meter(40, "Level", 10.0, 500.0, 2, false);
    float level = 0.75f;
    meter.bindVariable(&level);
    level = 0.25f;
    // A meter works the other way round: pullFromVariable reads the bound float into the
    // parameter. So the 0.25 written after binding is what plainValue reports.
    meter.pullFromVariable();
    EXPECT_EQ(meter.plainValue(), 0.25f);
}

TEST(PluginParameter, SmoothingRuleDecidesWhereValuesLand)
{
    PluginParameter smooth(1, "S", "", ValueKind::Double, 0.0, 10.0, 0.0, Taper::Linear, 2);
    smooth.smoothingOn = true;
    // With smoothing on, setPlainValue moves only the target, and the current value stays at 0
    // until the smoother steps.
    smooth.setPlainValue(4.0);
    EXPECT_EQ(smooth.plainValue(), 0.0f);
    EXPECT_EQ(smooth.targetValue(), 4.0f);
    // setFromNormalized returns the plain value it computed: 0.5 of 0..10 gives 5. With the third
    // argument true, the value itself is written at once, as the next call shows.
    EXPECT_DOUBLE_EQ(smooth.setFromNormalized(0.5, true, false), 5.0);
    EXPECT_EQ(smooth.targetValue(), 5.0f);
    EXPECT_EQ(smooth.plainValue(), 0.0f);
    smooth.setFromNormalized(0.7, true, true); // bypassing the smoother
    EXPECT_EQ(smooth.plainValue(), 7.0f);
    // A loaded state stores the value itself and leaves the smoothing switch alone.
    smooth.storePlainValue(3.0);
    EXPECT_EQ(smooth.plainValue(), 3.0f);
    EXPECT_EQ(smooth.targetValue(), 5.0f);
    EXPECT_TRUE(smooth.smoothingOn);

    PluginParameter list(8, "L", std::string("a,b,c"), "a");
    list.smoothingOn = true; // lists are never smoothed
    list.setPlainValue(2.0);
    EXPECT_EQ(list.plainValue(), 2.0f);
    // 0.5 of the 0..2 list range lands on 1 directly, so setFromNormalized also skips smoothing
    // for lists.
    list.setFromNormalized(0.5);
    EXPECT_EQ(list.plainValue(), 1.0f);
}

TEST(PluginParameter, SmootherGlidesToTheTargetAndSettles)
{
    PluginParameter p(1, "S", "", ValueKind::Double, 0.0, 1.0, 0.25, Taper::Linear, 2);
    p.smoothingOn = true;
    p.smoothingMs = 10.0;
    // prepareSmoother takes the sample rate. At 10 ms and 1000 Hz the time constant is 10 samples,
    // so the coefficient is exp(-2π/10) and the gain is its complement.
    p.prepareSmoother(1000.0);
    double bound = -1.0;
    p.bindVariable(&bound);
    // This is a reference into the parameter, so later reads see the updated coefficients and
    // state.
    const ValueSmoother& s = p.smootherState();
    EXPECT_DOUBLE_EQ(s.coefficient, std::exp(-6.283185307179586 / 10.0));
    EXPECT_DOUBLE_EQ(s.gain, 1.0 - s.coefficient);

    p.setPlainValue(1.0);
    // smoothStep returns true while it still moves the value. The first step blends target and
    // held value: 1.0 × gain + 0.25 × coefficient, about 0.60.
    ASSERT_TRUE(p.smoothStep());
    const float first = p.plainValue();
    EXPECT_NEAR(first, 1.0 * s.gain + 0.25 * s.coefficient, 1e-7) << "the glide starts at the value held";
    EXPECT_EQ(bound, static_cast<double>(first)); // the step pushes the bound variable

    int steps = 0;
    // The cap stops a smoother that never settles from hanging the test. Settling means smoothStep
    // returns false with the value within 1e-6 of the target.
    while (p.smoothStep() && steps < 100000)
        ++steps;
    EXPECT_LT(steps, 100000) << "the smoother must settle";
    EXPECT_NEAR(p.plainValue(), 1.0f, 1e-6);
    EXPECT_FALSE(p.smoothStep());

    // A new rate changes the coefficients, not the state.
    const double state = s.state;
    // Doubling the rate makes 10 ms span 20 samples, giving exp(-2π/20). The running state is
    // kept, so a glide in progress continues from where it was.
    p.setSmootherRate(2000.0);
    EXPECT_DOUBLE_EQ(s.coefficient, std::exp(-6.283185307179586 / 20.0));
    EXPECT_EQ(s.state, state);
}

TEST(PluginParameter, CopiesCarryTheDescriptionNotTheConnections)
{
    PluginParameter original(1, "Rate", "Hz", ValueKind::Double, 0.02, 2.0, 0.18, Taper::VoltOctave, 3);
    original.smoothingOn = true;
    original.smoothingMs = 50.0;
    original.showUnits = false;
    original.sampleAccurate = false;
    original.setFromNormalized(1.0, true, true);
    original.setPlainValue(1.0); // target only
    double bound = 0.0;
    original.bindVariable(&bound);
    original.setAttribute(6, ParameterAttribute::fromUInt(6, 0x80000000));

    // Copy construction carries identity, taper, decimals, smoothing settings and value. It sets
    // the target to the copied value, resets showUnits and sampleAccurate to true, and takes
    // neither the bound variable nor the attributes.
    const PluginParameter copy(original);
    EXPECT_EQ(copy.id, 1u);
    EXPECT_EQ(copy.name, "Rate");
    EXPECT_EQ(copy.taper, Taper::VoltOctave);
    EXPECT_EQ(copy.decimals, 3u);
    EXPECT_TRUE(copy.smoothingOn);
    EXPECT_EQ(copy.smoothingMs, 50.0);
    EXPECT_EQ(copy.plainValue(), 2.0f);
    EXPECT_EQ(copy.targetValue(), 2.0f); // a new copy's target is its value
    EXPECT_TRUE(copy.showUnits);
    EXPECT_TRUE(copy.sampleAccurate);
    EXPECT_FALSE(copy.hasBoundVariable());
    EXPECT_EQ(copy.attribute(6), nullptr);

    PluginParameter assigned(9, "Other", "x", ValueKind::Float, 0.0, 1.0, 0.5, Taper::Linear, 2);
    assigned.showUnits = false;
    assigned.setAttribute(2, ParameterAttribute::fromUInt(2, 7));
    // Assignment copies the description and the value but keeps the left side's own target,
    // showUnits and attributes, so attribute 2 survives.
    assigned = original;
    EXPECT_EQ(assigned.id, 1u);
    EXPECT_EQ(assigned.plainValue(), 2.0f);
    EXPECT_EQ(assigned.targetValue(), 0.5f); // assignment keeps its own target
    EXPECT_FALSE(assigned.showUnits);        // and its own display switch
    EXPECT_NE(assigned.attribute(2), nullptr);

    PluginParameter& self = assigned;
    // Self-assignment through a reference must leave the parameter intact.
    assigned = self;
    EXPECT_EQ(assigned.id, 1u);
}

TEST(PluginParameter, AttributeStoreKeepsTheFirstRecordPerId)
{
    PluginParameter p;
    // setAttribute returns how many records are stored. A second record for id 6 is ignored, so
    // the count stays 1 and the first value remains.
    EXPECT_EQ(p.setAttribute(6, ParameterAttribute::fromUInt(6, 1)), 1u);
    EXPECT_EQ(p.setAttribute(6, ParameterAttribute::fromUInt(6, 2)), 1u);
    EXPECT_EQ(p.setAttribute(7, ParameterAttribute::fromUInt(7, 3)), 2u);
    ASSERT_NE(p.attribute(6), nullptr);
    EXPECT_EQ(p.attribute(6)->value.asUInt, 1u);
    EXPECT_EQ(p.attribute(8), nullptr);
}
