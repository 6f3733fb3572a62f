/*
 * Exercises UIDescription on a small fixture layout and on hand-written XML. It reads named tags,
 * bitmaps, gradients, colours, fonts and attribute sets, and checks that malformed or deeply
 * nested input is refused. It builds templates through an IController whose hooks are recorded,
 * drives the view-switch container, and checks how descriptions of identical bytes share decoded
 * data. Each test loads its own description, so records that one test adds do not carry over to
 * another. RecordingController logs each hook in call order, which lets the tests check the order
 * in which the builder applies attributes and tags.
 */
#include "toolkittesthelpers.h"
#include <cmath>
#include <map>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace
{

// owned() takes over the initial reference. A parse failure is recorded, but the description is
// still returned so that later checks fail visibly.
SharedPointer<UIDescription> loadFixture()
{
    const std::string xml = readFile(fixturePath("small.uidesc"));
    auto desc = owned(new UIDescription(xml.data(), xml.size()));
    EXPECT_TRUE(desc->parse());
    return desc;
}

// Copies the pointed-to names, in the order the description gave them, so that lists compare as
// plain strings with EXPECT_EQ.
std::vector<std::string> names(const std::list<const std::string*>& list)
{
    std::vector<std::string> out;
    for (auto* s : list)
        out.push_back(*s);
    return out;
}

// Records every hook the layout calls, and binds controls like an editor would.
class RecordingController : public IController
{
  public:
    void valueChanged(CControl* c) override { changes.push_back({c->getTag(), c->getValue()}); }
    // Records the max value at the moment the tag is set; the PageA test uses this to show that
    // max-value is applied before control-tag.
    void controlTagDidChange(CControl* c) override
    {
        tagged.push_back(c->getTag());
        maxAtTagTime.push_back(c->getMax());
    }
    // Logs every name asked about and returns the registered tag unchanged; tagNames is mutable
    // only because this override is const.
    int32_t getTagForName(UTF8StringPtr name, int32_t registeredTag) const override
    {
        tagNames.push_back(name);
        return registeredTag;
    }
    // With replaceLabels set, a UnitsLabel is answered with a 1x1 label reading "replaced", so a
    // test can see the layout's attributes overwrite it. Returning nullptr leaves the standard
    // class to be built.
    CView* createView(const UIAttributes& attributes, const IUIDescription*) override
    {
        const std::string* n = attributes.getAttributeValue("custom-view-name");
        if (n)
            customNames.push_back(*n);
        if (n && *n == "UnitsLabel" && replaceLabels)
            return new CTextLabel(CRect(0, 0, 1, 1), "replaced");
        return nullptr;
    }
    // Counts every view offered for verification and hands it back unchanged.
    CView* verifyView(CView* view, const UIAttributes&, const IUIDescription*) override
    {
        ++verified;
        return view;
    }
    std::vector<Change> changes;
    std::vector<int32_t> tagged;
    std::vector<float> maxAtTagTime;
    mutable std::vector<std::string> tagNames;
    std::vector<std::string> customNames;
    int verified{0};
    bool replaceLabels{false};
};

} // namespace

TEST(UIDescription, ReadsTheNamedResourcesOfALayout)
{
    auto desc = loadFixture();
    std::list<const std::string*> list;
    desc->collectControlTagNames(list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"controlID::m_dVolume", "controlID::m_uLFOType",
                                                     "controlID::m_uOffOn", "controlID::m_uVIEW"}));
    // Tag 29 is also the tag the Editor's segment button reports in the switch test below.
    EXPECT_EQ(desc->getTagForName("controlID::m_uVIEW"), 29);
    EXPECT_EQ(desc->getTagForName("no such tag"), -1);
    ASSERT_NE(desc->getControlTagString("controlID::m_uOffOn"), nullptr);
    EXPECT_EQ(*desc->getControlTagString("controlID::m_uOffOn"), "39");
    // The reverse lookup maps the number 5 back to its name; the option menu in PageA carries tag
    // 5.
    EXPECT_STREQ(desc->lookupControlTagName(5), "controlID::m_uLFOType");

    list.clear();
    desc->collectTemplateViewNames(list);
    EXPECT_EQ(names(list).size(), 6u);

    CBitmap* strip = desc->getBitmap("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getWidth(), 4);
    EXPECT_EQ(strip->getHeight(), 8);
    EXPECT_EQ(desc->getBitmap("Broken"), nullptr) << "base64 that is not a PNG gives no bitmap";
    EXPECT_EQ(desc->getBitmap("Missing"), nullptr);

    CGradient* g = desc->getGradient("kDarkGreyCColor");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->getColorStops().size(), 2u);
    EXPECT_EQ(g->getColorStops().begin()->second, CColor(100, 100, 100, 255));

    const UIAttributes* settings = desc->getCustomAttributes("Settings");
    ASSERT_NE(settings, nullptr);
    int32_t knobAction = 0;
    EXPECT_TRUE(settings->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);
    // A plain lookup of an absent record returns null. Passing create=true adds an empty record,
    // and later lookups return that same object.
    EXPECT_EQ(desc->getCustomAttributes("Other"), nullptr);
    UIAttributes* created = desc->getCustomAttributes("Other", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->size(), 0u);
    EXPECT_EQ(desc->getCustomAttributes("Other", false), created);

    const UIAttributes* editor = desc->getViewAttributes("Editor");
    ASSERT_NE(editor, nullptr);
    CPoint size;
    EXPECT_TRUE(editor->getPointAttribute("size", size));
    EXPECT_EQ(size, CPoint(200, 120));
}

TEST(UIDescription, ResolvesColourNamesHexAndBuiltins)
{
    auto desc = loadFixture();
    // A "~ " prefix selects a built-in colour. Eight hex digits are read as RGBA and six as RGB
    // with alpha ff, so "#12345678" gives red 0x12, green 0x34, blue 0x56 and alpha 0x78.
    const std::map<std::string, CColor> cases = {{"kLightGreyCColor", CColor(200, 200, 200, 255)},
                                                 {"~ BlackCColor", kBlackCColor},
                                                 {"~ WhiteCColor", kWhiteCColor},
                                                 {"~ GreyCColor", CColor(127, 127, 127, 255)},
                                                 {"~ RedCColor", kRedCColor},
                                                 {"~ TransparentCColor", CColor(255, 255, 255, 0)},
                                                 {"#12345678", CColor(0x12, 0x34, 0x56, 0x78)},
                                                 {"#abcdef", CColor(0xab, 0xcd, 0xef, 0xff)}};
    for (const auto& c : cases)
    {
        CColor color;
        EXPECT_TRUE(desc->getColor(c.first.c_str(), color)) << c.first;
        EXPECT_EQ(color, c.second) << c.first;
    }
    // A failed lookup must leave the output untouched, so one sentinel colour carries through all
    // the bad inputs. "RedCColor" without the "~ " prefix is not a built-in.
    CColor unchanged(1, 2, 3, 4);
    for (const char* bad : {"#12", "#gggggg", "RedCColor", ""})
    {
        EXPECT_FALSE(desc->getColor(bad, unchanged)) << bad;
        EXPECT_EQ(unchanged, CColor(1, 2, 3, 4));
    }
    // Built-in fonts are also named with the "~ " prefix; an unknown one gives null instead of a
    // default font.
    EXPECT_EQ(desc->getFont("~ NormalFontVeryBig")->getSize(), 18);
    EXPECT_EQ(desc->getFont("~ NormalFontVerySmall")->getSize(), 9);
    EXPECT_EQ(desc->getFont("~ NoSuchFont"), nullptr);
}

TEST(UIDescription, RefusesMalformedInputWithoutCrashing)
{
    // Builds a root followed by 1000 nested, never-closed view elements, which tests nesting depth
    // on an incomplete document.
    std::string deep = "<vstgui-ui-description>";
    for (int i = 0; i < 1000; ++i)
        deep += "<view>";
    // The inputs are empty, not XML, a wrong root, a truncated template, and too deep. Each must
    // fail to parse and leave every later lookup empty.
    const std::vector<std::string> inputs = {
        "",
        "not xml at all",
        "<other-root version=\"1\"/>",
        "<vstgui-ui-description version=\"1\"><template name=\"A\" class=\"CView\">",
        deep,
    };
    for (const auto& in : inputs)
    {
        UIDescription desc(in.data(), in.size());
        EXPECT_FALSE(desc.parse()) << in.substr(0, 40);
        EXPECT_EQ(desc.createView("A", nullptr), nullptr);
        EXPECT_EQ(desc.getBitmap("x"), nullptr);
        std::list<const std::string*> list;
        desc.collectTemplateViewNames(list);
        EXPECT_TRUE(list.empty());
    }
    // A null buffer of size 0 must also fail to parse.
    UIDescription nothing(nullptr, 0);
    EXPECT_FALSE(nothing.parse());
}

TEST(UIDescription, LoadsFromTheModuleResourcesByNameIgnoringCase)
{
    // static keeps the registered bytes alive beyond this test's scope.
    static const std::string xml = readFile(fixturePath("small.uidesc"));
    // The resource is registered in upper case and looked up in mixed case, so name matching
    // ignores case.
    ResourceRegistry::add("PLUGINGUI.UIDESC", xml.data(), xml.size());
    auto desc = owned(new UIDescription(CResourceDescription("PluginGUI.uidesc")));
    EXPECT_TRUE(desc->parse());
    EXPECT_EQ(desc->getTagForName("controlID::m_uOffOn"), 39);
    // Once the resource is removed, a description of the same name no longer parses.
    ResourceRegistry::remove("PLUGINGUI.UIDESC");
    auto missing = owned(new UIDescription(CResourceDescription("PluginGUI.uidesc")));
    EXPECT_FALSE(missing->parse());
}

TEST(UIDescription, BuildsATemplateThroughTheControllerHooks)
{
    auto desc = loadFixture();
    RecordingController controller;
    auto* page = desc->createView("PageA", &controller);
    ASSERT_NE(page, nullptr);
    auto* container = page->asViewContainer();
    ASSERT_NE(container, nullptr);
    // PageA has five direct children; index 0 is the group placed from a nested template.
    EXPECT_EQ(container->getNbViews(), 5u);
    EXPECT_EQ(container->getBackgroundColor(), kRedCColor);
    EXPECT_EQ(container->getBackgroundColorDrawStyle(), kDrawFilledAndStroked);

    // The nested template takes the placing view's origin and size.
    auto* group = container->getView(0)->asViewContainer();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getViewSize(), CRect(10, 10, 50, 50));
    EXPECT_TRUE(group->getTransparency());
    auto* knob = dynamic_cast<CAnimKnob*>(group->getView(1));
    ASSERT_NE(knob, nullptr);
    // The knob's rectangle is relative to the group, which itself sits at (10, 10).
    EXPECT_EQ(knob->getViewSize(), CRect(5, 12, 9, 16));
    // In radians the start is 3π/4 (135 degrees) and the range 3π/2 (270 degrees).
    EXPECT_NEAR(knob->getStartAngle(), 3 * M_PI / 4, 1e-6);
    EXPECT_NEAR(knob->getRangeAngle(), 3 * M_PI / 2, 1e-6);
    EXPECT_FLOAT_EQ(knob->getZoomFactor(), 10.f);
    EXPECT_EQ(knob->getHeightOfOneImage(), 4);
    EXPECT_EQ(knob->getNumSubPixmaps(), 2);
    EXPECT_FLOAT_EQ(knob->getDefaultValue(), 0.5f);
    EXPECT_EQ(knob->getTag(), 0);
    EXPECT_EQ(knob->getListener(), &controller);

    auto* edit = dynamic_cast<CTextEdit*>(container->getView(1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getText(), "1234.56");
    EXPECT_EQ(edit->getFont()->getSize(), 12);
    EXPECT_EQ(edit->getBackColor(), kGreyCColor);
    // Style bits are tested by mask, so other bits may also be set.
    EXPECT_EQ(edit->getStyle() & kNoFrame, kNoFrame);
    EXPECT_EQ(edit->getStyle() & kRoundRectStyle, 0);
    EXPECT_TRUE(edit->getTransparency());

    auto* menu = dynamic_cast<COptionMenu*>(container->getView(2));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), 5);
    EXPECT_EQ(menu->getStyle() & kRoundRectStyle, kRoundRectStyle);
    auto* label = dynamic_cast<CTextLabel*>(container->getView(4));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHoriAlign(), kCenterText);
    EXPECT_EQ(label->getFont()->getSize(), 18);

    // Hooks: a custom view name is offered to the controller; every view is verified; tags
    // arrive after the range (max-value) is already applied.
    EXPECT_EQ(controller.customNames, (std::vector<std::string>{"UnitsEdit", "UnitsLabel"}));
    EXPECT_EQ(controller.verified, 8);
    // Tags are recorded in build order; only the entry for tag 39 has its max checked against 1.
    EXPECT_EQ(controller.tagged, (std::vector<int32_t>{0, 0, 5, 39}));
    for (size_t i = 0; i < controller.tagged.size(); ++i)
    {
        if (controller.tagged[i] == 39)
        {
            EXPECT_FLOAT_EQ(controller.maxAtTagTime[i], 1.f);
        }
    }
    // The page was never added to a frame, so the test releases its own reference.
    page->forget();
}

TEST(UIDescription, AControllerViewReplacesTheStandardOneAndStillGetsAttributes)
{
    auto desc = loadFixture();
    RecordingController controller;
    controller.replaceLabels = true;
    auto* page = desc->createView("PageA", &controller);
    ASSERT_NE(page, nullptr);
    auto* label = dynamic_cast<CTextLabel*>(page->asViewContainer()->getView(4));
    ASSERT_NE(label, nullptr);
    // The layout's attributes are applied on top of what the controller built.
    EXPECT_EQ(label->getText(), "L");
    // This size is the one from the layout, not the 1x1 size the controller gave the label.
    EXPECT_EQ(label->getViewSize(), CRect(150, 10, 170, 26));
    page->forget();
}

TEST(UIDescription, RefusesTemplatesThatPlaceThemselves)
{
    auto desc = loadFixture();
    // The Loop template places itself; the builder returns an empty container instead of
    // recursing.
    CView* loop = desc->createView("Loop", nullptr);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->asViewContainer()->getNbViews(), 0u);
    loop->forget();
    EXPECT_EQ(desc->createView("No such template", nullptr), nullptr);
}

TEST(UIDescription, LongTemplateChainsStopAtTheNestingLimit)
{
    // Each template places the next: no cycle, but far deeper than any stack should go.
    std::string xml = "<vstgui-ui-description version=\"1\">";
    // 60000 templates, each placing the next one level down; the last one names T60000, which does
    // not exist.
    const int kTemplates = 60000;
    for (int i = 0; i < kTemplates; ++i)
        xml += "<template name=\"T" + std::to_string(i) +
               "\" class=\"CViewContainer\" size=\"10, 10\"><view template=\"T" + std::to_string(i + 1) +
               "\" origin=\"0, 0\" size=\"10, 10\"/></template>";
    xml += "</vstgui-ui-description>";
    auto desc = owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(desc->parse());
    CView* top = desc->createView("T0", nullptr);
    ASSERT_NE(top, nullptr);
    int depth = 0;
    // Walks the first child down until a view is not a container or a container is empty. A depth
    // between 10 and 1000 shows the builder stops at a limit in that range instead of exhausting
    // the stack.
    for (CViewContainer* c = top->asViewContainer(); c && c->getNbViews() > 0;
         c = c->getView(0)->asViewContainer())
        ++depth;
    EXPECT_GT(depth, 10);
    EXPECT_LT(depth, 1000);
    top->forget();
}

TEST(UIDescription, SwitchContainerFollowsItsControlAndBuildsPagesOnDemand)
{
    auto desc = loadFixture();
    RecordingController controller;
    // The frame exists before the editor view is built; the switch builds its pages only once it
    // is attached.
    OffscreenFrame frame(200, 120);
    CView* editor = desc->createView("Editor", &controller);
    ASSERT_NE(editor, nullptr);
    auto* container = editor->asViewContainer();
    auto* switcher = dynamic_cast<UIViewSwitchContainer*>(container->getView(0));
    auto* segment = dynamic_cast<CSegmentButton*>(container->getView(1));
    ASSERT_NE(switcher, nullptr);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(switcher->getAnimationTime(), 120u);
    EXPECT_EQ(switcher->getNbViews(), 0u) << "pages are built when the switch joins a frame";
    segment->setValue(1.f); // as a binding would before the editor is shown
    frame->addView(editor);
    // At attach, the switch reads the segment's value of 1 and selects page 1.
    EXPECT_EQ(switcher->getCurrentViewIndex(), 1);
    // Only the current page is a child of the switch.
    ASSERT_EQ(switcher->getNbViews(), 1u);
    EXPECT_EQ(switcher->getView(0)->asViewContainer()->getBackgroundColor(), kBlueCColor);

    // A click on segment "A" switches back: the old page is destroyed, the new one built.
    frame.click(50, 110);
    // The click at (50, 110) lands on segment A. That selects page 0 and sends the controller
    // exactly one change: tag 29, value 0.
    EXPECT_EQ(switcher->getCurrentViewIndex(), 0);
    EXPECT_EQ(switcher->getView(0)->asViewContainer()->getBackgroundColor(), kRedCColor);
    ASSERT_EQ(controller.changes.size(), 1u);
    EXPECT_EQ(controller.changes[0].tag, 29);
    EXPECT_FLOAT_EQ(controller.changes[0].value, 0.f);

    // A programmatic value (host automation) is followed at the next idle.
    segment->setValueNormalized(1.f);
    // The switch notices a value set without a click only at the frame's idle.
    frame->idle();
    EXPECT_EQ(switcher->getCurrentViewIndex(), 1);
}

TEST(UIDescription, SwitchPagesThatHoldTheirOwnSwitchStopNesting)
{
    // The page holds a switch whose only page is the page itself: each attach builds another.
    const std::string xml = "<vstgui-ui-description version=\"1\">"
                            "<control-tags><control-tag name=\"sw\" tag=\"3\"/></control-tags>"
                            "<template name=\"Page\" class=\"CViewContainer\" size=\"100, 100\">"
                            "<view class=\"UIViewSwitchContainer\" origin=\"0, 0\" size=\"100, 100\" "
                            "template-names=\"Page\" template-switch-control=\"sw\"/>"
                            "<view class=\"COnOffButton\" origin=\"0, 0\" size=\"5, 5\" control-tag=\"sw\"/>"
                            "</template></vstgui-ui-description>";
    auto desc = owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(desc->parse());
    OffscreenFrame frame(100, 100);
    CView* page = desc->createView("Page", nullptr);
    ASSERT_NE(page, nullptr);
    frame->addView(page);
    // Counts nesting levels the same way as the long-chain test: through each first child that is
    // a non-empty container.
    auto depth = [page]
    {
        int n = 0;
        for (CViewContainer* c = page->asViewContainer(); c && c->getNbViews() > 0;
             c = c->getView(0)->asViewContainer())
            ++n;
        return n;
    };
    // Attaching builds more than two levels but fewer than 1000, so the self-nesting stops at a
    // limit.
    const int built = depth();
    EXPECT_GT(built, 2);
    EXPECT_LT(built, 1000);
    // The frame's idle follows every switch control again: no further level appears.
    frame->idle();
    frame->idle();
    EXPECT_EQ(depth(), built);
    // The deepest page still draws.
    EXPECT_TRUE(Offscreen::redraw(frame.get()));
}

TEST(UIAttributes, TypedReadersRefuseTextsThatAreNotTheirType)
{
    UIAttributes a;
    a.setAttribute("point", "3, 4");
    // Whitespace around the numbers and around the comma is allowed, and fractions are kept: "  7
    // ,8.5 " gives (7, 8.5).
    a.setAttribute("spaced", "  7 ,8.5 ");
    a.setAttribute("one", "5");
    a.setAttribute("three", "1, 2, 3");
    a.setAttribute("nan", "nan, 1");
    a.setAttribute("inf", "inf");
    a.setAttribute("word", "abc");
    a.setAttribute("yes", "true");
    a.setAttribute("Yes", "True");
    CPoint p(-1, -1);
    EXPECT_TRUE(a.getPointAttribute("point", p));
    EXPECT_EQ(p, CPoint(3, 4));
    EXPECT_TRUE(a.getPointAttribute("spaced", p));
    EXPECT_EQ(p, CPoint(7, 8.5));
    // One number, three numbers, nan, a word and a missing key are all rejected, and the output
    // point stays (-1, -1).
    for (const char* bad : {"one", "three", "nan", "word", "missing"})
    {
        CPoint q(-1, -1);
        EXPECT_FALSE(a.getPointAttribute(bad, q)) << bad;
        EXPECT_EQ(q, CPoint(-1, -1)) << bad;
    }
    double d = -1;
    // inf is refused as a double, while a plain integer text reads as one.
    EXPECT_FALSE(a.getDoubleAttribute("inf", d));
    EXPECT_FALSE(a.getDoubleAttribute("word", d));
    EXPECT_TRUE(a.getDoubleAttribute("one", d));
    EXPECT_EQ(d, 5);
    bool b = false;
    EXPECT_TRUE(a.getBooleanAttribute("yes", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(a.getBooleanAttribute("Yes", b)) << "booleans are exactly true or false";
    UIAttributes::StringArray list;
    // Items are split on commas and trimmed, so " Options " becomes "Options".
    a.setAttribute("names", "Main,MainR, Options ,About");
    EXPECT_TRUE(a.getStringArrayAttribute("names", list));
    EXPECT_EQ(list, (UIAttributes::StringArray{"Main", "MainR", "Options", "About"}));
}

TEST(UIDescription, OddAttributeValuesLeaveViewsUsable)
{
    const std::string xml = R"(<vstgui-ui-description version="1">
        <template name="T" class="CViewContainer" size="50, 50">
          <view class="CAnimKnob" origin="nan, 3" size="-20, 1e9" height-of-one-image="0" sub-pixmaps="-4"
                angle-range="inf" font="~ NoFont" bitmap="Missing" control-tag="unknown"/>
          <view class="CTextLabel" origin="1, 1" size="10, 10" font-color="#zz" value-precision="99999"/>
          <view class="NoSuchClass" origin="1, 1" size="10, 10"/>
        </template></vstgui-ui-description>)";
    auto desc = owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(desc->parse());
    CView* view = desc->createView("T", nullptr);
    ASSERT_NE(view, nullptr);
    auto* container = view->asViewContainer();
    ASSERT_EQ(container->getNbViews(), 2u) << "an unknown class builds nothing";
    auto* knob = dynamic_cast<CAnimKnob*>(container->getView(0));
    ASSERT_NE(knob, nullptr);
    // A nan origin leaves the origin at (0, 0), and a negative width becomes 0.
    EXPECT_EQ(knob->getViewSize().getTopLeft(), CPoint(0, 0)) << "an origin that is not a number is ignored";
    EXPECT_EQ(knob->getViewSize().getWidth(), 0) << "negative sizes become empty";
    // An unknown control-tag name gives tag -1.
    EXPECT_EQ(knob->getTag(), -1);
    EXPECT_EQ(knob->getNumSubPixmaps(), 0);
    OffscreenFrame frame(50, 50);
    frame->addView(view);
    // Setting a value, redrawing, clicking and a nan resize must all complete on these odd views.
    // The nan width is ignored, so the frame stays 50x50.
    knob->setValue(0.7f);
    EXPECT_TRUE(Offscreen::redraw(frame.get()));
    frame.click(1, 1);
    frame->setSize(std::nan(""), 10);
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 50, 50));
}

// Descriptions of the same bytes share what was read and decoded while one of them lives; each keeps
// its own records, and the shared part goes with the last of them.
TEST(UIDescription, SameBytesShareTheDecodedLayoutUntilTheLastDescriptionGoes)
{
    const std::string xml = readFile(fixturePath("small.uidesc"));
    auto first = owned(new UIDescription(xml.data(), xml.size()));
    auto second = owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(first->parse());
    ASSERT_TRUE(second->parse());
    // Holding a SharedPointer keeps this bitmap alive until the end of the test, whatever happens
    // to the descriptions.
    SharedPointer<CBitmap> strip = first->getBitmap("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(second->getBitmap("Strip"), strip) << "decoded once for both";
    EXPECT_EQ(second->getBitmap("Broken"), nullptr);

    // A record one description adds or changes stays its own.
    first->getCustomAttributes("Settings", true)->setAttribute("KnobAction", "0");
    first->getCustomAttributes("Added", true);
    int32_t knobAction = 0;
    ASSERT_NE(second->getCustomAttributes("Settings"), nullptr);
    EXPECT_TRUE(second->getCustomAttributes("Settings")->getIntegerAttribute("KnobAction", knobAction));
    EXPECT_EQ(knobAction, 2);
    EXPECT_EQ(second->getCustomAttributes("Added"), nullptr);

    // Other bytes (one more space) are another layout.
    const std::string other = xml + " ";
    // Appending one space to the bytes makes them a different layout, with its own decoded bitmap.
    auto third = owned(new UIDescription(other.data(), other.size()));
    ASSERT_TRUE(third->parse());
    EXPECT_NE(third->getBitmap("Strip"), strip);

    // With every description of the bytes gone, the next one reads and decodes them afresh (the old
    // bitmap is still held here, so the new one cannot reuse its address).
    first = nullptr;
    second = nullptr;
    auto fresh = owned(new UIDescription(xml.data(), xml.size()));
    ASSERT_TRUE(fresh->parse());
    ASSERT_NE(fresh->getBitmap("Strip"), nullptr);
    EXPECT_NE(fresh->getBitmap("Strip"), strip);
}
