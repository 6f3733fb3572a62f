/*
 * Answers name lookups over maps that the section readers fill. A bitmap is decoded only on first
 * request: first from the PNG embedded in its node, through the shared document, then from the
 * resource named by its path attribute or by its own name. The outcome is cached either way. A
 * colour name can also be a "#rrggbb[aa]" literal, and both colours and fonts fall back to fixed
 * "~ " built-in names after the layout's own. Reverse lookups scan linearly, and the collect
 * functions append pointers to map keys.
 */
#include "uidescriptionmodel.h"
#include "vstgui/lib/cresourcedescription.h"
#include <vector>

namespace VSTGUI
{
namespace
{

// -1 marks a character that is not a hex digit, so parseHexColor can reject the whole text.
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

struct BuiltinColor
{
    const char* name;
    CColor color;
};

// These are checked only after the layout's own colours, so a layout colour with the same name
// overrides the built-in one.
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

// Pointers to the global font references are stored, so each lookup returns whatever those globals
// hold at that time.
const BuiltinFont kBuiltinFonts[] = {{"~ SystemFont", &kSystemFont},
                                     {"~ NormalFontVeryBig", &kNormalFontVeryBig},
                                     {"~ NormalFontBig", &kNormalFontBig},
                                     {"~ NormalFont", &kNormalFont},
                                     {"~ NormalFontSmall", &kNormalFontSmall},
                                     {"~ NormalFontSmaller", &kNormalFontSmaller},
                                     {"~ NormalFontVerySmall", &kNormalFontVerySmall},
                                     {"~ SymbolFont", &kSymbolFont}};

// The pointers address std::map keys, whose nodes do not move. They stay valid until the entry or
// the map goes away.
template <class Map> void collectNames(const Map& map, std::list<const std::string*>& names)
{
    for (const auto& kv : map)
        names.push_back(&kv.first);
}

} // namespace

// Three byte pairs are read for a 7-character text and four for a 9-character text. For example,
// "#ff8000" gives 255,128,0 with alpha left at 255, and "#ff800080" gives alpha 128. color is
// written only after every digit has passed.
bool UIDescriptionModel::parseHexColor(const std::string& text, CColor& color)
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

void UIDescriptionModel::addBitmap(const std::string& name, const UINode& node)
{
    // emplace keeps the first bitmap of a given name and ignores later duplicates; the set*
    // methods overwrite instead.
    bitmaps.emplace(name, BitmapEntry{&node, nullptr, false});
}

CBitmap* UIDescriptionModel::bitmap(const std::string& name) const
{
    auto it = bitmaps.find(name);
    if (it == bitmaps.end())
        return nullptr;
    const BitmapEntry& entry = it->second;
    // tried is set before any attempt is made, so a bitmap that fails to load is not tried again;
    // a null result is cached.
    if (!entry.tried)
    {
        entry.tried = true;
        // Models created without a parsed document can only load from resources.
        if (document)
            entry.bitmap = document->embeddedBitmap(*entry.node);
        if (!entry.bitmap)
        {
            const std::string* path = entry.node->attributes->getAttributeValue("path");
            // The resource name comes from the path attribute, or from the bitmap's own name when
            // there is no path.
            auto fromResource = owned(new CBitmap(CResourceDescription(path ? path->c_str() : name.c_str())));
            // An unloaded bitmap is dropped, so the entry keeps returning nullptr.
            if (fromResource->isLoaded())
                entry.bitmap = fromResource;
        }
    }
    return entry.bitmap;
}

CFontDesc* UIDescriptionModel::font(const std::string& name) const
{
    auto it = fonts.find(name);
    if (it != fonts.end())
        return it->second;
    for (const auto& builtin : kBuiltinFonts)
        if (name == builtin.name)
            return *builtin.font;
    return nullptr;
}

bool UIDescriptionModel::color(const std::string& name, CColor& result) const
{
    // A hex literal is accepted before any map lookup, so a colour named like "#ffffff" in the
    // layout would never be found by name.
    if (parseHexColor(name, result))
        return true;
    auto it = colors.find(name);
    if (it != colors.end())
    {
        result = it->second;
        return true;
    }
    for (const auto& builtin : kBuiltinColors)
        if (name == builtin.name)
        {
            result = builtin.color;
            return true;
        }
    return false;
}

CGradient* UIDescriptionModel::gradient(const std::string& name) const
{
    auto it = gradients.find(name);
    return it == gradients.end() ? nullptr : it->second.get();
}

int32_t UIDescriptionModel::controlTag(const std::string& name) const
{
    auto it = tags.find(name);
    return it == tags.end() ? -1 : it->second.tag;
}

const std::string* UIDescriptionModel::controlTagText(const std::string& name) const
{
    auto it = tags.find(name);
    return it == tags.end() ? nullptr : &it->second.text;
}

UIAttributes* UIDescriptionModel::customAttributes(const std::string& name) const
{
    auto it = custom.find(name);
    return it == custom.end() ? nullptr : it->second.get();
}

const UINode* UIDescriptionModel::templateNode(const std::string& name) const
{
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second;
}

UTF8StringPtr UIDescriptionModel::colorName(const CColor& color) const
{
    // std::map iterates in name order, so when several names share a colour, the name that sorts
    // first is returned. The built-in names come after all of them.
    for (const auto& kv : colors)
        if (kv.second == color)
            return kv.first.c_str();
    for (const auto& builtin : kBuiltinColors)
        if (builtin.color == color)
            return builtin.name;
    return nullptr;
}

UTF8StringPtr UIDescriptionModel::controlTagName(int32_t tag) const
{
    // Like colorName, this returns the first name in sort order that carries the tag; an unknown
    // tag returns nullptr.
    for (const auto& kv : tags)
        if (kv.second.tag == tag)
            return kv.first.c_str();
    return nullptr;
}

void UIDescriptionModel::collectTemplateNames(std::list<const std::string*>& names) const
{
    collectNames(templates, names);
}

void UIDescriptionModel::collectControlTagNames(std::list<const std::string*>& names) const
{
    collectNames(tags, names);
}

void UIDescriptionModel::collectColorNames(std::list<const std::string*>& names) const
{
    collectNames(colors, names);
}

void UIDescriptionModel::collectBitmapNames(std::list<const std::string*>& names) const
{
    collectNames(bitmaps, names);
}

void UIDescriptionModel::collectGradientNames(std::list<const std::string*>& names) const
{
    collectNames(gradients, names);
}

void UIDescriptionModel::collectFontNames(std::list<const std::string*>& names) const
{
    collectNames(fonts, names);
}

void UIDescriptionModel::collectCustomAttributeNames(std::list<const std::string*>& names) const
{
    collectNames(custom, names);
}

} // namespace VSTGUI
