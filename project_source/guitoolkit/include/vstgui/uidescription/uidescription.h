#pragma once
#include "../lib/cresourcedescription.h"
#include "iuidescription.h"
#include "uiattributes.h"
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI
{

// A parsed ui-description layout: bitmaps (base64 PNG or module resources), fonts, colours,
// gradients, control tags, custom attribute records and view templates. createView builds a
// template's view tree through the view factory and the given controller. Inside: the XML is read
// into a node tree, one reader per section fills the model, and a view builder makes the views.
class UIDescription : public CBaseObject, public IUIDescription
{
  public:
    // Reads the layout from the module's resources (see ResourceRegistry) when parsed.
    explicit UIDescription(const CResourceDescription& resource);
    // Reads the layout from memory; the bytes are copied.
    UIDescription(const void* data, size_t size);
    ~UIDescription() override;

    // [main thread] returns false for missing or malformed input (nothing is kept then).
    bool parse();
    bool isParsed() const { return parsed; }

    CView* createView(UTF8StringPtr templateName, IController* controller) const override;
    const UIAttributes* getViewAttributes(UTF8StringPtr templateName) const override;
    // The record <attributes id="name" …/> of the custom section; with create, an empty
    // record is made when there is none.
    UIAttributes* getCustomAttributes(UTF8StringPtr name, bool create = false);
    const UIAttributes* getCustomAttributes(UTF8StringPtr name) const;

    CBitmap* getBitmap(UTF8StringPtr name) const override;
    CFontDesc* getFont(UTF8StringPtr name) const override;
    bool getColor(UTF8StringPtr name, CColor& color) const override;
    CGradient* getGradient(UTF8StringPtr name) const override;
    int32_t getTagForName(UTF8StringPtr name) const override;
    IControlListener* getControlListener(UTF8StringPtr name) const override;
    IController* getController() const override;
    void setController(IController* controller) { defaultController = controller; }
    UTF8StringPtr lookupColorName(const CColor& color) const override;
    UTF8StringPtr lookupControlTagName(const int32_t tag) const override;
    // The tag's number as written in the layout, or nullptr.
    const std::string* getControlTagString(UTF8StringPtr tagName) const;

    void collectTemplateViewNames(std::list<const std::string*>& names) const;
    void collectControlTagNames(std::list<const std::string*>& names) const;
    void collectColorNames(std::list<const std::string*>& names) const;
    void collectBitmapNames(std::list<const std::string*>& names) const;
    void collectGradientNames(std::list<const std::string*>& names) const;
    void collectFontNames(std::list<const std::string*>& names) const;
    void collectCustomAttributeNames(std::list<const std::string*>& names) const;

  private:
    // The layout's bytes, from memory or the module's resources; empty when there are none.
    std::string_view input() const;

    struct Layout;
    std::string inputData;
    CResourceDescription resource;
    bool fromMemory{false};
    bool parsed{false};
    IController* defaultController{nullptr};
    // The controllers of the views being built, innermost last.
    mutable std::vector<IController*> controllerStack;
    // The document, what it names and the builder of its views (all empty until parsed). Declared after
    // the controller stack its builder refers to.
    std::unique_ptr<Layout> layout;
};

} // namespace VSTGUI
