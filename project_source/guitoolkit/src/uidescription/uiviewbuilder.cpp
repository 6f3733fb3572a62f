/*
 * Builds views recursively from template nodes. createTemplate pushes the caller's controller onto
 * the stack shared with the description, so description.getController() returns it during the
 * build. createView lets the current controller make each view first and falls back to the view
 * factory. It pushes a sub-controller for that view's children and recurses into the child <view>
 * elements of containers. A <view template="…"> builds the named template and then lays the
 * placing view's attributes over it. Two guards keep recursion bounded: a depth counter, and a set
 * of templates being built, which refuses a template that places itself directly or through
 * others.
 */
#include "uiviewbuilder.h"
#include "uidocumentreader.h"
#include "uiviewfactory.h"
#include "vstgui/lib/cview.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/iuidescription.h"

namespace VSTGUI
{
namespace
{

// Counts one level of view creation for as long as it lives.
class DepthGuard
{
  public:
    // depth is raised on construction and lowered on destruction, so every return path restores
    // it.
    explicit DepthGuard(int& depth) : depth(++depth) {}
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth;
};

// Marks a template as being built for as long as it lives; refused() when it already was.
class TemplateGuard
{
  public:
    // entered is false when the name was already present. The destructor then leaves it, so the
    // outer holder keeps its mark.
    TemplateGuard(std::set<std::string>& inProgress, const std::string& name)
        : inProgress(inProgress), name(name), entered(inProgress.insert(name).second)
    {
    }
    ~TemplateGuard()
    {
        if (entered)
            inProgress.erase(name);
    }
    TemplateGuard(const TemplateGuard&) = delete;
    TemplateGuard& operator=(const TemplateGuard&) = delete;
    bool refused() const { return !entered; }

  private:
    std::set<std::string>& inProgress;
    std::string name;
    bool entered;
};

std::string classOf(const UIAttributes& attributes)
{
    const std::string* cls = attributes.getAttributeValue("class");
    return cls ? *cls : std::string("CView");
}

} // namespace

UIViewBuilder::UIViewBuilder(const UIDescriptionModel& model, const IUIDescription& description,
                             std::vector<IController*>& controllers)
    : model(model), description(description), controllers(controllers)
{
}

CView* UIViewBuilder::createTemplate(const std::string& templateName, IController* controller)
{
    const UINode* node = model.templateNode(templateName);
    if (!node)
        return nullptr;
    // For example, if A places B and B places A, the inner A is refused and yields nullptr; B then
    // returns nullptr to A.
    TemplateGuard guard(templatesInProgress, templateName);
    if (guard.refused())
        return nullptr;
    controllers.push_back(controller);
    CView* view = createView(*node);
    controllers.pop_back();
    return view;
}

CView* UIViewBuilder::createPlacedTemplate(const UINode& placing, const std::string& templateName)
{
    const UINode* node = model.templateNode(templateName);
    if (!node)
        return nullptr;
    CView* view = nullptr;
    {
        // The guard is scoped so the mark is gone before the attributes are applied; a later
        // sibling may place the same template again.
        TemplateGuard guard(templatesInProgress, templateName);
        if (guard.refused())
            return nullptr;
        view = createView(*node);
    }
    if (view)
    {
        // The template's view, then the placing view's own attributes over it.
        UIAttributes attributes;
        // Every attribute except class and template is copied, so values such as a size or
        // position given on the placing view override the template's own.
        for (const auto& kv : *placing.attributes)
            if (kv.first != "class" && kv.first != "template")
                attributes.setAttribute(kv.first, kv.second);
        // The template's class decides how the overlay is applied, since that class made the view.
        UIViewFactory::instance().applyAttributes(view, classOf(*node->attributes), attributes, &description);
    }
    return view;
}

CView* UIViewBuilder::createView(const UINode& node)
{
    // Chains of placed templates are not bounded by the XML depth; the stack must be.
    if (depth >= UIDocumentReader::kMaxDepth)
        return nullptr;
    DepthGuard guard(depth);
    const UIAttributes& attributes = *node.attributes;
    // Only <view> elements place templates; a <template> node with a template attribute is built
    // as an ordinary view.
    if (node.name == "view")
        if (const std::string* templateName = attributes.getAttributeValue("template"))
            return createPlacedTemplate(node, *templateName);

    const UIViewFactory& factory = UIViewFactory::instance();
    // This is the top of the stack, which may be a sub-controller pushed by an ancestor view.
    IController* controller = description.getController();
    // When the controller supplies a view, the factory only applies the attributes to it;
    // otherwise the factory creates the view from them.
    CView* view = controller ? controller->createView(attributes, &description) : nullptr;
    if (view)
        factory.applyAttributes(view, classOf(attributes), attributes, &description);
    else
        view = factory.createView(attributes, &description);
    if (!view)
        return nullptr;

    bool pushed = false;
    // A sub-controller is requested only when a current controller exists. It is pushed so that it
    // makes and verifies this view's children.
    if (const std::string* sub = attributes.getAttributeValue("sub-controller"); sub && controller)
    {
        if (IController* subController = controller->createSubController(sub->c_str(), &description))
        {
            view->setViewController(subController);
            controllers.push_back(subController);
            pushed = true;
        }
    }
    // Only containers receive children. Non-view child elements and children that fail to build
    // are skipped.
    if (auto* container = view->asViewContainer())
    {
        for (const auto& child : node.children)
        {
            if (child->name != "view")
                continue;
            if (CView* childView = createView(*child))
                container->addView(childView);
        }
    }
    // The pop comes before verification, so this view is verified by the controller that created
    // it, not by its sub-controller.
    if (pushed)
        controllers.pop_back();
    // verifyView may return a different view, and that view becomes the result.
    if (IController* verifier = description.getController())
        view = verifier->verifyView(view, attributes, &description);
    return view;
}

} // namespace VSTGUI
