#pragma once
// The editor's record for one control tag: its own copy of the parameter and the controls that show
// it. Every value written into the controls goes through here, so they never disagree.

#include "pluginparameter.h"

#include <cstdint>
#include <vector>

namespace VSTGUI
{
class CControl;
class COptionMenu;

class ControlBinding
{
  public:
    // [main thread] snapshot may be null: the binding then keeps a default-form parameter
    // (0..1, linear) carrying `tag` as its id, so the plain value it reports equals the position.
    ControlBinding(int32_t tag, CControl* control, const PluginParameter* snapshot);
    // Drops the reference held for each control.
    ~ControlBinding();
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    // [main thread] Binds a control once, holding one reference; gives it the default position.
    void addControl(CControl* control);
    // [main thread] Releases the control's first entry.
    void removeControl(CControl* control);
    bool contains(const CControl* control) const;
    // [main thread] Whether the user holds one of the controls (a drag or an edit in progress).
    bool isHeld() const;

    // [main thread] The plain value for a control position; the default position gives exactly
    // the default plain value, untouched by the taper's rounding.
    float plainFromPosition(float position) const;
    // [main thread] Stores the value and shows it in every bound control but `leftOut`; only a control
    // whose value or text moved is redrawn. Without a left-out control (a change from the plug-in
    // side) nothing happens while the user holds any control of the tag, so automation does not fight
    // a drag.
    void applyPlainValue(float value, CControl* leftOut);
    void applyNormalizedValue(float position, CControl* leftOut);

    PluginParameter parameter;
    std::vector<CControl*> controls; // registration order, one reference each
    bool hasSnapshot = false;

  private:
    // Whether what the control shows changed.
    bool showValueIn(CControl* control);
    bool menuShowsEntries(const COptionMenu& menu) const;
};
} // namespace VSTGUI
