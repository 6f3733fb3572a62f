#pragma once
// Which edges of a press a momentary button reports to its listener, and the setting that keeps it.
#include <cstdint>

namespace VSTGUI
{

enum TriggerMode : int32_t
{
    kTriggerOnPressAndRelease = 0, // layout name suffix "DU"
    kTriggerOnRelease = 1,         // suffix "U" or none
    kTriggerOnPress = 2            // suffix "D"
};

inline bool triggersOnPress(int32_t mode)
{
    return mode == kTriggerOnPressAndRelease || mode == kTriggerOnPress;
}

inline bool triggersOnRelease(int32_t mode)
{
    return mode == kTriggerOnPressAndRelease || mode == kTriggerOnRelease;
}

// The trigger mode of a momentary button; the button reads it on each press and release.
class TriggerModeSetting
{
  public:
    void setTriggerMode(int32_t mode) { triggerMode = mode; }
    int32_t getTriggerMode() const { return triggerMode; }

  protected:
    bool reportsPress() const { return triggersOnPress(triggerMode); }
    bool reportsRelease() const { return triggersOnRelease(triggerMode); }

  private:
    int32_t triggerMode{kTriggerOnRelease};
};

} // namespace VSTGUI
