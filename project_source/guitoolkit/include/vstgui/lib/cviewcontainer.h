#pragma once
#include "ccolor.h"
#include "cdrawcontext.h"
#include "cgraphicstransform.h"
#include "cview.h"
#include <functional>
#include <vector>

namespace VSTGUI
{

// A view holding child views, with an optional background colour and bitmap. Children's sizes
// are relative to the container's top-left; an optional transform scales them.
class CViewContainer : public CView
{
  public:
    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;

    // Takes over the caller's reference to the view.
    virtual bool addView(CView* view, CView* before = nullptr);
    // withForget: drop the container's reference (usually deleting the view).
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    uint32_t getNbViews() const { return static_cast<uint32_t>(children.size()); }
    CView* getView(uint32_t index) const;
    bool isChild(CView* view, bool deep = false) const;
    bool changeViewZOrder(CView* view, uint32_t newIndex);
    void forEachChild(const std::function<void(CView*)>& fn) const;
    // Topmost visible child under the point (container's parent coordinates).
    CView* getViewAt(const CPoint& where, bool deep = false) const;

    template <class T> uint32_t getChildViewsOfType(std::vector<T*>& result, bool deep = false) const
    {
        for (const auto& child : children)
        {
            if (auto* t = dynamic_cast<T*>(child.get()))
                result.push_back(t);
            if (deep)
                if (auto* c = child->asViewContainer())
                    c->getChildViewsOfType<T>(result, true);
        }
        return static_cast<uint32_t>(result.size());
    }

    void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColorDrawStyle(CDrawStyle style);
    CDrawStyle getBackgroundColorDrawStyle() const { return backgroundColorDrawStyle; }
    void setTransform(const CGraphicsTransform& t);
    const CGraphicsTransform& getTransform() const { return transform; }

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // [main thread] fills the background inside rect (container-local coordinates).
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
    void invalidRect(const CRect& rect) override;
    // Invalidate a rectangle given in this container's children coordinates.
    void invalidChildRect(const CRect& rect);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    bool hitTest(const CPoint& where, const CButtonState& buttons = CButtonState()) override;

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CViewContainer* asViewContainer() override { return this; }
    CPoint& localToFrame(CPoint& point) const override;
    CPoint& frameToLocal(CPoint& point) const override;
    // Converts a point from this container's parent coordinates to its children's coordinates.
    CPoint& toChildCoordinates(CPoint& point) const;
    CView* getMouseDownView() const { return mouseDownView; }
    void setMouseDownView(CView* view) { mouseDownView = view; }

  protected:
    std::vector<SharedPointer<CView>> children;
    CView* mouseDownView{nullptr};
    CView* mouseOverView{nullptr};

  private:
    CGraphicsTransform transform;
    CColor backgroundColor{kBlackCColor};
    CDrawStyle backgroundColorDrawStyle{kDrawFilledAndStroked};
};

} // namespace VSTGUI
