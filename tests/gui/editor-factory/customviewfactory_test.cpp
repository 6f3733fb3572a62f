// The custom view factory on a layout that names every custom view: which class each name gives,
// with which tags, trigger modes, switch steps, axis tags and meter settings; which views are
// announced to the plug-in side; and which attribute sets fall back to the layout's own class.
#include "factoryfixture.h"

#include "canimknobex.h"
#include "chorizontalsliderex.h"
#include "ckickbuttonex.h"
#include "customknobview.h"
#include "customoptionmenu.h"
#include "customtextlabel.h"
#include "customviewfactory.h"
#include "cverticalsliderex.h"
#include "cvumeterex.h"
#include "cxypadex.h"
#include "textbuttonex.h"
#include "viewattributereader.h"
#include "waveview.h"

#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/uidescription/uidescription.h"

#include <cmath>
#include <functional>

namespace
{
using namespace VSTGUI;
using FactoryTest::FixtureEditor;

// One row per view of the fixture layout: the view is found by the top-left corner it has in the
// template, then checked for its control tag and by a check specific to its class.
struct ViewCase
{
    // Used only to label failure messages, so the row stays identifiable when several rows share a
    // class.
    const char* name;
    // viewAt matches this exactly against the top-left of a view that is not a container, so two
    // rows must never share an origin.
    CPoint origin;
    // The expected control tag; -1 also tells the test to skip the listener check for this row.
    int32_t tag;
    // Gets the view and the row's name and adds class-specific expectations; a check that only
    // calls as<T> just pins the class.
    std::function<void(CView*, const char*)> check;
};

// Records a non-fatal failure when the cast fails and still returns null, so callers wrap further
// checks in an if and the loop goes on to the next row.
template <class T> T* as(CView* view, const char* name)
{
    auto* t = dynamic_cast<T*>(view);
    EXPECT_NE(t, nullptr) << name << " has the wrong class";
    return t;
}

// The returned check captures the expected trigger mode by value, so each table row keeps its own
// mode.
auto kickButton(int32_t mode)
{
    return [mode](CView* v, const char* name)
    {
        if (auto* b = as<CKickButtonEx>(v, name))
        {
            EXPECT_EQ(b->getTriggerMode(), mode) << name;
        }
    };
}

// A text button must also carry its title from the layout and use the kick style, whatever its
// trigger mode.
auto textButton(int32_t mode, const char* title)
{
    return [mode, title](CView* v, const char* name)
    {
        if (auto* b = as<TextButtonEx>(v, name))
        {
            EXPECT_EQ(b->getTriggerMode(), mode) << name;
            EXPECT_EQ(b->getTitle(), title) << name;
            EXPECT_EQ(b->getStyle(), CTextButton::kKickStyle) << name;
        }
    };
}

// Expected detector coefficient for a time constant in milliseconds; for 10 ms this is
// exp(-1002.3934 / 200), about 0.00666, and for 500 ms exp(-0.1002), about 0.905.
float coefficient(float ms)
{
    return std::exp(-1002.3934f / (20.f * ms));
}

// For analogue meters, frames is the expected frame count; for LED meters it is the LED count, and
// frameHeight and zeroFrame are not read.
auto meter(bool analog, bool inverted, double frameHeight, double zeroFrame, double frames, float attackMs,
           float releaseMs)
{
    return [=](CView* v, const char* name)
    {
        // Returns early instead of nesting, since every following expectation needs the meter.
        auto* m = as<CVuMeterEx>(v, name);
        if (!m)
            return;
        EXPECT_EQ(m->isAnalogStyle(), analog) << name;
        EXPECT_EQ(m->isInverted(), inverted) << name;
        EXPECT_EQ(m->getStyle(), CVuMeter::kVertical) << name;
        EXPECT_NE(m->getOnBitmap(), nullptr) << name;
        EXPECT_NE(m->getOffBitmap(), nullptr) << name;
        if (analog)
        {
            EXPECT_EQ(m->getFrameHeight(), frameHeight) << name;
            EXPECT_EQ(m->getZeroFrame(), zeroFrame) << name;
            EXPECT_EQ(m->getFrameCount(), frames) << name;
        }
        else
            EXPECT_EQ(m->getNbLed(), frames) << name;
        // The detector runs at the editor's 20 ticks a second with analogue time constants.
        EXPECT_NEAR(m->getDetector().attackCoefficient(), coefficient(attackMs), 1e-6f) << name;
        EXPECT_NEAR(m->getDetector().releaseCoefficient(), coefficient(releaseMs), 1e-6f) << name;
    };
}

// A standard class of the layout, and none of the factory's classes.
template <class Standard, class Custom> auto standard()
{
    // Passes only when the layout's own class built the view: it is a Standard, is not the
    // factory's Custom class, and is no ICustomView, so nothing was announced for it.
    return [](CView* v, const char* name)
    {
        EXPECT_NE(dynamic_cast<Standard*>(v), nullptr) << name;
        EXPECT_EQ(dynamic_cast<Custom*>(v), nullptr) << name << " must not come from the factory";
        EXPECT_EQ(dynamic_cast<ICustomView*>(v), nullptr) << name;
    };
}

const std::vector<ViewCase>& viewCases()
{
    // Built once and kept for the process. The meter rows' attack and release times (10/500 and
    // 20/300) are the values of the fixture parameters Level (tag 2) and Peak (tag 3). The
    // registered needle image is 80 × 65 pixels tall, which matches the first analogue meter's 80
    // frames of height 65.
    static const std::vector<ViewCase> cases = {
        {"CustomWaveView", {0, 0}, -1, [](CView* v, const char* n) { as<WaveView>(v, n); }},
        {"CustomSpectrumView", {100, 0}, 2, [](CView* v, const char* n) { as<WaveView>(v, n); }},
        {"My_Ostra_DynamicMenu_1",
         {200, 0},
         -1,
         [](CView* v, const char* n)
         {
             if (auto* m = as<CustomOptionMenu>(v, n))
             {
                 // The second message explains why an empty menu is expected here: the plug-in
                 // side fills it later.
                 EXPECT_EQ(m->getNbItemsPerColumn(), 8);
                 EXPECT_EQ(m->getNbEntries(), 0) << "empty until the plug-in side fills it";
             }
         }},
        {"Ostra_DynamicLabel_A", {300, 0}, -1, [](CView* v, const char* n) { as<CustomTextLabel>(v, n); }},
        {"CustomKnobView",
         {0, 50},
         0,
         [](CView* v, const char* n)
         {
             if (auto* k = as<CustomKnobView>(v, n))
             {
                 // The registered knobstrip image is 40 × 400, so 10 images of height 40 fill it
                 // exactly.
                 EXPECT_EQ(k->getNumSubPixmaps(), 10);
                 EXPECT_EQ(k->getHeightOfOneImage(), 40);
                 EXPECT_NE(k->getBackground(), nullptr);
             }
         }},
        {"TrackPad_X5_Y6",
         {50, 50},
         131073,
         [](CView* v, const char* n)
         {
             if (auto* p = as<CXYPadEx>(v, n))
             {
                 // The axis tags come from the digits in the view's name: X5 gives 5 and Y6 gives
                 // 6.
                 EXPECT_EQ(p->getXTag(), 5);
                 EXPECT_EQ(p->getYTag(), 6);
             }
         }},
        {"CustomKickButton", {200, 50}, 0, kickButton(kTriggerOnRelease)},
        {"CustomKickButtonU", {230, 50}, 0, kickButton(kTriggerOnRelease)},
        {"CustomKickButtonD", {260, 50}, 0, kickButton(kTriggerOnPress)},
        {"CustomKickButtonDU", {290, 50}, 0, kickButton(kTriggerOnPressAndRelease)},
        {"CustomTextButton", {200, 100}, 0, textButton(kTriggerOnRelease, "Go")},
        {"CustomTextButtonU", {270, 100}, 131076, textButton(kTriggerOnRelease, "Preset")},
        {"CustomTextButtonD", {340, 100}, 0, textButton(kTriggerOnPress, "Down")},
        {"CustomTextButtonDU", {410, 100}, 0, textButton(kTriggerOnPressAndRelease, "Both")},
        {"KnobSwitchView",
         {0, 200},
         1,
         [](CView* v, const char* n)
         {
             if (auto* k = as<CAnimKnobEx>(v, n))
             {
                 // The switch knob is bound to Mode, tag 1, whose entry list "A,B,C,D" has four
                 // entries: four sub-pixmaps and steps 0 to 3.
                 EXPECT_TRUE(k->getSwitchMode());
                 EXPECT_EQ(k->getSwitchSteps(), 3.f) << "a four-entry list steps 0..3";
                 EXPECT_EQ(k->getNumSubPixmaps(), 4);
             }
         }},
        {"UniversalAPIKnob",
         {50, 200},
         0,
         [](CView* v, const char* n)
         {
             if (auto* k = as<CAnimKnobEx>(v, n))
             {
                 EXPECT_FALSE(k->getSwitchMode());
                 EXPECT_NE(k->getBackground(), nullptr) << "found in the layout's bitmap table";
             }
         }},
        {"UniversalAPISlider vertical",
         {100, 200},
         0,
         [](CView* v, const char* n)
         {
             if (auto* s = as<CVerticalSliderEx>(v, n))
             {
                 // Only the kBottom bit is tested, so other style bits may also be set.
                 EXPECT_NE(s->getStyle() & CSlider::kBottom, 0);
                 EXPECT_NE(s->getHandle(), nullptr);
                 EXPECT_NE(s->getBackground(), nullptr);
             }
         }},
        {"UniversalAPISlider Vertical",
         {130, 200},
         0,
         [](CView* v, const char* n)
         {
             if (auto* s = as<CHorizontalSliderEx>(v, n))
             {
                 EXPECT_NE(s->getStyle() & CSlider::kLeft, 0);
             }
         }},
        {"AnalogMeterView_H65_Z52", {300, 200}, 2, meter(true, false, 65, 52, 80, 10, 500)},
        {"InvertedAnalogMeterView_H120_Z40", {350, 200}, 3, meter(true, true, 120, 40, 30, 20, 300)},
        {"MeterView", {400, 200}, 2, meter(false, false, 0, 0, 10, 10, 500)},
        {"InvertedMeterView", {430, 200}, 3, meter(false, true, 0, 0, 10, 20, 300)},
        {"UnitsEdit", {0, 400}, 0, standard<CTextEdit, CustomTextLabel>()},
        {"UnitsLabel", {70, 400}, -1, standard<CTextLabel, CustomTextLabel>()},
        {"CustomKickButtonX", {140, 400}, 0, standard<CKickButton, CKickButtonEx>()},
        {"TrackPad_Y4_X3", {170, 400}, -1, standard<CXYPad, CXYPadEx>()},
        {"KnobSwitchView without a parameter", {230, 400}, 77, standard<CAnimKnob, CAnimKnobEx>()},
    };
    return cases;
}

TEST_F(FixtureEditor, EveryCustomViewNameGivesItsClass)
{
    for (const ViewCase& c : viewCases())
    {
        // An assertion inside the loop ends the whole test at the first view that is missing, so
        // later rows are not checked.
        CView* view = viewAt(c.origin.x, c.origin.y);
        ASSERT_NE(view, nullptr) << c.name << " was not built";
        c.check(view, c.name);
        // Views that are not controls skip the tag and listener checks, so their row's tag is
        // never compared.
        if (auto* control = dynamic_cast<CControl*>(view))
        {
            EXPECT_EQ(control->getTag(), c.tag) << c.name;
            // Only rows bound to a tag must report to the editor itself; for tag -1 rows the
            // listener is not checked.
            if (c.tag != -1)
            {
                EXPECT_EQ(control->getListener(), gui.get()) << c.name;
            }
        }
    }
}

TEST_F(FixtureEditor, AnnouncesTheAddressableViewsByName)
{
    // The names come in the order the views were attached, and only these five views are
    // announced; the meters, buttons and the layout's own classes are not in the list.
    EXPECT_EQ(connector.names,
              (std::vector<std::string>{"CustomWaveView", "CustomSpectrumView", "My_Ostra_DynamicMenu_1",
                                        "Ostra_DynamicLabel_A", "CustomKnobView"}));
    ASSERT_EQ(connector.attached.size(), 5u);
    // Index 2 is the dynamic menu at (200, 0); the cast gives the ICustomView pointer the
    // connector stored, which may differ from the CView address.
    EXPECT_EQ(connector.attached[2], dynamic_cast<ICustomView*>(viewAt(200, 0)));
}

TEST_F(FixtureEditor, MetersAreRefreshedByTheTick)
{
    // The keys are parameter ids; 2 and 3 are the tags of the LED meters at (400, 200) and (430,
    // 200), so after 60 timer runs each meter must show its parameter's value.
    connector.values[2] = 1.0;
    connector.values[3] = 0.5;
    EditorTest::runTimers(60);
    EXPECT_EQ(dynamic_cast<CControl*>(viewAt(400, 200))->getValue(), 1.f);
    EXPECT_EQ(dynamic_cast<CControl*>(viewAt(430, 200))->getValue(), 0.5f);
}

TEST_F(FixtureEditor, RemovingAnAddressableViewDetachesIt)
{
    // The ICustomView pointer is taken before removal, because removeView may release the view and
    // the detach record is compared against it.
    CView* menu = viewAt(200, 0);
    ASSERT_NE(menu, nullptr);
    auto* custom = dynamic_cast<ICustomView*>(menu);
    menu->getParentView()->asViewContainer()->removeView(menu);
    ASSERT_EQ(connector.detached.size(), 1u);
    EXPECT_EQ(connector.detached[0], custom);
}

// Direct calls with one attribute set each, against the fixture's tags and parameters.
class FactoryCall : public FixtureEditor
{
  protected:
    // The view the factory makes for these attributes (the test owns it), or null.
    SharedPointer<CView> make(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // The false adopts the new object without adding a reference, so the attributes are freed
        // when this function returns.
        SharedPointer<UIAttributes> attributes(new UIAttributes, false);
        for (const auto& [name, value] : values)
            attributes->setAttribute(name, value);
        // The factory's view is adopted the same way, so the returned pointer holds the only
        // reference the test takes and null stays null.
        return SharedPointer<CView>(createCustomView(*gui, *attributes, gui->getDescription()), false);
    }
};

// Each set must make the factory return null instead of a half-built view; a non-null result would
// be freed by the temporary SharedPointer.
TEST_F(FactoryCall, MissingOrUnusableAttributesGiveNoView)
{
    struct Case
    {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> values;
    };
    const Case cases[] = {
        {"no name", {{"origin", "0, 0"}, {"size", "10, 10"}}},
        {"empty name", {{"custom-view-name", ""}, {"origin", "0, 0"}, {"size", "10, 10"}}},
        {"unknown name", {{"custom-view-name", "Mystery"}, {"origin", "0, 0"}, {"size", "10, 10"}}},
        {"menu without size", {{"custom-view-name", "Ostra_DynamicMenu"}, {"origin", "0, 0"}}},
        {"menu size without comma",
         {{"custom-view-name", "Ostra_DynamicMenu"}, {"origin", "0, 0"}, {"size", "10"}}},
        {"knob view without a parameter",
         {{"custom-view-name", "CustomKnobView"},
          {"origin", "0, 0"},
          {"size", "40, 40"},
          {"control-tag", "Unbound"},
          {"bitmap", "knobstrip"},
          {"height-of-one-image", "40"},
          {"sub-pixmaps", "10"}}},
        {"knob view without sub-pixmaps",
         {{"custom-view-name", "CustomKnobView"},
          {"origin", "0, 0"},
          {"size", "40, 40"},
          {"control-tag", "Volume"},
          {"bitmap", "knobstrip"},
          {"height-of-one-image", "40"}}},
        {"pad without _Y", {{"custom-view-name", "TrackPad_X3"}, {"origin", "0, 0"}, {"size", "50, 50"}}},
        {"pad without origin", {{"custom-view-name", "TrackPad_X3_Y4"}, {"size", "50, 50"}}},
        {"kick button without bitmap",
         {{"custom-view-name", "CustomKickButton"},
          {"origin", "0, 0"},
          {"size", "20, 20"},
          {"control-tag", "Volume"}}},
        {"text button without title",
         {{"custom-view-name", "CustomTextButtonD"},
          {"origin", "0, 0"},
          {"size", "20, 20"},
          {"control-tag", "Volume"}}},
        {"slider without orientation",
         {{"custom-view-name", "UniversalAPISlider"},
          {"origin", "0, 0"},
          {"size", "20, 100"},
          {"control-tag", "Volume"},
          {"bitmap", "sliderback"},
          {"handle-bitmap", "handle"}}},
        {"slider without a parameter",
         {{"custom-view-name", "UniversalAPISlider"},
          {"origin", "0, 0"},
          {"size", "20, 100"},
          {"control-tag", "Unbound"},
          {"bitmap", "sliderback"},
          {"handle-bitmap", "handle"},
          {"orientation", "vertical"}}},
        {"meter without off-bitmap",
         {{"custom-view-name", "MeterView"},
          {"origin", "0, 0"},
          {"size", "20, 100"},
          {"control-tag", "Level"},
          {"bitmap", "meteron"},
          {"num-led", "10"}}},
        {"meter of an unknown tag",
         {{"custom-view-name", "AnalogMeterView"},
          {"origin", "0, 0"},
          {"size", "20, 100"},
          {"control-tag", "NoSuchTag"},
          {"bitmap", "meteron"},
          {"off-bitmap", "meteroff"},
          {"num-led", "10"}}},
    };
    // Each call goes through the fixture's editor and description, so tag names such as Volume,
    // Level or Unbound resolve against the fixture.
    for (const Case& c : cases)
        EXPECT_EQ(make(c.values).get(), nullptr) << c.what;
}

TEST_F(FactoryCall, DynamicViewsNeedNoControlTagAndKeepTheirFullName)
{
    auto view =
        make({{"custom-view-name", "My_Ostra_DynamicMenu_1"}, {"origin", "5, 6"}, {"size", "70, 20"}});
    auto* menu = dynamic_cast<CustomOptionMenu*>(view.get());
    ASSERT_NE(menu, nullptr);
    // The size is added to the origin: (5, 6) with 70 × 20 gives the rectangle 5, 6, 75, 26.
    EXPECT_EQ(menu->getViewSize(), CRect(5, 6, 75, 26));
    EXPECT_EQ(menu->getTag(), -1);
    EXPECT_EQ(menu->getListener(), gui.get());
    // The connector is given the whole name from the attributes, not a shortened form.
    EXPECT_EQ(connector.names.back(), "My_Ostra_DynamicMenu_1");
}

TEST_F(FactoryCall, PadTagsReadTheDigitsThatFollow)
{
    struct Case
    {
        const char* name;
        int32_t x, y;
    };
    // Only the digits right after X and after Y count: "Y130abc" gives 130, missing digits give 0,
    // and a prefix before TrackPad is allowed.
    for (const Case& c : {Case{"TrackPad_X3_Y4", 3, 4}, Case{"TrackPad_X12_Y130abc", 12, 130},
                          Case{"TrackPad_Xa_Y", 0, 0}, Case{"My_TrackPad_X0_Y1", 0, 1}})
    {
        auto view = make({{"custom-view-name", c.name}, {"origin", "0, 0"}, {"size", "50, 50"}});
        auto* pad = dynamic_cast<CXYPadEx*>(view.get());
        ASSERT_NE(pad, nullptr) << c.name;
        EXPECT_EQ(pad->getXTag(), c.x) << c.name;
        EXPECT_EQ(pad->getYTag(), c.y) << c.name;
    }
}

TEST_F(FactoryCall, AnalogMeterNumbersDefaultToZero)
{
    // With no _H or _Z suffix in the name, frame height and zero frame stay 0, and the frame count
    // comes from num-led, here 12.
    auto view = make({{"custom-view-name", "AnalogMeterView"},
                      {"origin", "0, 0"},
                      {"size", "20, 100"},
                      {"control-tag", "Level"},
                      {"bitmap", "needle"},
                      {"off-bitmap", "meteroff"},
                      {"num-led", "12"}});
    auto* meter = dynamic_cast<CVuMeterEx*>(view.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getFrameHeight(), 0);
    EXPECT_EQ(meter->getZeroFrame(), 0);
    EXPECT_EQ(meter->getFrameCount(), 12);
}

TEST(ViewAttributeText, PointsAndNumbers)
{
    struct PointCase
    {
        const char* text;
        bool parses;
        CPoint point;
    };
    // Fractions are cut toward zero (12.7 gives 12), spaces around the numbers and a leading + or
    // - are accepted, text without a comma fails, non-numeric parts read as 0, and a value beyond
    // the 32-bit range is clamped to 2147483647.
    for (const PointCase& c :
         {PointCase{"12.7, 30", true, {12, 30}}, PointCase{" 5 ,  6", true, {5, 6}},
          PointCase{"5", false, {}}, PointCase{"a, b", true, {0, 0}}, PointCase{"-3,+4", true, {-3, 4}},
          PointCase{"99999999999, 1", true, {2147483647, 1}}})
    {
        // Starting from (-1, -1) shows whether a successful parse really wrote both coordinates.
        CPoint p(-1, -1);
        EXPECT_EQ(ViewAttributeText::parsePoint(c.text, p), c.parses) << c.text;
        if (c.parses)
        {
            EXPECT_EQ(p, c.point) << c.text;
        }
    }
    // Leading whitespace is skipped and the digits before any other text are read; text with no
    // leading digits gives 0.
    EXPECT_EQ(ViewAttributeText::leadingInteger(" 42px"), 42);
    EXPECT_EQ(ViewAttributeText::leadingInteger("px"), 0);
    EXPECT_EQ(ViewAttributeText::leadingNumber("65.5_Z"), 65.5);
    EXPECT_EQ(ViewAttributeText::leadingNumber(""), 0.0);
    // Words that a plain floating-point parser could read as infinity or NaN must give 0 here, the
    // same as an empty string.
    EXPECT_EQ(ViewAttributeText::leadingNumber("inf"), 0.0);
    EXPECT_EQ(ViewAttributeText::leadingNumber("nan"), 0.0);
}

} // namespace
