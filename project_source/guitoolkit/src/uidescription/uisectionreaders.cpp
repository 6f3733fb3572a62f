/*
 * Gives meaning to the root's child elements through a table. Each section name maps to the
 * element it lists, the attribute that names an item, and a reader function. readLayoutSections
 * registers templates by name without building them, skips unknown sections, and skips any item
 * that lacks its name attribute or has another element name. Readers skip values they cannot parse
 * (colours, control tags, gradient stops) or fall back to defaults (font family and size).
 */
#include "uisectionreaders.h"

namespace VSTGUI
{
namespace
{

// <bitmap name="N" path="N.png"> with an optional <data encoding="base64"> child.
void readBitmap(const std::string& name, const UINode& item, UIDescriptionModel& model)
{
    // Only the node is stored; decoding waits until model.bitmap is first called.
    model.addBitmap(name, item);
}

// <color name="N" rgba="#rrggbbaa"/>
void readColor(const std::string& name, const UINode& item, UIDescriptionModel& model)
{
    CColor color;
    // A missing or malformed rgba adds nothing, so a lookup of this name falls back to the
    // built-in colours or fails.
    if (const std::string* rgba = item.attributes->getAttributeValue("rgba");
        rgba && UIDescriptionModel::parseHexColor(*rgba, color))
        model.setColor(name, color);
}

// <font name="N" font-name="F" size="12" bold="true" italic="false"/>
void readFont(const std::string& name, const UINode& item, UIDescriptionModel& model)
{
    const UIAttributes& a = *item.attributes;
    const std::string* family = a.getAttributeValue("font-name");
    // 12 is the value handed to the size lookup before it is read.
    double size = 12;
    a.getDoubleAttribute("size", size);
    int32_t style = 0;
    bool flag = false;
    // flag is reused for both attributes; "&& flag" keeps a written "false" from setting the
    // style. Bold and italic together give kBoldFace|kItalicFace.
    if (a.getBooleanAttribute("bold", flag) && flag)
        style |= kBoldFace;
    if (a.getBooleanAttribute("italic", flag) && flag)
        style |= kItalicFace;
    // Without a font-name, the family is "Sans".
    model.setFont(name, owned(new CFontDesc(family ? family->c_str() : "Sans", size, style)));
}

// <gradient name="N"> with <color-stop rgba="#rrggbbaa" start="0"/> children.
void readGradient(const std::string& name, const UINode& item, UIDescriptionModel& model)
{
    // Stops that are not color-stop elements, or that lack a valid rgba or a numeric start, are
    // skipped. The gradient is stored even if it has no stops.
    auto gradient = owned(new CGradient);
    for (const auto& stop : item.children)
    {
        CColor color;
        double start = 0;
        const std::string* rgba = stop->attributes->getAttributeValue("rgba");
        if (stop->name == "color-stop" && rgba && UIDescriptionModel::parseHexColor(*rgba, color) &&
            stop->attributes->getDoubleAttribute("start", start))
            gradient->addColorStop(start, color);
    }
    model.setGradient(name, gradient);
}

// <control-tag name="controlID::m_dVolume" tag="0"/>
void readControlTag(const std::string& name, const UINode& item, UIDescriptionModel& model)
{
    const UIAttributes& a = *item.attributes;
    // The tag is stored only when the attribute exists and reads as an integer. The written text
    // is kept alongside, for example "0" with tag 0.
    int32_t tag = -1;
    const std::string* text = a.getAttributeValue("tag");
    if (text && a.getIntegerAttribute("tag", tag))
        model.setControlTag(name, *text, tag);
}

// <attributes id="Settings" KnobAction="2" …/>: every attribute but the id.
void readCustomRecord(const std::string& name, const UINode& item, UIDescriptionModel& model)
{
    // For example, <attributes id="Settings" KnobAction="2"/> becomes a record holding only
    // KnobAction="2", stored under "Settings".
    auto record = owned(new UIAttributes);
    for (const auto& kv : *item.attributes)
        if (kv.first != "id")
            record->setAttribute(kv.first, kv.second);
    model.setCustomAttributes(name, record);
}

struct SectionReader
{
    const char* section;
    const char* item;    // the element the section lists
    const char* nameKey; // the attribute that names an item
    void (*read)(const std::string& name, const UINode& item, UIDescriptionModel& model);
};

// The custom section names its items by id rather than name.
const SectionReader kSectionReaders[] = {
    {"bitmaps", "bitmap", "name", readBitmap},
    {"fonts", "font", "name", readFont},
    {"colors", "color", "name", readColor},
    {"gradients", "gradient", "name", readGradient},
    {"control-tags", "control-tag", "name", readControlTag},
    {"custom", "attributes", "id", readCustomRecord},
};

// nullptr marks a section that has no reader, and the caller skips it.
const SectionReader* readerFor(const std::string& section)
{
    for (const SectionReader& reader : kSectionReaders)
        if (section == reader.section)
            return &reader;
    return nullptr;
}

} // namespace

void readLayoutSections(const UINode& root, UIDescriptionModel& model)
{
    for (const auto& section : root.children)
    {
        // Templates are handled before the table lookup because the builder needs their whole
        // subtree, not per-item values.
        if (section->name == "template")
        {
            // <template name="Editor" class="CViewContainer" …> with its views; built on demand.
            if (const std::string* name = section->attributes->getAttributeValue("name"))
                model.addTemplate(*name, *section);
            continue;
        }
        const SectionReader* reader = readerFor(section->name);
        if (!reader)
            continue;
        for (const auto& item : section->children)
        {
            const std::string* name = item->attributes->getAttributeValue(reader->nameKey);
            if (name && item->name == reader->item)
                reader->read(*name, *item, model);
        }
    }
}

} // namespace VSTGUI
