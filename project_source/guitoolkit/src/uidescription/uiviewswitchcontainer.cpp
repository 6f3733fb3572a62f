/*
 * Shows one page at a time, built on demand by a switch controller for an index. The
 * description-driven controller keeps a list of template names and, on attach, searches the
 * ancestors for a control with its tag, listens to it and maps the control's normalized value to a
 * page index. Idle polling re-applies that value, so programmatic changes also switch pages. A
 * page replacing another can fade in on a 16-step timer, and any fade is finished before pages
 * change, on removal and on destruction. Nesting depth of switch containers is bounded to stop
 * pages that contain themselves.
 */
#include "vstgui/uidescription/uiviewswitchcontainer.h"
#include "../lib/timerhost.h"
#include "../platform/platformaccess.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/uidescription/iuidescription.h"
#include "vstgui/uidescription/uiattributes.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

UIViewSwitchContainer::UIViewSwitchContainer(const CRect& size) : CViewContainer(size)
{
    // Idle time lets the page follow its switch control after programmatic changes too.
    setWantsIdle(true);
}

// The fade timer is stopped before the controller is deleted, so its callback cannot run on a
// destroyed container.
UIViewSwitchContainer::~UIViewSwitchContainer()
{
    finishFade();
    delete controller;
}

// Setting the same controller again is a no-op, which keeps it from being deleted while still in
// use.
void UIViewSwitchContainer::setController(IViewSwitchController* c)
{
    if (c == controller)
        return;
    delete controller;
    controller = c;
}

namespace
{
// A page may hold a switch whose pages hold it again; each attach would build one more level.
constexpr int kMaxNestedSwitches = 32;

// Counting stops at the cap, and a view that is its own parent ends the walk.
int enclosingSwitches(const CView* view)
{
    int n = 0;
    for (const CView* p = view->getParentView(); p && n < kMaxNestedSwitches; p = p->getParentView())
    {
        if (dynamic_cast<const UIViewSwitchContainer*>(p))
            ++n;
        if (p == p->getParentView())
            break;
    }
    return n;
}
} // namespace

void UIViewSwitchContainer::setCurrentViewIndex(int32_t index)
{
    // The same index with a page already shown does nothing, so idle polling with an unchanged
    // value rebuilds nothing. If the controller returns no view, the current page stays.
    if (!controller || (index == currentViewIndex && getNbViews() > 0) ||
        enclosingSwitches(this) >= kMaxNestedSwitches)
        return;
    CView* view = controller->createViewForIndex(index);
    if (!view)
        return;
    finishFade();
    const bool hadPage = getNbViews() > 0;
    removeAll();
    addView(view);
    currentViewIndex = index;
    // A page replacing another fades in; the first page simply appears. Without a host event
    // loop of this frame (offscreen) there is no real time to animate in: the switch is immediate.
    ITimerHost* timers = isAttached() && getFrame() ? PlatformAccess::timerHost(*getFrame()) : nullptr;
    if (hadPage && animationTime > 0 && timers && timers->runsInRealTime())
        startFadeIn(view);
    invalid();
}

void UIViewSwitchContainer::startFadeIn(CView* page)
{
    constexpr uint32_t kStepMs = 16;
    fadingPage = page;
    fadeElapsed = 0;
    page->setAlphaValue(0.f);
    fadeTimer = makeOwned<CVSTGUITimer>(
        [this](CVSTGUITimer*)
        {
            // With animationTime 100, alpha goes 0.16, 0.32 and so on, and at 112 elapsed the fade
            // finishes at full opacity.
            fadeElapsed += kStepMs;
            if (fadeElapsed >= animationTime)
                finishFade();
            else if (fadingPage)
                fadingPage->setAlphaValue(static_cast<float>(fadeElapsed) /
                                          static_cast<float>(animationTime));
        },
        kStepMs, false);
    fadeTimer->setFrame(getFrame());
    fadeTimer->start();
}

void UIViewSwitchContainer::finishFade()
{
    if (fadeTimer)
        fadeTimer->stop();
    fadeTimer = nullptr;
    // Opacity is restored only while the page is still a child, since a removed page may already
    // be gone.
    if (fadingPage && isChild(fadingPage))
        fadingPage->setAlphaValue(1.f);
    fadingPage = nullptr;
}

bool UIViewSwitchContainer::attached(CView* parent)
{
    if (!CViewContainer::attached(parent))
        return false;
    if (controller)
        controller->switchContainerAttached();
    return true;
}

bool UIViewSwitchContainer::removed(CView* parent)
{
    // Removal of a container that is not attached reports false and skips the controller.
    if (!isAttached())
        return false;
    finishFade();
    if (controller)
        controller->switchContainerRemoved();
    return CViewContainer::removed(parent);
}

void UIViewSwitchContainer::onIdle()
{
    if (auto* c = dynamic_cast<UIDescriptionViewSwitchController*>(controller))
        if (CControl* control = c->getSwitchControl())
            c->valueChanged(control);
}

UIDescriptionViewSwitchController::UIDescriptionViewSwitchController(UIViewSwitchContainer* container,
                                                                     const IUIDescription* description,
                                                                     IController* controller)
    : IViewSwitchController(container), description(description), uiController(controller)
{
}

UIDescriptionViewSwitchController::~UIDescriptionViewSwitchController()
{
    if (switchControl)
        switchControl->unregisterControlListener(this);
}

CView* UIDescriptionViewSwitchController::createViewForIndex(int32_t index)
{
    // An out-of-range index or a missing description gives no view.
    if (!description || index < 0 || index >= static_cast<int32_t>(templateNames.size()))
        return nullptr;
    return description->createView(templateNames[static_cast<size_t>(index)].c_str(), uiController);
}

CControl* UIDescriptionViewSwitchController::findSwitchControl() const
{
    if (switchControlTag == -1)
        return nullptr;
    // Search outwards: the nearest ancestor whose subtree holds a control of the tag.
    for (CView* parent = viewSwitch->getParentView(); parent;)
    {
        auto* container = parent->asViewContainer();
        if (!container)
            break;
        std::vector<CControl*> controls;
        container->getChildViewsOfType<CControl>(controls, true);
        for (CControl* c : controls)
            if (c->getTag() == switchControlTag && !viewSwitch->isChild(c, true))
                return c;
        CView* next = parent->getParentView();
        if (next == parent)
            break;
        parent = next;
    }
    return nullptr;
}

void UIDescriptionViewSwitchController::switchContainerAttached()
{
    // Unregistering before the new search keeps a re-attach from registering this listener twice.
    // Without a control, page 0 is shown.
    if (switchControl)
        switchControl->unregisterControlListener(this);
    switchControl = findSwitchControl();
    if (switchControl)
    {
        switchControl->registerControlListener(this);
        valueChanged(switchControl);
    }
    else
        viewSwitch->setCurrentViewIndex(0);
}

void UIDescriptionViewSwitchController::switchContainerRemoved()
{
    if (switchControl)
        switchControl->unregisterControlListener(this);
    switchControl = nullptr;
}

void UIDescriptionViewSwitchController::valueChanged(CControl* control)
{
    if (!control || templateNames.empty())
        return;
    const float norm = std::clamp(control->getValueNormalized(), 0.f, 1.f);
    const auto count = static_cast<int32_t>(templateNames.size());
    // With three names, a value of 0.5 gives index 1; a value of 1.0 gives 3, which the min lowers
    // to 2.
    const int32_t index = std::min(static_cast<int32_t>(norm * static_cast<float>(count)), count - 1);
    viewSwitch->setCurrentViewIndex(index);
}

void UIDescriptionViewSwitchController::setTemplateNames(UTF8StringPtr names)
{
    templateNames.clear();
    if (!names || !*names)
        return;
    templateNames = UIAttributes::splitList(names);
}

// Rebuilds a comma-separated list, the form setTemplateNames accepts.
void UIDescriptionViewSwitchController::getTemplateNames(std::string& names) const
{
    names.clear();
    for (size_t i = 0; i < templateNames.size(); ++i)
    {
        if (i)
            names += ",";
        names += templateNames[i];
    }
}

} // namespace VSTGUI
