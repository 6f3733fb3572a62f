/*
 * Turns XML text into an owned element tree through expat callbacks, then answers lookups on the
 * root's direct children and flattens a template into positioned views. A Builder shared by the
 * three callbacks keeps the open elements on a stack: a start tag attaches a new element to the
 * innermost open one and pushes it, an end tag pops it, and text goes to whichever element is
 * innermost. root_ is replaced only when parsing succeeds, and the queries dereference it, so they
 * need a successful parse first.
 */
#include "layoutmodel.h"

#include <expat.h>

#include <cstdio>

namespace LayoutTest
{
namespace
{
// root owns the whole tree; stack holds non-owning pointers to the elements still open, with
// ownership held by each element's parent.
struct Builder
{
    std::unique_ptr<Element> root;
    std::vector<Element*> stack;
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attrs)
{
    auto* b = static_cast<Builder*>(user);
    auto element = std::make_unique<Element>();
    element->name = name;
    // expat passes attributes as a null-terminated array of name, value pairs, so the step is 2.
    for (int i = 0; attrs[i]; i += 2)
        element->attributes[attrs[i]] = attrs[i + 1];
    Element* raw = element.get();
    if (b->stack.empty())
        b->root = std::move(element);
    else
        b->stack.back()->children.push_back(std::move(element));
    b->stack.push_back(raw);
}

void XMLCALL onEnd(void* user, const XML_Char*)
{
    static_cast<Builder*>(user)->stack.pop_back();
}

void XMLCALL onText(void* user, const XML_Char* s, int len)
{
    auto* b = static_cast<Builder*>(user);
    // expat may deliver one run of text in several calls, so the pieces are appended; the text
    // includes whitespace between child tags.
    if (!b->stack.empty())
        b->stack.back()->text.append(s, static_cast<size_t>(len));
}
} // namespace

const std::string* Element::attribute(const std::string& key) const
{
    auto it = attributes.find(key);
    // The pointer refers into this element's map and stays valid while the element lives.
    return it == attributes.end() ? nullptr : &it->second;
}

std::string Element::attributeOr(const std::string& key, const std::string& fallback) const
{
    const std::string* v = attribute(key);
    return v ? *v : fallback;
}

bool parsePair(const std::string& text, int& a, int& b)
{
    char tail = 0;
    // Returns true only when exactly two integers are read and nothing follows them: "741, 679"
    // gives 2, while "741, 679px" also fills tail and gives 3; an empty string reads nothing and
    // leaves both integers unchanged.
    return std::sscanf(text.c_str(), "%d , %d%c", &a, &b, &tail) == 2;
}

bool LayoutModel::parse(std::string_view text, std::string& error)
{
    XML_Parser parser = XML_ParserCreate("UTF-8");
    Builder builder;
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    const bool ok =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) != XML_STATUS_ERROR;
    if (!ok)
        error = XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    if (ok)
        root_ = std::move(builder.root);
    // A document that fails to parse leaves any earlier root_ in place but still returns false.
    return ok && root_;
}

const Element* LayoutModel::section(const std::string& name) const
{
    for (const auto& child : root_->children)
        if (child->name == name)
            return child.get();
    return nullptr;
}

const Element* LayoutModel::templateNamed(const std::string& name) const
{
    for (const auto& child : root_->children)
        if (child->name == "template" && child->attributeOr("name") == name)
            return child.get();
    return nullptr;
}

std::vector<std::string> LayoutModel::templateNames() const
{
    std::vector<std::string> names;
    for (const auto& child : root_->children)
        if (child->name == "template")
            names.push_back(child->attributeOr("name"));
    return names;
}

// Emits views in pre-order: each view comes first, then the views of any template it places, then
// its own nested views, the last two groups one level deeper. Children that are not views are
// skipped along with their subtrees.
void LayoutModel::resolveChildren(const Element& parent, int depth, std::vector<ResolvedView>& out) const
{
    for (const auto& child : parent.children)
    {
        if (child->name != "view")
            continue;
        ResolvedView v{depth, child->attributeOr("class"),       0,  0,          0,
                       0,     child->attributeOr("control-tag"), {}, child.get()};
        // Missing origin or size attributes parse from empty strings, so those fields stay 0.
        parsePair(child->attributeOr("origin"), v.x, v.y);
        parsePair(child->attributeOr("size"), v.width, v.height);
        const std::string* placed = child->attribute("template");
        // The label is the title if there is one, else the bitmap, else the placed template's
        // name.
        if (const std::string* title = child->attribute("title"))
            v.label = *title;
        else if (const std::string* bitmap = child->attribute("bitmap"))
            v.label = *bitmap;
        else if (placed)
            v.label = *placed;
        out.push_back(v);
        // A switch container's "template" is its own look, not content to place.
        if (placed && v.className != "UIViewSwitchContainer")
        {
            if (const Element* t = templateNamed(*placed))
                resolveChildren(*t, depth + 1, out);
        }
        resolveChildren(*child, depth + 1, out);
    }
}

// An unknown template name gives an empty list; the template's top-level views start at depth 1.
std::vector<ResolvedView> LayoutModel::resolve(const std::string& templateName) const
{
    std::vector<ResolvedView> out;
    if (const Element* t = templateNamed(templateName))
        resolveChildren(*t, 1, out);
    return out;
}
} // namespace LayoutTest
