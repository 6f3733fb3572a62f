#pragma once
// Internal: what a parsed layout names — bitmaps, fonts, colours, gradients, control tags, custom
// attribute records and view templates — and the lookups by name, built-in names included. It knows
// nothing of XML; the section readers fill it.
#include "uinode.h"
#include "uiparseddocument.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cfont.h"
#include "vstgui/lib/cgradient.h"
#include <list>
#include <map>
#include <string>

namespace VSTGUI
{

class UIDescriptionModel
{
  public:
    // The document the nodes handed to this model belong to; its embedded bitmaps are decoded there,
    // once for every model of the same document.
    explicit UIDescriptionModel(std::shared_ptr<const UIParsedDocument> document = nullptr)
        : document(std::move(document))
    {
    }

    // A bitmap is decoded on first use from its node (base64 <data>, or the resource at its path):
    // a layout may carry bitmaps no view asks for.
    void addBitmap(const std::string& name, const UINode& node);
    void setFont(const std::string& name, SharedPointer<CFontDesc> font) { fonts[name] = font; }
    void setColor(const std::string& name, const CColor& color) { colors[name] = color; }
    void setGradient(const std::string& name, SharedPointer<CGradient> gradient)
    {
        gradients[name] = gradient;
    }
    // text is the tag number as written in the layout.
    void setControlTag(const std::string& name, const std::string& text, int32_t tag)
    {
        tags[name] = {text, tag};
    }
    void setCustomAttributes(const std::string& name, SharedPointer<UIAttributes> record)
    {
        custom[name] = record;
    }
    void addTemplate(const std::string& name, const UINode& node) { templates.emplace(name, &node); }

    CBitmap* bitmap(const std::string& name) const;
    // Named fonts, then the built-in "~ …" fonts.
    CFontDesc* font(const std::string& name) const;
    // "#rrggbb[aa]", named colours, then the built-in "~ …" colours.
    bool color(const std::string& name, CColor& result) const;
    CGradient* gradient(const std::string& name) const;
    // -1 for an unknown name.
    int32_t controlTag(const std::string& name) const;
    const std::string* controlTagText(const std::string& name) const;
    UIAttributes* customAttributes(const std::string& name) const;
    const UINode* templateNode(const std::string& name) const;

    UTF8StringPtr colorName(const CColor& color) const;
    UTF8StringPtr controlTagName(int32_t tag) const;

    void collectTemplateNames(std::list<const std::string*>& names) const;
    void collectControlTagNames(std::list<const std::string*>& names) const;
    void collectColorNames(std::list<const std::string*>& names) const;
    void collectBitmapNames(std::list<const std::string*>& names) const;
    void collectGradientNames(std::list<const std::string*>& names) const;
    void collectFontNames(std::list<const std::string*>& names) const;
    void collectCustomAttributeNames(std::list<const std::string*>& names) const;

    // "#rrggbb" or "#rrggbbaa"; false (color untouched) for anything else.
    static bool parseHexColor(const std::string& text, CColor& color);

  private:
    struct BitmapEntry
    {
        const UINode* node;
        mutable SharedPointer<CBitmap> bitmap;
        mutable bool tried{false};
    };
    struct TagEntry
    {
        std::string text;
        int32_t tag;
    };

    std::shared_ptr<const UIParsedDocument> document;
    std::map<std::string, BitmapEntry> bitmaps;
    std::map<std::string, SharedPointer<CFontDesc>> fonts;
    std::map<std::string, CColor> colors;
    std::map<std::string, SharedPointer<CGradient>> gradients;
    std::map<std::string, TagEntry> tags;
    std::map<std::string, SharedPointer<UIAttributes>> custom;
    std::map<std::string, const UINode*> templates;
};

} // namespace VSTGUI
