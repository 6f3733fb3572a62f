#include "vstgui/uidescription/uidescription.h"
#include "../platform/platformbase64.h"
#include "../platform/platformxml.h"
#include "uiviewfactory.h"
#include "vstgui/lib/cview.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/resourceregistry.h"
#include "vstgui/uidescription/icontroller.h"
#include <cstring>
#include <set>

namespace VSTGUI
{

struct UIDescription::Node
{
    std::string name;
    SharedPointer<UIAttributes> attributes{owned(new UIAttributes)};
    std::vector<std::unique_ptr<Node>> children;
    std::string text;
};

struct UIDescription::Content
{
    struct BitmapEntry
    {
        const Node* node;
        mutable SharedPointer<CBitmap> bitmap;
        mutable bool tried{false};
    };
    struct TagEntry
    {
        std::string text;
        int32_t tag;
    };

    Node root;
    std::map<std::string, BitmapEntry> bitmaps;
    std::map<std::string, SharedPointer<CFontDesc>> fonts;
    std::map<std::string, CColor> colors;
    std::map<std::string, SharedPointer<CGradient>> gradients;
    std::map<std::string, TagEntry> tags;
    std::map<std::string, SharedPointer<UIAttributes>> custom;
    std::map<std::string, const Node*> templates;
    mutable std::set<std::string> templatesInProgress;
    // Views being created one inside the other, placed templates included.
    mutable int creationDepth{0};
};

namespace
{

// Deeper nesting than this is refused rather than risking the stack on hostile input.
constexpr int kMaxDepth = 200;

class ParseState : public IXmlContentHandler
{
  public:
    explicit ParseState(UIDescription::Node* root) : root(root) {}

    void startElement(const std::string& name, const Attributes& attributes) override
    {
        if (failed)
            return;
        if (++depth > kMaxDepth)
        {
            failed = true;
            return;
        }
        UIDescription::Node* node;
        if (stack.empty())
            node = root;
        else
        {
            stack.back()->children.push_back(std::make_unique<UIDescription::Node>());
            node = stack.back()->children.back().get();
        }
        node->name = name;
        for (const auto& attribute : attributes)
            node->attributes->setAttribute(attribute.first, attribute.second);
        stack.push_back(node);
    }

    void endElement() override
    {
        if (failed)
            return;
        --depth;
        if (!stack.empty())
            stack.pop_back();
    }

    void characters(const char* text, size_t length) override
    {
        if (!failed && !stack.empty() && stack.back()->name == "data")
            stack.back()->text.append(text, length);
    }

    bool failed{false};

  private:
    UIDescription::Node* root;
    std::vector<UIDescription::Node*> stack;
    int depth{0};
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool parseHexColor(const std::string& text, CColor& color)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    uint8_t c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i)
    {
        const int hi = hexValue(text[1 + 2 * i]), lo = hexValue(text[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return false;
        c[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    color = CColor(c[0], c[1], c[2], c[3]);
    return true;
}

struct BuiltinColor
{
    const char* name;
    CColor color;
};

const BuiltinColor kBuiltinColors[] = {
    {"~ BlackCColor", kBlackCColor},     {"~ WhiteCColor", kWhiteCColor},
    {"~ GreyCColor", kGreyCColor},       {"~ RedCColor", kRedCColor},
    {"~ GreenCColor", kGreenCColor},     {"~ BlueCColor", kBlueCColor},
    {"~ YellowCColor", kYellowCColor},   {"~ CyanCColor", kCyanCColor},
    {"~ MagentaCColor", kMagentaCColor}, {"~ TransparentCColor", kTransparentCColor}};

struct BuiltinFont
{
    const char* name;
    const CFontRef* font;
};

const BuiltinFont kBuiltinFonts[] = {{"~ SystemFont", &kSystemFont},
                                     {"~ NormalFontVeryBig", &kNormalFontVeryBig},
                                     {"~ NormalFontBig", &kNormalFontBig},
                                     {"~ NormalFont", &kNormalFont},
                                     {"~ NormalFontSmall", &kNormalFontSmall},
                                     {"~ NormalFontSmaller", &kNormalFontSmaller},
                                     {"~ NormalFontVerySmall", &kNormalFontVerySmall},
                                     {"~ SymbolFont", &kSymbolFont}};

} // namespace

UIDescription::UIDescription(const CResourceDescription& resource) : resource(resource) {}

UIDescription::UIDescription(const void* data, size_t size) : fromMemory(true)
{
    if (data && size)
        inputData.assign(static_cast<const char*>(data), size);
}

UIDescription::~UIDescription() = default;

bool UIDescription::loadInput(std::string& out) const
{
    if (fromMemory)
    {
        out = inputData;
        return !out.empty();
    }
    ResourceRegistry::Data data;
    if (resource.type == CResourceDescription::kStringType)
        data = ResourceRegistry::find(resource.u.name);
    else if (resource.type == CResourceDescription::kIntegerType)
        data = ResourceRegistry::find(std::to_string(resource.u.id).c_str());
    if (!data.data || data.size == 0)
        return false;
    out.assign(static_cast<const char*>(data.data), data.size);
    return true;
}

bool UIDescription::parse()
{
    if (parsed)
        return true;
    std::string xml;
    if (!loadInput(xml))
        return false;
    auto c = std::make_unique<Content>();
    ParseState state(&c->root);
    const bool ok = platformParseXml(xml, state);
    if (!ok || state.failed || c->root.name != "vstgui-ui-description")
        return false;

    for (auto& section : c->root.children)
    {
        const std::string& kind = section->name;
        if (kind == "template")
        {
            if (const std::string* name = section->attributes->getAttributeValue("name"))
                c->templates.emplace(*name, section.get());
            continue;
        }
        for (auto& item : section->children)
        {
            const UIAttributes& a = *item->attributes;
            const std::string* name = a.getAttributeValue(kind == "custom" ? "id" : "name");
            if (!name)
                continue;
            if (kind == "bitmaps" && item->name == "bitmap")
                c->bitmaps.emplace(*name, Content::BitmapEntry{item.get(), nullptr, false});
            else if (kind == "colors" && item->name == "color")
            {
                CColor color;
                if (const std::string* rgba = a.getAttributeValue("rgba");
                    rgba && parseHexColor(*rgba, color))
                    c->colors[*name] = color;
            }
            else if (kind == "fonts" && item->name == "font")
            {
                const std::string* family = a.getAttributeValue("font-name");
                double size = 12;
                a.getDoubleAttribute("size", size);
                int32_t style = 0;
                bool flag = false;
                if (a.getBooleanAttribute("bold", flag) && flag)
                    style |= kBoldFace;
                if (a.getBooleanAttribute("italic", flag) && flag)
                    style |= kItalicFace;
                c->fonts[*name] = owned(new CFontDesc(family ? family->c_str() : "Sans", size, style));
            }
            else if (kind == "gradients" && item->name == "gradient")
            {
                auto gradient = owned(new CGradient);
                for (auto& stop : item->children)
                {
                    CColor color;
                    double start = 0;
                    const std::string* rgba = stop->attributes->getAttributeValue("rgba");
                    if (stop->name == "color-stop" && rgba && parseHexColor(*rgba, color) &&
                        stop->attributes->getDoubleAttribute("start", start))
                        gradient->addColorStop(start, color);
                }
                c->gradients[*name] = gradient;
            }
            else if (kind == "control-tags" && item->name == "control-tag")
            {
                int32_t tag = -1;
                const std::string* text = a.getAttributeValue("tag");
                if (text && a.getIntegerAttribute("tag", tag))
                    c->tags[*name] = {*text, tag};
            }
            else if (kind == "custom" && item->name == "attributes")
            {
                auto record = owned(new UIAttributes);
                for (const auto& kv : a)
                    if (kv.first != "id")
                        record->setAttribute(kv.first, kv.second);
                c->custom[*name] = record;
            }
        }
    }
    content = std::move(c);
    parsed = true;
    return true;
}

IController* UIDescription::getController() const
{
    return controllerStack.empty() ? defaultController : controllerStack.back();
}

CView* UIDescription::createView(UTF8StringPtr templateName, IController* controller) const
{
    if (!content || !templateName)
        return nullptr;
    auto it = content->templates.find(templateName);
    if (it == content->templates.end())
        return nullptr;
    // A template that places itself (directly or not) would never end.
    if (!content->templatesInProgress.insert(templateName).second)
        return nullptr;
    controllerStack.push_back(controller);
    CView* view = createViewFromNode(*it->second);
    controllerStack.pop_back();
    content->templatesInProgress.erase(templateName);
    return view;
}

CView* UIDescription::createViewFromNode(const Node& node) const
{
    // Chains of placed templates are not bounded by the XML depth; the stack must be.
    if (content->creationDepth >= kMaxDepth)
        return nullptr;
    struct DepthGuard
    {
        int& depth;
        explicit DepthGuard(int& d) : depth(++d) {}
        ~DepthGuard() { --depth; }
    } guard(content->creationDepth);
    const UIAttributes& attributes = *node.attributes;
    const UIViewFactory& factory = UIViewFactory::instance();
    if (node.name == "view")
    {
        if (const std::string* templateName = attributes.getAttributeValue("template"))
        {
            // A placed template: the template's view, then the placing view's attributes.
            auto it = content->templates.find(*templateName);
            if (it == content->templates.end() || !content->templatesInProgress.insert(*templateName).second)
                return nullptr;
            CView* view = createViewFromNode(*it->second);
            content->templatesInProgress.erase(*templateName);
            if (view)
            {
                UIAttributes placing;
                for (const auto& kv : attributes)
                    if (kv.first != "class" && kv.first != "template")
                        placing.setAttribute(kv.first, kv.second);
                const std::string* cls = it->second->attributes->getAttributeValue("class");
                factory.applyAttributes(view, cls ? *cls : std::string("CView"), placing, this);
            }
            return view;
        }
    }
    IController* controller = getController();
    CView* view = controller ? controller->createView(attributes, this) : nullptr;
    if (view)
    {
        const std::string* cls = attributes.getAttributeValue("class");
        factory.applyAttributes(view, cls ? *cls : std::string("CView"), attributes, this);
    }
    else
        view = factory.createView(attributes, this);
    if (!view)
        return nullptr;

    bool pushed = false;
    if (const std::string* sub = attributes.getAttributeValue("sub-controller"); sub && controller)
    {
        if (IController* subController = controller->createSubController(sub->c_str(), this))
        {
            view->setViewController(subController);
            controllerStack.push_back(subController);
            pushed = true;
        }
    }
    if (auto* container = view->asViewContainer())
    {
        for (const auto& child : node.children)
        {
            if (child->name != "view")
                continue;
            if (CView* childView = createViewFromNode(*child))
                container->addView(childView);
        }
    }
    if (pushed)
        controllerStack.pop_back();
    if (IController* c = getController())
        view = c->verifyView(view, attributes, this);
    return view;
}

const UIAttributes* UIDescription::getViewAttributes(UTF8StringPtr templateName) const
{
    if (!content || !templateName)
        return nullptr;
    auto it = content->templates.find(templateName);
    return it == content->templates.end() ? nullptr : it->second->attributes.get();
}

UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name, bool create)
{
    if (!content || !name)
        return nullptr;
    auto it = content->custom.find(name);
    if (it != content->custom.end())
        return it->second;
    if (!create)
        return nullptr;
    auto record = owned(new UIAttributes);
    content->custom[name] = record;
    return record;
}

const UIAttributes* UIDescription::getCustomAttributes(UTF8StringPtr name) const
{
    if (!content || !name)
        return nullptr;
    auto it = content->custom.find(name);
    return it == content->custom.end() ? nullptr : it->second.get();
}

CBitmap* UIDescription::getBitmap(UTF8StringPtr name) const
{
    if (!content || !name)
        return nullptr;
    auto it = content->bitmaps.find(name);
    if (it == content->bitmaps.end())
        return nullptr;
    const auto& entry = it->second;
    if (!entry.tried)
    {
        // Decoded on first use: a layout may carry bitmaps no view asks for.
        entry.tried = true;
        for (const auto& child : entry.node->children)
        {
            const std::string* enc = child->attributes->getAttributeValue("encoding");
            if (child->name != "data" || !enc || *enc != "base64")
                continue;
            std::vector<uint8_t> bytes;
            if (platformDecodeBase64(child->text, bytes))
                entry.bitmap = owned(CBitmap::createFromPNG(bytes.data(), bytes.size()));
            break;
        }
        if (!entry.bitmap)
        {
            const std::string* path = entry.node->attributes->getAttributeValue("path");
            auto bitmap = owned(new CBitmap(CResourceDescription(path ? path->c_str() : name)));
            if (bitmap->isLoaded())
                entry.bitmap = bitmap;
        }
    }
    return entry.bitmap;
}

CFontDesc* UIDescription::getFont(UTF8StringPtr name) const
{
    if (!name)
        return nullptr;
    if (content)
    {
        auto it = content->fonts.find(name);
        if (it != content->fonts.end())
            return it->second;
    }
    for (const auto& f : kBuiltinFonts)
        if (std::strcmp(f.name, name) == 0)
            return *f.font;
    return nullptr;
}

bool UIDescription::getColor(UTF8StringPtr name, CColor& color) const
{
    if (!name)
        return false;
    if (parseHexColor(name, color))
        return true;
    if (content)
    {
        auto it = content->colors.find(name);
        if (it != content->colors.end())
        {
            color = it->second;
            return true;
        }
    }
    for (const auto& c : kBuiltinColors)
        if (std::strcmp(c.name, name) == 0)
        {
            color = c.color;
            return true;
        }
    return false;
}

CGradient* UIDescription::getGradient(UTF8StringPtr name) const
{
    if (!content || !name)
        return nullptr;
    auto it = content->gradients.find(name);
    return it == content->gradients.end() ? nullptr : it->second.get();
}

int32_t UIDescription::getTagForName(UTF8StringPtr name) const
{
    if (!name)
        return -1;
    int32_t tag = -1;
    if (content)
    {
        auto it = content->tags.find(name);
        if (it != content->tags.end())
            tag = it->second.tag;
    }
    if (IController* c = getController())
        tag = c->getTagForName(name, tag);
    return tag;
}

IControlListener* UIDescription::getControlListener(UTF8StringPtr name) const
{
    if (IController* c = getController())
        return c->getControlListener(name);
    return nullptr;
}

UTF8StringPtr UIDescription::lookupColorName(const CColor& color) const
{
    if (content)
        for (const auto& kv : content->colors)
            if (kv.second == color)
                return kv.first.c_str();
    for (const auto& c : kBuiltinColors)
        if (c.color == color)
            return c.name;
    return nullptr;
}

UTF8StringPtr UIDescription::lookupControlTagName(const int32_t tag) const
{
    if (content)
        for (const auto& kv : content->tags)
            if (kv.second.tag == tag)
                return kv.first.c_str();
    return nullptr;
}

const std::string* UIDescription::getControlTagString(UTF8StringPtr tagName) const
{
    if (!content || !tagName)
        return nullptr;
    auto it = content->tags.find(tagName);
    return it == content->tags.end() ? nullptr : &it->second.text;
}

template <class Map> static void collectNames(const Map& map, std::list<const std::string*>& names)
{
    for (const auto& kv : map)
        names.push_back(&kv.first);
}

void UIDescription::collectTemplateViewNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->templates, names);
}

void UIDescription::collectControlTagNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->tags, names);
}

void UIDescription::collectColorNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->colors, names);
}

void UIDescription::collectBitmapNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->bitmaps, names);
}

void UIDescription::collectGradientNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->gradients, names);
}

void UIDescription::collectFontNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->fonts, names);
}

void UIDescription::collectCustomAttributeNames(std::list<const std::string*>& names) const
{
    if (content)
        collectNames(content->custom, names);
}

} // namespace VSTGUI
