#pragma once
// One plug-in parameter, independent of any host: range, default, taper, list entries, display text,
// smoothing, the core variable it feeds, meter settings and a small attribute store.
#include "parameterattribute.h"
#include "tapercurves.h"
#include "valuesmoother.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IParameterUpdateQueue;

enum class ValueKind : uint32_t
{
    Float = 0,
    Double = 1,
    Int = 2,
    List = 3,
    Meter = 4,
    Unbound = 5
};

// Which slot bindVariable fills.
enum BoundVariableKind : uint32_t
{
    kBoundFloat = 0,
    kBoundDouble = 1,
    kBoundInt = 2
};

// The entry a list value selects: truncated toward zero, then held inside 0..entryCount-1 (NaN gives
// entry 0). The core's bound variable and the host's list parameter both read stored values this way,
// so a value outside the list selects the same entry on both sides.
int32_t listIndexOf(double value, uint32_t entryCount);

class PluginParameter
{
  public:
    // Default form: id 0xFFFFFFFF, "ControlName", "Units", Double 0..1, default 0.
    PluginParameter();
    // Numeric form, used for continuous parameters.
    PluginParameter(uint32_t id, const std::string& name, const std::string& units, ValueKind kind,
                    double rangeLow, double rangeHigh, double defaultPlain, Taper taper = Taper::Linear,
                    uint32_t decimals = 2);
    // List form from comma-separated text, e.g. "Stereo,Left,Right,Swap".
    PluginParameter(uint32_t id, const std::string& name, const std::string& listText,
                    const std::string& defaultEntryText);
    // List form from entries.
    PluginParameter(uint32_t id, const std::string& name, const std::vector<std::string>& listEntries,
                    const std::string& defaultEntryText);
    // Meter form: an output value the core writes.
    PluginParameter(uint32_t id, const std::string& name, double attackMs, double releaseMs,
                    uint32_t detectMode, bool logScale);
    // Kind form: everything else default.
    PluginParameter(uint32_t id, const std::string& name, ValueKind kind);

    // Copies carry the description and the current value, not the live connections (smoother,
    // queue, bound variable, attributes).
    PluginParameter(const PluginParameter& other);
    PluginParameter& operator=(const PluginParameter& other);
    // [main thread] destroyed with its owner, through a pointer
    virtual ~PluginParameter();

    // [any thread] current plain value
    float plainValue() const { return plainStore.load(std::memory_order_relaxed); }
    // [any thread] value the smoother glides towards
    float targetValue() const { return targetStore.load(std::memory_order_relaxed); }
    // [any thread] a smoothed continuous parameter stores the target, everything else the value
    void setPlainValue(double value);
    // [any thread] stores the value itself, never the smoother's target (a state being loaded)
    void storePlainValue(double value)
    {
        plainStore.store(static_cast<float>(value), std::memory_order_relaxed);
    }
    // [any thread] converts through the taper and stores the result; returns the plain value
    double setFromNormalized(double normalized, bool applyTaper = true, bool bypassSmoothing = false);
    double plainFromNormalized(double normalized, bool applyTaper = true) const;
    double normalizedValue(bool applyTaper = true) const;
    double normalizedDefault() const;

    std::string displayText() const;
    std::string entryAt(uint32_t index) const;
    int32_t indexOfEntry(const std::string& text) const;
    void rebuildEntriesText();

    // Binding to the core variable that receives the value.
    void bindVariable(void* variable, uint32_t boundKind);
    void bindVariable(float* variable) { bindVariable(variable, kBoundFloat); }
    void bindVariable(double* variable) { bindVariable(variable, kBoundDouble); }
    void bindVariable(int32_t* variable) { bindVariable(variable, kBoundInt); }
    bool hasBoundVariable() const { return boundInt || boundFloat || boundDouble; }
    // [audio thread] writes the value into the bound variable; false if none is bound
    bool pushToVariable();
    // [audio thread] reads the bound variable back (meters)
    void pullFromVariable();

    uint32_t setAttribute(uint32_t attributeId, const ParameterAttribute& attribute);
    const ParameterAttribute* attribute(uint32_t attributeId) const;
    uint32_t attributeCount() const { return static_cast<uint32_t>(attributes.size()); }

    void prepareSmoother(double sampleRate);
    void setSmootherRate(double sampleRate);
    // [audio thread] one smoothing step; true if plainValue changed
    bool smoothStep();
    const ValueSmoother& smootherState() const { return smoother; }

    // [audio thread] the automation queue for the current block, or none
    void setUpdateQueue(IParameterUpdateQueue* queue) { attachedQueue = queue; }
    IParameterUpdateQueue* updateQueue() const { return attachedQueue; }

    bool isContinuous() const { return kind == ValueKind::Float || kind == ValueKind::Double; }

    uint32_t id = 0xFFFFFFFF;
    std::string name = "ControlName";
    std::string units = "Units";
    ValueKind kind = ValueKind::Double;
    double rangeLow = 0.0;
    double rangeHigh = 1.0;
    double defaultPlain = 0.0;
    Taper taper = Taper::Linear;
    uint32_t decimals = 2;
    std::vector<std::string> entries;
    std::string entriesText;
    bool showUnits = true;
    bool feedsMeter = false;
    double attackMs = 10.0;
    double releaseMs = 500.0;
    uint32_t detectMode = 2;
    bool logScale = false;
    // Read by the audio thread while other threads may set it: atomic, relaxed (it orders nothing).
    std::atomic<bool> smoothingOn{false};
    double smoothingMs = 100.0;
    bool sampleAccurate = true;

  private:
    void parseListText(const std::string& listText);
    void finishList(const std::string& defaultEntryText);
    void copyDescriptionFrom(const PluginParameter& other);
    void computeSmootherCoefficients(double sampleRate);

    // Shared with other threads: the host side and the editor write, the audio thread reads.
    std::atomic<float> plainStore{0.0f};
    std::atomic<float> targetStore{0.0f};
    // Audio thread only after registration.
    ValueSmoother smoother;
    IParameterUpdateQueue* attachedQueue = nullptr;
    int32_t* boundInt = nullptr;
    float* boundFloat = nullptr;
    double* boundDouble = nullptr;
    std::map<uint32_t, std::unique_ptr<ParameterAttribute>> attributes;
};
