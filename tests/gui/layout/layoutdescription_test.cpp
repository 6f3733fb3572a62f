// The layout description the module carries: what it names, how the pages are built, and that
// the embedded artwork is the artwork the build painted. Read with expat, without the toolkit.

#include "expectedviews.h"
#include "layoutmodel.h"
#include "pngimage.h"

#include "layoutresource.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace LayoutTest;

namespace
{
// Parses the embedded layout once per suite into a static model that every test shares and only
// reads.
class LayoutDescription : public ::testing::Test
{
  protected:
    // The result and message are kept rather than asserted here, so that each test's SetUp can
    // fail with the parse error.
    static void SetUpTestSuite()
    {
        model = new LayoutModel;
        std::string error;
        parsed = model->parse(Platform::pluginGuiLayoutResource(), error);
        parseError = error;
    }
    static void TearDownTestSuite() { delete model; }

    // Stops each test before it touches a model whose root was never set.
    void SetUp() override { ASSERT_TRUE(parsed) << parseError; }

    // Every <view> under every template, placed templates not expanded.
    static void collectViews(const Element& e, std::vector<const Element*>& out)
    {
        // Recurses into every child, not only views, so views nested under any element are found;
        // a view placing a template by name is not followed into that template.
        for (const auto& c : e.children)
        {
            if (c->name == "view")
                out.push_back(c.get());
            collectViews(*c, out);
        }
    }
    static std::vector<const Element*> allViews()
    {
        std::vector<const Element*> views;
        collectViews(*model->root(), views);
        return views;
    }

    static LayoutModel* model;
    static bool parsed;
    static std::string parseError;
};

LayoutModel* LayoutDescription::model = nullptr;
bool LayoutDescription::parsed = false;
std::string LayoutDescription::parseError;
} // namespace

// Compares the resource compiled into the module byte for byte with the file the build macro
// names; the size check comes first so a mismatch shows up as two plain numbers.
TEST(LayoutResource, ModuleCarriesTheDescriptionTheBuildWrote)
{
    std::string file;
    ASSERT_TRUE(readFile(BRINDLE_LAYOUT_UIDESC, file));
    const std::string_view carried = Platform::pluginGuiLayoutResource();
    ASSERT_FALSE(carried.empty());
    EXPECT_EQ(carried.size(), file.size());
    EXPECT_TRUE(carried == file) << "the compiled bytes differ from " BRINDLE_LAYOUT_UIDESC;
}

// The lookup ignores letter case but nothing else: a truncated name, a trailing space, an empty
// name or another file name all miss.
TEST(LayoutResource, FoundByItsNameInAnyLetterCaseOnly)
{
    const struct
    {
        const char* name;
        bool found;
    } cases[] = {
        {"PluginGUI.uidesc", true}, {"PLUGINGUI.UIDESC", true},   {"plugingui.UIDesc", true},
        {"PluginGUI.uides", false}, {"PluginGUI.uidesc ", false}, {"", false},
        {"Editor.uidesc", false},
    };
    for (const auto& c : cases)
    {
        const std::string_view bytes = Platform::layoutResource(c.name);
        EXPECT_EQ(!bytes.empty(), c.found) << '"' << c.name << '"';
        if (c.found)
        {
            // A hit must hand back the very same bytes, so the data pointers are compared, not
            // just the contents.
            EXPECT_EQ(bytes.data(), Platform::pluginGuiLayoutResource().data());
        }
    }
}

// The names are collected into a map; a false second from emplace flags a repeated name, and the
// final map equality catches missing names, extra names and wrong tag values.
TEST_F(LayoutDescription, HasExactlyTheTwentyControlTags)
{
    const std::map<std::string, std::string> expected = {
        {"controlID::m_dVolume", "0"},         {"controlID::m_dRate", "1"},
        {"controlID::m_dDepth", "2"},          {"controlID::m_dFeedback", "3"},
        {"controlID::m_dWetDelay", "4"},       {"controlID::m_uLFOType", "5"},
        {"controlID::m_uInputChannel", "8"},   {"controlID::m_dVolumeR", "10"},
        {"controlID::m_dRateR", "11"},         {"controlID::m_dDepthR", "12"},
        {"controlID::m_dFeedbackR", "13"},     {"controlID::m_dWetDelayR", "14"},
        {"controlID::m_uVIEW", "29"},          {"controlID::m_uOffOn", "39"},
        {"controlID::m_uOutputChannel", "49"}, {"XY_TRACKPAD", "131073"},
        {"VECTOR_JOYSTICK", "131074"},         {"PRESET_NAME", "131075"},
        {"WRITE_PRESET_FILE", "131076"},       {"SCALE_GUI_SIZE", "131077"},
    };
    const Element* tags = model->section("control-tags");
    ASSERT_NE(tags, nullptr);
    std::map<std::string, std::string> found;
    for (const auto& t : tags->children)
    {
        EXPECT_TRUE(found.emplace(t->attributeOr("name"), t->attributeOr("tag")).second)
            << "duplicate tag " << t->attributeOr("name");
    }
    EXPECT_EQ(found, expected);
}

// The count check comes first, so an extra or missing bitmap fails even if every expected one is
// found.
TEST_F(LayoutDescription, EmbedsEveryBitmapAsRgbaPngOfItsSize)
{
    const Element* bitmaps = model->section("bitmaps");
    ASSERT_NE(bitmaps, nullptr);
    ASSERT_EQ(bitmaps->children.size(), std::size(kExpectedBitmaps));
    for (const ExpectedBitmap& expected : kExpectedBitmaps)
    {
        SCOPED_TRACE(expected.name);
        const Element* bitmap = nullptr;
        // The search does not break, so if a name appears twice the last entry is the one checked.
        for (const auto& b : bitmaps->children)
            if (b->attributeOr("name") == expected.name)
                bitmap = b.get();
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->children.size(), 1u);
        const Element& data = *bitmap->children.front();
        EXPECT_EQ(data.name, "data");
        EXPECT_EQ(data.attributeOr("encoding"), "base64");
        gsize size = 0;
        // g_base64_decode returns a freshly allocated buffer, which is copied into a string and
        // then freed with g_free.
        guchar* decoded = g_base64_decode(data.text.c_str(), &size);
        const std::string png(reinterpret_cast<const char*>(decoded), size);
        g_free(decoded);

        PngHeader header;
        ASSERT_TRUE(readPngHeader(png, header));
        EXPECT_EQ(header.width, expected.width);
        EXPECT_EQ(header.height, expected.height);
        // In the PNG header, colour type 6 is truecolour with alpha, at 8 bits per channel;
        // heights hold stacked frames, e.g. Silver_for_Pedals is 63 frames of 96 = 6048 and Red is
        // 2 frames of 32 = 64.
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_EQ(header.colorType, 6) << "not RGBA";
        // The embedded bytes are exactly the painted file.
        std::string file;
        ASSERT_TRUE(readFile(std::string(BRINDLE_ARTWORK_DIR) + "/" + expected.name + ".png", file));
        EXPECT_TRUE(png == file);
    }
}

// The fonts section must be empty, there must be exactly two named colours, and each gradient must
// have two stops, at 0 and 1, both carrying the rgba of the colour with the same name, so each
// gradient is a single flat colour.
TEST_F(LayoutDescription, NamesTheColoursGradientsAndNoFonts)
{
    const Element* colors = model->section("colors");
    const Element* gradients = model->section("gradients");
    const Element* fonts = model->section("fonts");
    ASSERT_TRUE(colors && gradients && fonts);
    EXPECT_TRUE(fonts->children.empty());
    const std::map<std::string, std::string> expected = {{"kLightGreyCColor", "#c8c8c8ff"},
                                                         {"kDarkGreyCColor", "#646464ff"}};
    std::map<std::string, std::string> found;
    for (const auto& c : colors->children)
        found[c->attributeOr("name")] = c->attributeOr("rgba");
    EXPECT_EQ(found, expected);
    ASSERT_EQ(gradients->children.size(), 2u);
    for (const auto& g : gradients->children)
    {
        const std::string name = g->attributeOr("name");
        ASSERT_EQ(g->children.size(), 2u) << name;
        EXPECT_EQ(g->children[0]->attributeOr("start"), "0");
        EXPECT_EQ(g->children[1]->attributeOr("start"), "1");
        for (const auto& stop : g->children)
            EXPECT_EQ(stop->attributeOr("rgba"), expected.at(name)) << name;
    }
}

// Builds the set of names declared in four sections, then checks every attribute that refers to
// one of them, on every view and on every top-level template.
TEST_F(LayoutDescription, EveryReferenceResolves)
{
    std::set<std::string> tags, bitmaps, colors, gradients;
    for (const auto& t : model->section("control-tags")->children)
        tags.insert(t->attributeOr("name"));
    for (const auto& b : model->section("bitmaps")->children)
        bitmaps.insert(b->attributeOr("name"));
    for (const auto& c : model->section("colors")->children)
        colors.insert(c->attributeOr("name"));
    for (const auto& g : model->section("gradients")->children)
        gradients.insert(g->attributeOr("name"));
    const std::set<std::string> builtInColors = {"~ BlackCColor", "~ WhiteCColor", "~ GreyCColor",
                                                 "~ RedCColor"};
    const std::set<std::string> builtInFonts = {"~ SystemFont", "~ NormalFont", "~ NormalFontBig",
                                                "~ NormalFontVeryBig"};

    std::vector<const Element*> elements = allViews();
    for (const auto& child : model->root()->children)
        if (child->name == "template")
            elements.push_back(child.get());
    for (const Element* e : elements)
    {
        // Names the offender by its name attribute, or else by class and origin, for views that
        // carry no name.
        const std::string where =
            e->attributeOr("name", e->attributeOr("class") + " at " + e->attributeOr("origin"));
        for (const auto& [key, value] : e->attributes)
        {
            if (key == "control-tag" || key == "template-switch-control")
            {
                EXPECT_TRUE(tags.count(value)) << where << ": " << key << "=" << value;
            }
            else if (key == "bitmap")
            {
                EXPECT_TRUE(bitmaps.count(value)) << where << ": " << value;
            }
            else if (key == "template")
            {
                EXPECT_NE(model->templateNamed(value), nullptr) << where << ": " << value;
            }
            else if (key == "template-names")
            {
                // Splits on every comma without trimming, so "Main,MainR,Options,About" gives four
                // lookups, while a space after a comma would become part of the next name.
                gchar** pages = g_strsplit(value.c_str(), ",", -1);
                for (gchar** page = pages; *page; ++page)
                    EXPECT_NE(model->templateNamed(*page), nullptr) << where << ": " << *page;
                g_strfreev(pages);
            }
            else if (key == "font")
            {
                // Only the built-in fonts can match, since the fonts section is required to be
                // empty.
                EXPECT_TRUE(builtInFonts.count(value)) << where << ": " << value;
            }
            else if (key == "gradient" || key == "gradient-highlighted")
            {
                EXPECT_TRUE(gradients.count(value)) << where << ": " << value;
            }
            else if (key.size() > 6 && key.compare(key.size() - 6, 6, "-color") == 0)
            {
                EXPECT_TRUE(builtInColors.count(value) || colors.count(value))
                    << where << ": " << key << "=" << value;
            }
        }
    }
}

// Template names must be unique, and the editor, the switch template, the four pages and the five
// off-screen templates must all be present.
TEST_F(LayoutDescription, HoldsTheEditorThePagesAndTheDesignToolTemplates)
{
    const std::vector<std::string> names = model->templateNames();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "duplicate template names";
    for (const char* required :
         {"Editor", "UISwitchView 0", "Main", "MainR", "Options", "About", "Off Screen View 1",
          "Off Screen View 2", "Off Screen View 3", "Off Screen View 4", "Off Screen View 5"})
        EXPECT_TRUE(unique.count(required)) << required;

    const Element* editor = model->templateNamed("Editor");
    ASSERT_NE(editor, nullptr);
    // Size, minSize and maxSize are all 741, 700: a 679-high page plus the selector at y 680 and
    // 20 high reaches 700.
    EXPECT_EQ(editor->attributeOr("size"), "741, 700");
    EXPECT_EQ(editor->attributeOr("minSize"), "741, 700");
    EXPECT_EQ(editor->attributeOr("maxSize"), "741, 700");
    EXPECT_EQ(editor->attributeOr("background-color"), "~ GreyCColor");

    const struct
    {
        const char* page;
        const char* bitmap;
    } pages[] = {{"Main", "Brindlewave_V0030_Container"},
                 {"MainR", "Brindlewave_V0030_Container"},
                 {"Options", "Brindlewave_V0030_Container"},
                 {"About", "Brindlewave_V0030_About"}};
    // All four pages must be opaque 741x679 containers over a background bitmap; only About uses
    // its own bitmap.
    for (const auto& p : pages)
    {
        const Element* t = model->templateNamed(p.page);
        ASSERT_NE(t, nullptr) << p.page;
        EXPECT_EQ(t->attributeOr("class"), "CViewContainer") << p.page;
        EXPECT_EQ(t->attributeOr("size"), "741, 679") << p.page;
        EXPECT_EQ(t->attributeOr("bitmap"), p.bitmap) << p.page;
        EXPECT_EQ(t->attributeOr("background-color"), "~ BlackCColor") << p.page;
        EXPECT_EQ(t->attributeOr("transparent"), "false") << p.page;
    }

    // Off Screen View n places shown[n-1] at its origin; the fifth has no page and must stay
    // empty; note this order differs from the switcher's page order.
    const char* shown[] = {"Main", "Options", "About", "MainR", nullptr};
    for (int i = 0; i < 5; ++i)
    {
        const std::string name = "Off Screen View " + std::to_string(i + 1);
        const Element* t = model->templateNamed(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->attributeOr("size"), "1024, 791") << name;
        EXPECT_EQ(t->attributeOr("background-color"), "~ GreyCColor") << name;
        if (shown[i])
        {
            ASSERT_EQ(t->children.size(), 1u) << name;
            EXPECT_EQ(t->children[0]->attributeOr("template"), shown[i]) << name;
            EXPECT_EQ(t->children[0]->attributeOr("origin"), "0, 0") << name;
        }
        else
        {
            EXPECT_TRUE(t->children.empty()) << name;
        }
    }
}

// Each page is resolved and compared with its expected list position by position; the size
// assertion comes first, so indexing both lists is in range.
TEST_F(LayoutDescription, EachPageHoldsItsViewsWhereTheyBelong)
{
    for (const char* page : {"Editor", "Main", "MainR", "Options", "About"})
    {
        SCOPED_TRACE(page);
        const std::vector<ExpectedView> expected = expectedViews(page);
        const std::vector<ResolvedView> actual = model->resolve(page);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const ExpectedView& e = expected[i];
            const ResolvedView& a = actual[i];
            SCOPED_TRACE("view " + std::to_string(i) + ": " + e.className + " " + e.label);
            EXPECT_EQ(a.depth, e.depth);
            EXPECT_EQ(a.className, e.className);
            EXPECT_EQ(a.x, e.x);
            EXPECT_EQ(a.y, e.y);
            EXPECT_EQ(a.width, e.width);
            EXPECT_EQ(a.height, e.height);
            EXPECT_EQ(a.tag, e.tag);
            // An empty expected label skips the check, which the Editor's segment button relies
            // on.
            if (!e.label.empty())
            {
                EXPECT_EQ(a.label, e.label);
            }
        }
    }
}

// Views of one class share one look; only position, size, tag, title, bitmap, font and caption
// alignment differ.
TEST_F(LayoutDescription, ViewsOfAClassShareTheirStyle)
{
    using Attrs = std::map<std::string, std::string>;
    // For each listed class, every attribute in its row must be present with exactly this value;
    // views of any other class are skipped.
    const std::map<std::string, Attrs> shared = {
        {"CAnimKnob",
         {{"size", "96, 96"},
          {"bitmap", "Silver_for_Pedals"},
          {"height-of-one-image", "96"},
          {"sub-pixmaps", "63"},
          {"angle-start", "135"},
          {"angle-range", "270"},
          {"zoom-factor", "10"},
          {"wheel-inc-value", "0.1"},
          {"min-value", "0"},
          {"max-value", "1"},
          {"default-value", "0.5"},
          {"value-inset", "0"},
          {"handle-color", "~ WhiteCColor"},
          {"handle-shadow-color", "~ GreyCColor"},
          {"handle-line-width", "1"},
          {"corona-color", "~ WhiteCColor"},
          {"corona-drawing", "false"},
          {"corona-from-center", "false"},
          {"corona-inverted", "false"},
          {"corona-dash-dot", "false"},
          {"corona-outline", "false"},
          {"circle-drawing", "false"},
          {"transparent", "false"}}},
        {"CTextLabel",
         {{"back-color", "~ BlackCColor"},
          {"font-color", "~ BlackCColor"},
          {"frame-color", "~ BlackCColor"},
          {"frame-width", "1"},
          {"round-rect-radius", "6"},
          {"shadow-color", "~ RedCColor"},
          {"style-3D-in", "false"},
          {"style-3D-out", "false"},
          {"style-no-draw", "false"},
          {"style-no-frame", "false"},
          {"style-no-text", "false"},
          {"style-round-rect", "false"},
          {"style-shadow-text", "false"},
          {"value-precision", "2"},
          {"transparent", "true"}}},
        {"CTextEdit",
         {{"custom-view-name", "UnitsEdit"},
          {"size", "75, 15"},
          {"font", "~ NormalFont"},
          {"font-color", "~ BlackCColor"},
          {"back-color", "~ GreyCColor"},
          {"frame-color", "~ BlackCColor"},
          {"frame-width", "1"},
          {"round-rect-radius", "6"},
          {"shadow-color", "~ RedCColor"},
          {"style-no-frame", "true"},
          {"style-3D-in", "false"},
          {"style-round-rect", "false"},
          {"immediate-text-change", "false"},
          {"value-precision", "2"},
          {"title", "1234.56"},
          {"min-value", "0"},
          {"max-value", "1"},
          {"default-value", "0"},
          {"transparent", "true"}}},
        {"COptionMenu",
         {{"size", "60, 20"},
          {"font", "~ NormalFont"},
          {"font-color", "~ BlackCColor"},
          {"back-color", "~ GreyCColor"},
          {"frame-color", "~ BlackCColor"},
          {"frame-width", "1"},
          {"round-rect-radius", "6"},
          {"style-round-rect", "true"},
          {"style-no-frame", "false"},
          {"menu-popup-style", "false"},
          {"menu-check-style", "false"},
          {"title", "SEL 1"},
          {"min-value", "0"},
          {"max-value", ""},
          {"default-value", "0.5"},
          {"transparent", "false"}}},
        {"COnOffButton",
         {{"control-tag", "controlID::m_uOffOn"},
          {"min-value", "0"},
          {"max-value", "1"},
          {"default-value", "0"},
          {"transparent", "false"}}},
    };
    // Counts raw views from allViews; templates are not expanded, so each view is counted once,
    // where it is declared.
    std::map<std::string, int> seen;
    for (const Element* v : allViews())
    {
        const std::string cls = v->attributeOr("class");
        auto it = shared.find(cls);
        if (it == shared.end())
            continue;
        ++seen[cls];
        for (const auto& [key, value] : it->second)
        {
            const std::string* actual = v->attribute(key);
            // Asserting presence first stops the dereference below on a missing attribute.
            ASSERT_NE(actual, nullptr) << cls << " at " << v->attributeOr("origin") << " lacks " << key;
            EXPECT_EQ(*actual, value) << cls << " at " << v->attributeOr("origin") << ": " << key;
        }
        // Every checked class except CTextLabel must carry a control tag, and CTextLabel must not.
        EXPECT_EQ(v->attribute("control-tag") != nullptr, cls != "CTextLabel")
            << cls << " " << v->attributeOr("title");
        if (cls == "COnOffButton")
        {
            // The frame height splits the two-state bitmap into exactly its two states.
            const std::string bitmap = v->attributeOr("bitmap");
            // Red is 64 high, so 32 per frame gives two states; the pedal bitmap is 428 high, so
            // 214 per frame gives two.
            const std::string expected = bitmap == "Red" ? "32, 32" : "290, 214";
            EXPECT_EQ(v->attributeOr("size"), expected) << bitmap;
            EXPECT_EQ(v->attributeOr("height-of-one-image"), bitmap == "Red" ? "32" : "214") << bitmap;
        }
    }
    // 10 knobs is 4 on Main, 4 on MainR and 2 on Options; 8 edits is 3 + 3 + 2; 8 buttons is a red
    // button and a pedal switch on each of the four pages; label counts are not asserted.
    EXPECT_EQ(seen["CAnimKnob"], 10);
    EXPECT_EQ(seen["CTextEdit"], 8);
    EXPECT_EQ(seen["COptionMenu"], 4);
    EXPECT_EQ(seen["COnOffButton"], 8);
}

TEST_F(LayoutDescription, PageSwitcherAndSelectorFollowTheViewParameter)
{
    // Editor resolves to exactly the switch container and the segment selector, in that order, so
    // the two indices below are fixed.
    const std::vector<ResolvedView> editor = model->resolve("Editor");
    ASSERT_EQ(editor.size(), 2u);
    const Element& sw = *editor[0].element;
    EXPECT_EQ(sw.attributeOr("template-names"), "Main,MainR,Options,About");
    EXPECT_EQ(sw.attributeOr("template-switch-control"), "controlID::m_uVIEW");
    EXPECT_EQ(sw.attributeOr("animation-time"), "120");
    EXPECT_EQ(sw.attributeOr("background-color"), "~ BlackCColor");
    const Element* switchTemplate = model->templateNamed("UISwitchView 0");
    ASSERT_NE(switchTemplate, nullptr);
    // The UISwitchView 0 template must agree with the placed container on these four keys.
    for (const char* key : {"class", "template-names", "template-switch-control", "animation-time"})
        EXPECT_EQ(switchTemplate->attributeOr(key), sw.attributeOr(key)) << key;
    EXPECT_EQ(switchTemplate->attributeOr("size"), "741, 679");

    const Element& seg = *editor[1].element;
    // max-value 3 gives four positions, matching the four segment names and the four switched
    // templates.
    const std::map<std::string, std::string> segment = {{"segment-names", "Left,Right,Options,About"},
                                                        {"style", "horizontal"},
                                                        {"font", "~ SystemFont"},
                                                        {"frame-color", "~ WhiteCColor"},
                                                        {"frame-width", "1"},
                                                        {"round-radius", "2"},
                                                        {"gradient", "kLightGreyCColor"},
                                                        {"gradient-highlighted", "kDarkGreyCColor"},
                                                        {"text-color", "~ BlackCColor"},
                                                        {"text-color-highlighted", "~ WhiteCColor"},
                                                        {"text-alignment", "center"},
                                                        {"min-value", "0"},
                                                        {"max-value", "3"},
                                                        {"default-value", "0"},
                                                        {"wheel-inc-value", "0.1"},
                                                        {"icon-text-margin", "0"}};
    for (const auto& [key, value] : segment)
        EXPECT_EQ(seg.attributeOr(key, "<missing>"), value) << key;
}

TEST_F(LayoutDescription, CarriesTheDesignToolSettings)
{
    const Element* custom = model->section("custom");
    ASSERT_NE(custom, nullptr);
    const Element* settings = nullptr;
    const Element* tool = nullptr;
    // Entries are picked by id, and the last one with a given id wins; for the Settings flags,
    // only their presence is checked.
    for (const auto& c : custom->children)
    {
        if (c->attributeOr("id") == "Settings")
            settings = c.get();
        if (c->attributeOr("id") == "OstraEditor")
            tool = c.get();
    }
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->attributeOr("KnobAction"), "2");
    EXPECT_EQ(settings->attributeOr("EditorSize"), "0, 0, 1024, 768");
    for (const char* key : {"TSLRShowGrid", "AppendUnits", "TransparentEdits"})
        EXPECT_NE(settings->attribute(key), nullptr) << key;
    ASSERT_NE(tool, nullptr);
    // Path must exist before it is dereferenced, and it must be empty, which is different from
    // being absent.
    ASSERT_NE(tool->attribute("Path"), nullptr);
    EXPECT_EQ(*tool->attribute("Path"), "");
}
