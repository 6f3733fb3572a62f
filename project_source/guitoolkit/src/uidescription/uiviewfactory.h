#pragma once
// Internal: builds standard views by class name and applies layout attributes to them.
#include "vstgui/uidescription/iuidescription.h"
#include "vstgui/uidescription/uiattributes.h"
#include <functional>
#include <map>
#include <string>

namespace VSTGUI
{

class CView;

class UIViewFactory
{
  public:
    using CreateFunc = std::function<CView*(const UIAttributes&, const IUIDescription*)>;
    using ApplyFunc = std::function<void(CView*, const UIAttributes&, const IUIDescription*)>;

    static const UIViewFactory& instance();

    // nullptr for an unknown class.
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) const;
    // Applies the attributes of className and all its base classes (base first); the control
    // tag comes last so listeners see a fully configured control.
    void applyAttributes(CView* view, const std::string& className, const UIAttributes& attributes,
                         const IUIDescription* description) const;
    bool knowsClass(const std::string& className) const { return creators.count(className) != 0; }

  private:
    UIViewFactory();
    void add(const std::string& name, const std::string& base, CreateFunc create, ApplyFunc apply);

    struct Creator
    {
        std::string base;
        CreateFunc create;
        ApplyFunc apply;
    };
    std::map<std::string, Creator> creators;
};

} // namespace VSTGUI
