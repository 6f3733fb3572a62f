#pragma once
#include "../lib/controls/ccontrol.h"
#include "../lib/cviewcontainer.h"
#include "../lib/cvstguitimer.h"
#include <string>
#include <vector>

namespace VSTGUI
{

class IController;
class IUIDescription;
class UIViewSwitchContainer;

// Supplies the pages of a view-switch container and decides when to switch.
class IViewSwitchController
{
  public:
    explicit IViewSwitchController(UIViewSwitchContainer* container) : viewSwitch(container) {}
    virtual ~IViewSwitchController() = default;
    // [main thread] builds the page for an index; nullptr if there is none.
    virtual CView* createViewForIndex(int32_t index) = 0;
    // [main thread] the container joined / left a view hierarchy.
    virtual void switchContainerAttached() = 0;
    virtual void switchContainerRemoved() = 0;
    UIViewSwitchContainer* getViewSwitchContainer() const { return viewSwitch; }

  protected:
    UIViewSwitchContainer* viewSwitch;
};

// Shows one page at a time; switching builds the new page and destroys the old one.
class UIViewSwitchContainer : public CViewContainer
{
  public:
    enum AnimationStyle
    {
        kFadeInOut,
        kMoveInOut,
        kPushInOut
    };

    explicit UIViewSwitchContainer(const CRect& size);
    ~UIViewSwitchContainer() override;

    // Takes ownership of the controller.
    void setController(IViewSwitchController* controller);
    IViewSwitchController* getController() const { return controller; }
    void setCurrentViewIndex(int32_t index);
    int32_t getCurrentViewIndex() const { return currentViewIndex; }
    void setAnimationTime(uint32_t ms) { animationTime = ms; }
    uint32_t getAnimationTime() const { return animationTime; }
    void setAnimationStyle(AnimationStyle s) { animationStyle = s; }
    AnimationStyle getAnimationStyle() const { return animationStyle; }

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    // [main thread] keeps the page in step with its switch control when the control's value
    // was set without a user edit (the frame's idle calls it).
    void onIdle() override;
    // True while a newly shown page is still fading in.
    bool isAnimating() const { return fadeTimer != nullptr; }

  private:
    IViewSwitchController* controller{nullptr};
    int32_t currentViewIndex{-1};
    void startFadeIn(CView* page);
    void finishFade();

    SharedPointer<CVSTGUITimer> fadeTimer;
    CView* fadingPage{nullptr};
    uint32_t fadeElapsed{0};
    uint32_t animationTime{120};
    AnimationStyle animationStyle{kFadeInOut};
};

// The layout's switch controller: pages are templates by name, the index follows a control
// of the layout found by its tag ("template-switch-control").
class UIDescriptionViewSwitchController : public IViewSwitchController, public IControlListener
{
  public:
    UIDescriptionViewSwitchController(UIViewSwitchContainer* container, const IUIDescription* description,
                                      IController* controller);
    ~UIDescriptionViewSwitchController() override;

    CView* createViewForIndex(int32_t index) override;
    void switchContainerAttached() override;
    void switchContainerRemoved() override;
    // [main thread] the switch control changed: index = normalised value × page count,
    // limited to the last page.
    void valueChanged(CControl* control) override;

    void setTemplateNames(UTF8StringPtr commaSeparatedNames);
    void getTemplateNames(std::string& commaSeparatedNames) const;
    const std::vector<std::string>& getTemplateNameList() const { return templateNames; }
    void setSwitchControlTag(int32_t tag) { switchControlTag = tag; }
    int32_t getSwitchControlTag() const { return switchControlTag; }
    CControl* getSwitchControl() const { return switchControl; }

  private:
    CControl* findSwitchControl() const;

    const IUIDescription* description;
    IController* uiController;
    std::vector<std::string> templateNames;
    SharedPointer<CControl> switchControl;
    int32_t switchControlTag{-1};
};

} // namespace VSTGUI
