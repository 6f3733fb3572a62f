/*
 * Implements PluginParameter: its constructors for the numeric, list, meter and kind forms, the
 * mapping between normalized and plain values through the taper, the display text, binding to a
 * core variable, and a one-pole smoother. The value lives in two relaxed atomic floats. plainStore
 * is the current value that every reader sees; targetStore is what a smoothed continuous parameter
 * writes, and smoothStep glides plainStore toward it. prepareSmoother must run before smoothStep
 * so the coefficients and state come from smoothingMs and the sample rate, and each step that
 * changes the value pushes it into the bound variable. The list forms derive the range
 * 0..entries-1 from their entries.
 */
#include "pluginparameter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace
{
constexpr double kTwoPi = 6.283185307179586;

// A float truncated toward zero as the int a list or int variable receives. Values that no int can
// hold (NaN, beyond the int range) would be undefined behaviour; they saturate instead (NaN gives 0).
int32_t truncateToInt(float value)
{
    // NaN is tested first because every comparison with NaN is false, so it would otherwise reach
    // the cast.
    if (std::isnan(value))
        return 0;
    // 2147483647.0f rounds to 2^31 as a float, so this catches every value from 2^31 up; for
    // example, 3e9f gives the int maximum.
    if (value >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
} // namespace

PluginParameter::PluginParameter() = default;

PluginParameter::PluginParameter(uint32_t id_, const std::string& name_, const std::string& units_,
                                 ValueKind kind_, double rangeLow_, double rangeHigh_, double defaultPlain_,
                                 Taper taper_, uint32_t decimals_)
    : id(id_), name(name_), units(units_), kind(kind_), rangeLow(rangeLow_), rangeHigh(rangeHigh_),
      defaultPlain(defaultPlain_), taper(taper_), decimals(decimals_),
      plainStore(static_cast<float>(defaultPlain_)), targetStore(static_cast<float>(defaultPlain_))
{
}

PluginParameter::PluginParameter(uint32_t id_, const std::string& name_, const std::string& listText,
                                 const std::string& defaultEntryText)
    : id(id_), name(name_), kind(ValueKind::List)
{
    parseListText(listText);
    finishList(defaultEntryText);
}

PluginParameter::PluginParameter(uint32_t id_, const std::string& name_,
                                 const std::vector<std::string>& listEntries,
                                 const std::string& defaultEntryText)
    : id(id_), name(name_), kind(ValueKind::List), entries(listEntries)
{
    finishList(defaultEntryText);
}

PluginParameter::PluginParameter(uint32_t id_, const std::string& name_, double attackMs_, double releaseMs_,
                                 uint32_t detectMode_, bool logScale_)
    : id(id_), name(name_), kind(ValueKind::Meter), feedsMeter(true), attackMs(attackMs_),
      releaseMs(releaseMs_), detectMode(detectMode_), logScale(logScale_)
{
}

PluginParameter::PluginParameter(uint32_t id_, const std::string& name_, ValueKind kind_)
    : id(id_), name(name_), kind(kind_)
{
}

// The target is set to the copied plain value, so a smoothed copy starts at rest instead of
// gliding from the initial 0.
PluginParameter::PluginParameter(const PluginParameter& other)
{
    copyDescriptionFrom(other);
    targetStore.store(plainStore.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

PluginParameter& PluginParameter::operator=(const PluginParameter& other)
{
    // Assignment copies the description and plain value but keeps this object's target, smoother,
    // queue, bound pointers and attributes.
    if (this != &other)
        copyDescriptionFrom(other);
    return *this;
}

PluginParameter::~PluginParameter() = default;

void PluginParameter::copyDescriptionFrom(const PluginParameter& other)
{
    id = other.id;
    name = other.name;
    units = other.units;
    entriesText = other.entriesText;
    kind = other.kind;
    rangeLow = other.rangeLow;
    rangeHigh = other.rangeHigh;
    defaultPlain = other.defaultPlain;
    plainStore.store(other.plainValue(), std::memory_order_relaxed);
    taper = other.taper;
    decimals = other.decimals;
    entries = other.entries;
    // smoothingOn is atomic and cannot be copy-assigned, so its value is loaded and stored.
    smoothingOn = other.smoothingOn.load();
    smoothingMs = other.smoothingMs;
    attackMs = other.attackMs;
    releaseMs = other.releaseMs;
    detectMode = other.detectMode;
    logScale = other.logScale;
    feedsMeter = other.feedsMeter;
}

void PluginParameter::parseListText(const std::string& listText)
{
    // Every read counts, even an empty one: "a,b," has three entries, "" has one.
    std::istringstream stream(listText);
    while (stream.good())
    {
        std::string entry;
        std::getline(stream, entry, ',');
        entries.push_back(entry);
    }
}

void PluginParameter::finishList(const std::string& defaultEntryText)
{
    rebuildEntriesText();
    rangeLow = 0.0;
    // The range comes from the entry count: four entries give 0..3.
    rangeHigh = static_cast<double>(entries.size()) - 1.0;
    // A default text that matches no entry leaves defaultPlain and the stored value at 0, the
    // first entry.
    const int32_t index = indexOfEntry(defaultEntryText);
    if (index >= 0)
    {
        defaultPlain = static_cast<double>(index);
        plainStore.store(static_cast<float>(index), std::memory_order_relaxed);
    }
}

void PluginParameter::setPlainValue(double value)
{
    const float v = static_cast<float>(value);
    if (isContinuous() && smoothingOn)
        targetStore.store(v, std::memory_order_relaxed);
    else
        plainStore.store(v, std::memory_order_relaxed);
}

double PluginParameter::setFromNormalized(double normalized, bool applyTaper, bool bypassSmoothing)
{
    const double plain = plainFromNormalized(normalized, applyTaper);
    const float v = static_cast<float>(plain);
    // A list, int or meter value, an unsmoothed parameter, or an explicit bypass is stored
    // directly; only a smoothed continuous parameter receives just the target.
    if (!isContinuous() || !smoothingOn || bypassSmoothing)
        plainStore.store(v, std::memory_order_relaxed);
    else
        targetStore.store(v, std::memory_order_relaxed);
    return plain;
}

double PluginParameter::plainFromNormalized(double x, bool applyTaper) const
{
    const double span = rangeHigh - rangeLow;
    // Linear mapping: range 20..20000 with x 0.5 gives 20 + 0.5·19980 = 10010.
    if (!applyTaper)
        return rangeLow + x * span;
    switch (taper)
    {
    case Taper::Linear:
        return rangeLow + x * span;
    case Taper::Log:
        return rangeLow + logTaperForward(x) * span;
    case Taper::AntiLog:
        return rangeLow + antiLogTaperForward(x) * span;
    case Taper::VoltOctave:
        if (x == 0.0)
            return rangeLow;
        // The value is exponential between the bounds: for 20..20000 with x 0.5, log2(1000) ≈
        // 9.97, 2^4.98 ≈ 31.6, times 20 ≈ 632.5, the geometric mean.
        return rangeLow * std::pow(2.0, x * std::log2(rangeHigh / rangeLow));
    }
    return 0.0;
}

namespace
{
double normalizeWithTaper(Taper taper, double v, double low, double high)
{
    // b is the linear position in the range; Log and AntiLog apply their inverse curves to it.
    const double b = (v - low) / (high - low);
    switch (taper)
    {
    case Taper::Linear:
        return b;
    case Taper::Log:
        return logTaperInverse(b);
    case Taper::AntiLog:
        return antiLogTaperInverse(b);
    case Taper::VoltOctave:
        if (low == 0.0)
            return v;
        // This inverts the VoltOctave mapping: 632.5 in 20..20000 gives log2(31.6)/log2(1000) ≈
        // 0.5.
        return std::log2(v / low) / std::log2(high / low);
    }
    return 0.0;
}
} // namespace

double PluginParameter::normalizedValue(bool applyTaper) const
{
    const double v = plainValue();
    if (!applyTaper)
        return (v - rangeLow) / (rangeHigh - rangeLow);
    return normalizeWithTaper(taper, v, rangeLow, rangeHigh);
}

double PluginParameter::normalizedDefault() const
{
    // Unlike normalizedValue, this always applies the taper.
    return normalizeWithTaper(taper, defaultPlain, rangeLow, rangeHigh);
}

std::string PluginParameter::displayText() const
{
    const float value = plainValue();
    if (kind == ValueKind::List)
    {
        // Only values a 64-bit integer can hold have an index; anything else shows no entry.
        if (!(value > -9.2e18f && value < 9.2e18f))
            return std::string();
        // The value is truncated through int64, so 2.7 gives entry 2; a negative value wraps to a
        // huge uint32, and entryAt returns empty text.
        const auto index = static_cast<uint32_t>(static_cast<int64_t>(value));
        return entryAt(index);
    }

    float shown = value;
    // A tiny value prints as 0 so it never shows a minus sign.
    if (std::fabs(static_cast<double>(shown)) < std::pow(10.0, -static_cast<double>(decimals)))
        shown = 0.0f;
    std::ostringstream stream;
    // std::fixed prints six digits after the point; the later resize truncates them, so 1.23456
    // with 2 decimals shows "1.23".
    stream << std::fixed << shown;
    std::string text = stream.str();
    if (text == "-inf" || text == "inf")
        return text;

    std::size_t point = text.find('.');
    if (point == std::string::npos)
    {
        text += ".00000000";
        point = text.find('.');
    }
    // The padding lets the resize below keep `decimals` digits even when that is more than the six
    // printed.
    text += "00000000000000000000000000000000";
    if (kind == ValueKind::Int)
        text.resize(point);
    else
        text.resize(std::min(text.size(), point + 1 + static_cast<std::size_t>(decimals)));
    if (showUnits)
        text += " " + units;
    return text;
}

std::string PluginParameter::entryAt(uint32_t index) const
{
    if (index >= entries.size())
        return std::string();
    return entries[index];
}

int32_t PluginParameter::indexOfEntry(const std::string& text) const
{
    // With duplicate entries, the first match wins.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text)
            return static_cast<int32_t>(i);
    return -1;
}

void PluginParameter::rebuildEntriesText()
{
    entriesText.clear();
    // The entries are joined with commas, the reverse of parseListText for entries that contain no
    // comma.
    for (const std::string& entry : entries)
    {
        if (!entriesText.empty())
            entriesText += ",";
        entriesText += entry;
    }
}

void PluginParameter::bindVariable(void* variable, uint32_t boundKind)
{
    // Each call fills one slot and leaves the others as they were; an unknown kind changes nothing
    // but still pushes the current value.
    switch (boundKind)
    {
    case kBoundFloat:
        boundFloat = static_cast<float*>(variable);
        break;
    case kBoundDouble:
        boundDouble = static_cast<double*>(variable);
        break;
    case kBoundInt:
        boundInt = static_cast<int32_t*>(variable);
        break;
    default:
        break;
    }
    pushToVariable();
}

int32_t listIndexOf(double value, uint32_t entryCount)
{
    // Values below 1, including negatives, select entry 0; with 4 entries, 2.9 gives 2 and 7 gives
    // 3.
    if (std::isnan(value) || value < 1.0 || entryCount == 0)
        return 0;
    const auto last = static_cast<double>(entryCount - 1);
    return static_cast<int32_t>(value < last ? value : last);
}

bool PluginParameter::pushToVariable()
{
    const float value = plainValue();
    // pushToVariable prefers the int slot, then float, then double, so only one bound variable is
    // written even when several are set.
    if (boundInt && kind == ValueKind::List)
        *boundInt = listIndexOf(static_cast<double>(value), static_cast<uint32_t>(entries.size()));
    else if (boundInt)
        *boundInt = truncateToInt(value);
    else if (boundFloat)
        *boundFloat = value;
    else if (boundDouble)
        *boundDouble = static_cast<double>(value);
    else
        return false;
    return true;
}

void PluginParameter::pullFromVariable()
{
    float value;
    // The variable is read in the same slot order and stored through setPlainValue, so a smoothed
    // continuous parameter only gets a new target.
    if (boundInt)
        value = static_cast<float>(*boundInt);
    else if (boundFloat)
        value = *boundFloat;
    else if (boundDouble)
        value = static_cast<float>(*boundDouble);
    else
        return;
    setPlainValue(value);
}

uint32_t PluginParameter::setAttribute(uint32_t attributeId, const ParameterAttribute& attribute)
{
    // An existing id keeps its first attribute; a repeated set is ignored, and the return is the
    // count either way.
    if (attributes.find(attributeId) == attributes.end())
        attributes.emplace(attributeId, std::make_unique<ParameterAttribute>(attribute));
    return static_cast<uint32_t>(attributes.size());
}

const ParameterAttribute* PluginParameter::attribute(uint32_t attributeId) const
{
    const auto found = attributes.find(attributeId);
    return found == attributes.end() ? nullptr : found->second.get();
}

void PluginParameter::computeSmootherCoefficients(double sampleRate)
{
    // k is one over the smoothing time in samples: 100 ms at 48000 Hz is 4800 samples, so the
    // coefficient is exp(-2π/4800) ≈ 0.99869 and the gain ≈ 0.00131.
    const double k = 1.0 / (smoother.timeMs * 0.001 * sampleRate);
    smoother.coefficient = std::exp(-kTwoPi * k);
    smoother.gain = 1.0 - smoother.coefficient;
}

void PluginParameter::prepareSmoother(double sampleRate)
{
    smoother.timeMs = smoothingMs;
    computeSmootherCoefficients(sampleRate);
    // The state starts at the current value, so the first step glides from there and not from
    // zero.
    smoother.state = plainValue();
    smoother.lastOutput = smoother.state;
}

void PluginParameter::setSmootherRate(double sampleRate)
{
    computeSmootherCoefficients(sampleRate);
}

bool PluginParameter::smoothStep()
{
    // One pole: each step moves the state a fraction `gain` of the way from its previous value
    // toward the target.
    smoother.state =
        static_cast<double>(targetValue()) * smoother.gain + smoother.state * smoother.coefficient;
    // If a step leaves the state unchanged, nothing is stored or pushed and the caller sees false.
    if (smoother.state == smoother.lastOutput)
        return false;
    smoother.lastOutput = smoother.state;
    plainStore.store(static_cast<float>(smoother.state), std::memory_order_relaxed);
    pushToVariable();
    return true;
}
