#pragma once
#include "../lib/controls/icontrollistener.h"
#include "../lib/vstguibase.h"

namespace VSTGUI
{

class CView;
class IUIDescription;
class UIAttributes;

// The hooks a layout's views are built through. Every hook has a neutral default.
class IController : public IControlListener
{
  public:
    // [main thread] maps a tag name of the layout (already resolved to registeredTag).
    virtual int32_t getTagForName(UTF8StringPtr /*name*/, int32_t registeredTag) const
    {
        return registeredTag;
    }
    // [main thread] the listener for a control that names this tag.
    virtual IControlListener* getControlListener(UTF8StringPtr /*controlTagName*/) { return this; }
    // [main thread] may build the view instead of the layout's class; nullptr = standard view.
    virtual CView* createView(const UIAttributes& /*attributes*/, const IUIDescription* /*description*/)
    {
        return nullptr;
    }
    // [main thread] sees each view after its attributes and children; may replace it.
    virtual CView* verifyView(CView* view, const UIAttributes& /*attributes*/,
                              const IUIDescription* /*description*/)
    {
        return view;
    }
    // [main thread] a controller for the scope of a view with a "sub-controller" attribute.
    virtual IController* createSubController(UTF8StringPtr /*name*/, const IUIDescription* /*description*/)
    {
        return nullptr;
    }
};

} // namespace VSTGUI
