#pragma once
// A sub-controller that lets the knobs of its scope move together while its link switch is on.
// Everything else passes through to the editor, so the knobs stay ordinary bound controls.

#include "vstgui/uidescription/icontroller.h"

#include <vector>

namespace VSTGUI
{
class CControl;
class PluginGUI;

class KnobLinkController : public IController
{
  public:
    explicit KnobLinkController(PluginGUI& owner) : owner(owner) {}

    void valueChanged(CControl* control) override;
    int32_t controlModifierClicked(CControl* /*control*/, CButtonState /*button*/) override { return 0; }
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;
    void controlTagWillChange(CControl* control) override;
    void controlTagDidChange(CControl* control) override;
    int32_t getTagForName(UTF8StringPtr /*name*/, int32_t registeredTag) const override
    {
        return registeredTag;
    }
    IControlListener* getControlListener(UTF8StringPtr /*controlTagName*/) override { return this; }
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
    CView* verifyView(CView* view, const UIAttributes& attributes,
                      const IUIDescription* description) override;
    IController* createSubController(UTF8StringPtr /*name*/, const IUIDescription* /*description*/) override
    {
        return nullptr;
    }

    bool isLinked() const { return linked; }

  private:
    bool isKnob(const CControl* control) const;

    PluginGUI& owner;
    CControl* linkSwitch = nullptr; // not owned: a view of this scope
    std::vector<CControl*> knobs;   // not owned: views of this scope
    bool linked = false;
};
} // namespace VSTGUI
