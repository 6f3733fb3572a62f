/*
 * Holds one layout description: its text comes either from a copy of caller memory or from the
 * resource registry. parse() reads that text once into a document shared by every description of
 * the same bytes, then fills a model with what the sections name. The lookups below delegate to
 * that model and read nothing themselves. Views are built by the view builder, which shares
 * controllerStack by reference; it pushes controllers while building, and getController reads them
 * back. Until parse() succeeds, createView and the non-const getCustomAttributes return nullptr,
 * and the other lookups see an empty model.
 */
#include "vstgui/uidescription/uidescription.h"
#include "uidescriptionmodel.h"
#include "uiparseddocument.h"
#include "uisectionreaders.h"
#include "uiviewbuilder.h"
#include "vstgui/lib/resourceregistry.h"
#include "vstgui/uidescription/icontroller.h"

namespace VSTGUI
{

// The document as read (shared with every description of the same bytes), what its sections name
// (pointing into the document), and the builder of its templates' views.
struct UIDescription::Layout
{
    // Member order matters here. document is declared before model, so it copies parsed before
    // model takes it by move. views is declared last, so it gets an already built model. If these
    // are reordered, document would be empty or views would see an unbuilt model.
    Layout(const UIDescription& description, std::vector<IController*>& controllers,
           std::shared_ptr<const UIParsedDocument> parsed = nullptr)
        : document(parsed), model(std::move(parsed)), views(model, description, controllers)
    {
    }

    std::shared_ptr<const UIParsedDocument> document;
    UIDescriptionModel model;
    UIViewBuilder views;
};

// This starts with an empty Layout that has no document, so lookups made before parse() find only
// built-in names.
UIDescription::UIDescription(const CResourceDescription& resource)
    : resource(resource), layout(std::make_unique<Layout>(*this, controllerStack))
{
}

// The bytes are copied, so the caller's buffer may be freed after the call. A null pointer or a
// zero size leaves inputData empty, and parse() then fails.
UIDescription::UIDescription(const void* data, size_t size)
    : fromMemory(true), layout(std::make_unique<Layout>(*this, controllerStack))
{
    if (data && size)
        inputData.assign(static_cast<const char*>(data), size);
}

UIDescription::~UIDescription() = default;

// For a resource, the registry is searched by name, or by the decimal text of the id (id 42 looks
// up "42"). The returned view points into the registry's storage or into inputData, not into a
// copy.
std::string_view UIDescription::input() const
{
    if (fromMemory)
        return inputData;
    ResourceRegistry::Data data;
    if (resource.type == CResourceDescription::kStringType)
        data = ResourceRegistry::find(resource.u.name);
    else if (resource.type == CResourceDescription::kIntegerType)
        data = ResourceRegistry::find(std::to_string(resource.u.id).c_str());
    // An unknown resource, or a resource type other than string or integer, gives an empty view,
    // which parse() treats as failure.
    if (!data.data)
        return {};
    return std::string_view(static_cast<const char*>(data.data), data.size);
}

bool UIDescription::parse()
{
    // Only the first successful parse reads anything; later calls return true at once.
    if (parsed)
        return true;
    const std::string_view xml = input();
    if (xml.empty())
        return false;
    // Read once per process while a description of the same bytes lives; its sections are read
    // again for each description, which is cheap and keeps its records its own.
    std::shared_ptr<const UIParsedDocument> document = UIParsedDocument::read(xml);
    // Both malformed XML and a root element with another name leave the previous empty layout in
    // place.
    if (!document || document->root().name != "vstgui-ui-description")
        return false;
    // The new layout is filled completely before it replaces the old one, so no lookup ever sees a
    // half-read model.
    auto read = std::make_unique<Layout>(*this, controllerStack, document);
    readLayoutSections(document->root(), read->model);
    layout = std::move(read);
    parsed = true;
    return true;
}

IController* UIDescription::getController() const
{
    // The innermost controller pushed by the view builder wins; defaultController is used only
    // when nothing is being built.
    return controllerStack.empty() ? defaultController : controllerStack.back();
}

CView* UIDescription::createView(UTF8StringPtr templateName, IController* controller) const
{
    if (!parsed || !templateName)
        return nullptr;
    return layout->views.createTemplate(templateName, controller);
}

const UIAttributes* UIDescription::getViewAttributes(UTF8StringPtr templateName) const
{
    if (!templateName)
        return nullptr;
    const UINode* node = layout->model.templateNode(templateName);
    return node ? node->attributes.get() : nullptr;
}

// With create set, an unknown name gets a new empty record stored in the model, so later calls
// return that same record.
UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name, bool create)
{
    if (!parsed || !name)
        return nullptr;
    if (UIAttributes* record = layout->model.customAttributes(name))
        return record;
    if (!create)
        return nullptr;
    auto record = owned(new UIAttributes);
    layout->model.setCustomAttributes(name, record);
    return record;
}

const UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name) const
{
    return name ? layout->model.customAttributes(name) : nullptr;
}

CBitmap* UIDescription::getBitmap(UTF8StringPtr name) const
{
    return name ? layout->model.bitmap(name) : nullptr;
}

CFontDesc* UIDescription::getFont(UTF8StringPtr name) const
{
    return name ? layout->model.font(name) : nullptr;
}

bool UIDescription::getColor(UTF8StringPtr name, CColor& color) const
{
    return name && layout->model.color(name, color);
}

CGradient* UIDescription::getGradient(UTF8StringPtr name) const
{
    return name ? layout->model.gradient(name) : nullptr;
}

// The model gives -1 for an unknown name. The current controller receives that value as its
// default and may answer with another tag.
int32_t UIDescription::getTagForName(UTF8StringPtr name) const
{
    if (!name)
        return -1;
    const int32_t tag = layout->model.controlTag(name);
    if (IController* controller = getController())
        return controller->getTagForName(name, tag);
    return tag;
}

IControlListener* UIDescription::getControlListener(UTF8StringPtr name) const
{
    if (IController* controller = getController())
        return controller->getControlListener(name);
    return nullptr;
}

// Named colours are searched before the built-in ones.
UTF8StringPtr UIDescription::lookupColorName(const CColor& color) const
{
    return layout->model.colorName(color);
}

UTF8StringPtr UIDescription::lookupControlTagName(const int32_t tag) const
{
    return layout->model.controlTagName(tag);
}

const std::string* UIDescription::getControlTagString(UTF8StringPtr tagName) const
{
    return tagName ? layout->model.controlTagText(tagName) : nullptr;
}

// Appends pointers to the model's keys without clearing names first. They stay valid while this
// layout lives.
void UIDescription::collectTemplateViewNames(std::list<const std::string*>& names) const
{
    layout->model.collectTemplateNames(names);
}

void UIDescription::collectControlTagNames(std::list<const std::string*>& names) const
{
    layout->model.collectControlTagNames(names);
}

void UIDescription::collectColorNames(std::list<const std::string*>& names) const
{
    layout->model.collectColorNames(names);
}

void UIDescription::collectBitmapNames(std::list<const std::string*>& names) const
{
    layout->model.collectBitmapNames(names);
}

void UIDescription::collectGradientNames(std::list<const std::string*>& names) const
{
    layout->model.collectGradientNames(names);
}

void UIDescription::collectFontNames(std::list<const std::string*>& names) const
{
    layout->model.collectFontNames(names);
}

void UIDescription::collectCustomAttributeNames(std::list<const std::string*>& names) const
{
    layout->model.collectCustomAttributeNames(names);
}

} // namespace VSTGUI
