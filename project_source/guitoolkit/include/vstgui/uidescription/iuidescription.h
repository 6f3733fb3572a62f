#pragma once
#include "../lib/cbitmap.h"
#include "../lib/ccolor.h"
#include "../lib/cfont.h"
#include "../lib/cgradient.h"
#include <list>
#include <string>

namespace VSTGUI
{

class CView;
class IController;
class IControlListener;
class UIAttributes;

// What views and controllers may read from a layout while it builds views.
class IUIDescription
{
  public:
    virtual ~IUIDescription() = default;

    virtual CBitmap* getBitmap(UTF8StringPtr name) const = 0;
    virtual CFontDesc* getFont(UTF8StringPtr name) const = 0;
    // A colour by name (named colours, then the built-in "~ …" names) or "#rrggbb[aa]".
    virtual bool getColor(UTF8StringPtr name, CColor& color) const = 0;
    virtual CGradient* getGradient(UTF8StringPtr name) const = 0;
    // -1 for an unknown name.
    virtual int32_t getTagForName(UTF8StringPtr name) const = 0;
    virtual IControlListener* getControlListener(UTF8StringPtr name) const = 0;
    virtual IController* getController() const = 0;
    virtual UTF8StringPtr lookupColorName(const CColor& color) const = 0;
    virtual UTF8StringPtr lookupControlTagName(const int32_t tag) const = 0;
    virtual const UIAttributes* getViewAttributes(UTF8StringPtr templateName) const = 0;
    virtual CView* createView(UTF8StringPtr templateName, IController* controller) const = 0;
};

} // namespace VSTGUI
