#pragma once
#include "../cview.h"
#include "icontrollistener.h"
#include <vector>

namespace VSTGUI
{

// A view with a value in min..max that the user changes; the listener hears about it.
class CControl : public CView
{
  public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
             CBitmap* background = nullptr);
    ~CControl() override;

    // Programmatic changes never notify the listener; user actions call valueChanged().
    virtual void setValue(float val);
    float getValue() const { return value; }
    virtual void setValueNormalized(float val);
    float getValueNormalized() const;
    virtual void setMin(float val) { vmin = val; }
    float getMin() const { return vmin; }
    virtual void setMax(float val) { vmax = val; }
    float getMax() const { return vmax; }
    float getRange() const { return vmax - vmin; }
    void setOldValue(float val) { oldValue = val; }
    float getOldValue() const { return oldValue; }
    virtual void setDefaultValue(float val) { defaultValue = val; }
    float getDefaultValue() const { return defaultValue; }
    void setWheelInc(float val) { wheelInc = val; }
    float getWheelInc() const { return wheelInc; }

    // Tells the listener (around the change) so it can rebind the control.
    virtual void setTag(int32_t val);
    int32_t getTag() const { return tag; }
    void setListener(IControlListener* l) { listener = l; }
    IControlListener* getListener() const { return listener; }
    // Extra listeners that hear value changes and edits besides the main listener.
    void registerControlListener(IControlListener* l);
    void unregisterControlListener(IControlListener* l);

    // [main thread] notifies the listeners of a user change.
    virtual void valueChanged();
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

    // Clamps the value into min..max; returns whether it changed.
    virtual bool bounceValue();
    // With the default-value modifier alone on the left button, resets to the default value
    // (a whole edit, reported) and returns true.
    virtual bool checkDefaultValue(CButtonState button);
    bool isDirty() const override;
    void setDirty(bool state = true) override;

    static int32_t kZoomModifier;
    static int32_t kDefaultValueModifier;

  protected:
    IControlListener* listener;
    std::vector<IControlListener*> subListeners;
    int32_t tag;
    float oldValue{1.f};
    float defaultValue{0.5f};
    float value{0.f};
    float vmin{0.f};
    float vmax{1.f};
    float wheelInc{0.1f};
    int32_t editing{0};
};

} // namespace VSTGUI
