#pragma once
// Internal: shows a view's tooltip text after the pointer rested on it.
#include "vstgui/lib/cpoint.h"
#include "vstgui/lib/crect.h"
#include "vstgui/lib/cvstguitimer.h"
#include <string>

namespace VSTGUI
{

class CDrawContext;
class CFrame;
class CView;

class TooltipSupport
{
  public:
    TooltipSupport(CFrame* frame, uint32_t delayMs);
    ~TooltipSupport();

    // [main thread] the pointer is over `view` (nullptr: over nothing) at `where` (frame pixels).
    void onMouseMoved(CView* view, const CPoint& where);
    void hide();
    void viewRemoved(CView* view);
    void draw(CDrawContext* context);
    const std::string& getVisibleText() const { return visibleText; }

  private:
    void show();
    CRect tooltipRect() const;

    CFrame* frame;
    SharedPointer<CVSTGUITimer> timer;
    CView* currentView{nullptr};
    CPoint lastWhere;
    std::string visibleText;
};

} // namespace VSTGUI
