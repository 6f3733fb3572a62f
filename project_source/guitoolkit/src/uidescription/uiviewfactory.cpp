/*
 * Builds standard views from a "class" attribute and configures them from layout attributes. A
 * table keyed by class name holds, for each class, a constructor, an apply function and the name
 * of its base class. createView constructs the view at a fixed default rect and hands it to
 * applyAttributes. applyAttributes follows the base names up to the root and runs the apply
 * functions root first, so a derived class's settings land after its bases', and sets the control
 * tag last. Every apply function casts the view to its own type and returns on a failed cast.
 * Reader leaves a setting untouched when its attribute is absent or does not parse, so only
 * attributes that are present change a view's defaults.
 */
#include "uiviewfactory.h"
#include "vstgui/lib/controls/ckickbutton.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/conoffbutton.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/controls/cslider.h"
#include "vstgui/lib/controls/ctextbutton.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/controls/cvumeter.h"
#include "vstgui/lib/controls/cxypad.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"
#include <cmath>

namespace VSTGUI
{
namespace
{

// Used only to turn the knob's degree angles into radians.
constexpr double kPI = 3.14159265358979323846;
// Every view the factory constructs starts at this rect until applyView reads "origin" and "size".
const CRect kDefaultRect(0, 0, 100, 20);

// Small readers that leave the target alone when the attribute is absent or malformed.
struct Reader
{
    // The attributes being read.
    const UIAttributes& a;
    // Resolves color, bitmap, font, gradient and tag names; it may be null, in which case those
    // lookups yield nothing.
    const IUIDescription* d;

    // An empty value still counts as present and is copied, so a present but empty "title" sets
    // empty text.
    bool text(const char* name, std::string& out) const
    {
        const std::string* v = a.getAttributeValue(name);
        if (v)
            out = *v;
        return v != nullptr;
    }
    bool boolean(const char* name, bool& out) const { return a.getBooleanAttribute(name, out); }
    bool number(const char* name, double& out) const { return a.getDoubleAttribute(name, out); }
    bool integer(const char* name, int32_t& out) const { return a.getIntegerAttribute(name, out); }
    bool point(const char* name, CPoint& out) const { return a.getPointAttribute(name, out); }
    // False when the attribute is absent, there is no description, or the description's getColor
    // reports failure.
    bool color(const char* name, CColor& out) const
    {
        const std::string* v = a.getAttributeValue(name);
        return v && d && d->getColor(v->c_str(), out);
    }
    // An empty name gives nullptr without asking the description. Callers that test hasAttribute
    // first pass that nullptr on, so `bitmap=""` clears a bitmap while a missing attribute keeps
    // it.
    CBitmap* bitmap(const char* name) const
    {
        const std::string* v = a.getAttributeValue(name);
        return v && d && !v->empty() ? d->getBitmap(v->c_str()) : nullptr;
    }
    // Unlike bitmap, an empty font name is still passed to the description.
    CFontDesc* font(const char* name) const
    {
        const std::string* v = a.getAttributeValue(name);
        return v && d ? d->getFont(v->c_str()) : nullptr;
    }
    CGradient* gradient(const char* name) const
    {
        const std::string* v = a.getAttributeValue(name);
        return v && d ? d->getGradient(v->c_str()) : nullptr;
    }
    // Only these three exact lowercase words are accepted; "Left" or "centre" returns false and
    // leaves out untouched.
    bool alignment(const char* name, CHoriTxtAlign& out) const
    {
        const std::string* v = a.getAttributeValue(name);
        if (!v)
            return false;
        if (*v == "left")
            out = kLeftText;
        else if (*v == "center")
            out = kCenterText;
        else if (*v == "right")
            out = kRightText;
        else
            return false;
        return true;
    }
    // The value is parsed as a double and then cast, so an integer target truncates toward zero:
    // "3.7" for value-precision becomes 3.
    template <class T, class Setter> void withNumber(const char* name, Setter set) const
    {
        double v;
        if (number(name, v))
            set(static_cast<T>(v));
    }
    template <class Setter> void withColor(const char* name, Setter set) const
    {
        CColor c;
        if (color(name, c))
            set(c);
    }
    template <class Setter> void withBool(const char* name, Setter set) const
    {
        bool b;
        if (boolean(name, b))
            set(b);
    }
    // Sets or clears one style bit from a boolean attribute.
    void styleBit(const char* name, int32_t bit, int32_t& style) const
    {
        // An absent or unparsable attribute leaves style as it was. With style 0b0101 and bit
        // 0b0100, "false" gives 0b0001 and "true" keeps 0b0101.
        bool b;
        if (boolean(name, b))
            style = b ? (style | bit) : (style & ~bit);
    }
};

// Applied to every view, since CView is the root of every class chain.
void applyView(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    Reader r{a, d};
    CPoint origin, size;
    // Origin and size are merged into one rect taken from the view's current size, so either can
    // be given alone. With the default 0,0,100,20 and only origin 10,5, moveTo keeps the size and
    // the result is 10,5,110,25.
    const bool hasOrigin = r.point("origin", origin), hasSize = r.point("size", size);
    if (hasOrigin || hasSize)
    {
        CRect rect = view->getViewSize();
        if (hasOrigin)
            rect.moveTo(origin);
        if (hasSize)
        {
            // Negative sizes become zero width or height.
            rect.setWidth(std::max(0., size.x));
            rect.setHeight(std::max(0., size.y));
        }
        view->setViewSize(rect, false);
        // The mouseable area is reset to the same rect, so clicks follow the new bounds.
        view->setMouseableArea(rect);
    }
    r.withBool("transparent", [&](bool b) { view->setTransparency(b); });
    r.withBool("mouse-enabled", [&](bool b) { view->setMouseEnabled(b); });
    r.withBool("visible", [&](bool b) { view->setVisible(b); });
    r.withBool("wants-focus", [&](bool b) { view->setWantsFocus(b); });
    // Opacity is clamped to 0..1: 1.5 becomes 1 and -0.2 becomes 0.
    r.withNumber<float>("opacity", [&](float v) { view->setAlphaValue(std::max(0.f, std::min(1.f, v))); });
    // Checked by presence, so an empty or unresolved name clears the background, while a missing
    // attribute keeps it.
    if (a.hasAttribute("bitmap"))
        view->setBackground(r.bitmap("bitmap"));
    CPoint offset;
    if (r.point("background-offset", offset))
        view->setBackgroundOffset(offset);
    std::string tooltip;
    if (r.text("tooltip", tooltip))
        view->setTooltipText(tooltip.c_str());
}

// A draw-style string other than the three accepted ones is ignored.
void applyContainer(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* c = dynamic_cast<CViewContainer*>(view);
    if (!c)
        return;
    Reader r{a, d};
    r.withColor("background-color", [&](const CColor& col) { c->setBackgroundColor(col); });
    std::string style;
    if (r.text("background-color-draw-style", style))
    {
        if (style == "stroked")
            c->setBackgroundColorDrawStyle(kDrawStroked);
        else if (style == "filled")
            c->setBackgroundColorDrawStyle(kDrawFilled);
        else if (style == "filled and stroked")
            c->setBackgroundColorDrawStyle(kDrawFilledAndStroked);
    }
}

// Template names and the switch control only reach a UIDescriptionViewSwitchController; any other
// controller leaves them unset.
void applySwitchContainer(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* c = dynamic_cast<UIViewSwitchContainer*>(view);
    if (!c)
        return;
    Reader r{a, d};
    auto* controller = dynamic_cast<UIDescriptionViewSwitchController*>(c->getController());
    std::string text;
    if (controller && r.text("template-names", text))
        controller->setTemplateNames(text.c_str());
    // The control's name is turned into a tag through the description; without a description
    // nothing is set.
    if (controller && r.text("template-switch-control", text) && d)
        controller->setSwitchControlTag(d->getTagForName(text.c_str()));
    // Negative times become 0, and fractions are truncated: 250.9 gives 250, counted in the same
    // units the fade timer steps by.
    r.withNumber<double>("animation-time",
                         [&](double v) { c->setAnimationTime(static_cast<uint32_t>(std::max(0., v))); });
    // An unknown animation style leaves the current one in place.
    if (r.text("animation-style", text))
    {
        if (text == "fade")
            c->setAnimationStyle(UIViewSwitchContainer::kFadeInOut);
        else if (text == "move")
            c->setAnimationStyle(UIViewSwitchContainer::kMoveInOut);
        else if (text == "push")
            c->setAnimationStyle(UIViewSwitchContainer::kPushInOut);
    }
}

// Registered as the apply function for the CControl entry, which has no constructor, so it runs
// only through the chain of a control subclass. Each bound is set on its own; nothing orders min
// against max.
void applyControl(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* c = dynamic_cast<CControl*>(view);
    if (!c)
        return;
    Reader r{a, d};
    r.withNumber<float>("min-value", [&](float v) { c->setMin(v); });
    r.withNumber<float>("max-value", [&](float v) { c->setMax(v); });
    r.withNumber<float>("default-value", [&](float v) { c->setDefaultValue(v); });
    r.withNumber<float>("wheel-inc-value", [&](float v) { c->setWheelInc(v); });
}

// The listener is looked up and set even when the name has no tag; the tag changes only when
// getTagForName does not return -1.
void applyControlTag(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* c = dynamic_cast<CControl*>(view);
    const std::string* name = a.getAttributeValue("control-tag");
    if (!c || !name || name->empty() || !d)
        return;
    c->setListener(d->getControlListener(name->c_str()));
    const int32_t tag = d->getTagForName(name->c_str());
    if (tag != -1)
        c->setTag(tag);
}

// Shared by labels, text edits, option menus and XY pads through their base chains.
void applyParamDisplay(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* p = dynamic_cast<CParamDisplay*>(view);
    if (!p)
        return;
    Reader r{a, d};
    if (CFontDesc* f = r.font("font"))
        p->setFont(f);
    r.withColor("font-color", [&](const CColor& c) { p->setFontColor(c); });
    r.withColor("back-color", [&](const CColor& c) { p->setBackColor(c); });
    r.withColor("frame-color", [&](const CColor& c) { p->setFrameColor(c); });
    r.withColor("shadow-color", [&](const CColor& c) { p->setShadowColor(c); });
    r.withNumber<double>("frame-width", [&](double v) { p->setFrameWidth(v); });
    r.withNumber<double>("round-rect-radius", [&](double v) { p->setRoundRectRadius(v); });
    // Precision is clamped to 0..16 before narrowing to a byte: 20 gives 16, -3 gives 0.
    r.withNumber<int32_t>("value-precision", [&](int32_t v)
                          { p->setPrecision(static_cast<uint8_t>(std::max(0, std::min(v, 16)))); });
    r.withBool("font-antialias", [&](bool b) { p->setAntialias(b); });
    CPoint inset;
    if (r.point("text-inset", inset))
        p->setTextInset(inset);
    // A single number is the fallback when text-inset is not a point, giving equal x and y: "4"
    // becomes (4, 4).
    double insetNumber;
    if (!a.getPointAttribute("text-inset", inset) && r.number("text-inset", insetNumber))
        p->setTextInset(CPoint(insetNumber, insetNumber));
    CHoriTxtAlign align;
    if (r.alignment("text-alignment", align))
        p->setHoriAlign(align);
    // Style bits are collected locally and written once; unmentioned bits keep the view's current
    // values.
    int32_t style = p->getStyle();
    r.styleBit("style-3D-in", k3DIn, style);
    r.styleBit("style-3D-out", k3DOut, style);
    r.styleBit("style-no-frame", kNoFrame, style);
    r.styleBit("style-no-text", kNoTextStyle, style);
    r.styleBit("style-no-draw", kNoDrawStyle, style);
    r.styleBit("style-shadow-text", kShadowText, style);
    r.styleBit("style-round-rect", kRoundRectStyle, style);
    p->setStyle(style);
}

void applyTextLabel(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* l = dynamic_cast<CTextLabel*>(view);
    std::string title;
    if (l && Reader{a, d}.text("title", title))
        l->setText(title.c_str());
}

void applyTextEdit(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* e = dynamic_cast<CTextEdit*>(view);
    if (!e)
        return;
    Reader r{a, d};
    r.withBool("immediate-text-change", [&](bool b) { e->setImmediateTextChange(b); });
    r.withBool("secure-style", [&](bool b) { e->setSecureStyle(b); });
    std::string text;
    if (r.text("placeholder-title", text))
        e->setPlaceholderString(text);
}

// Only the popup and check bits are touched; other menu style bits are kept.
void applyOptionMenu(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* m = dynamic_cast<COptionMenu*>(view);
    if (!m)
        return;
    Reader r{a, d};
    int32_t style = m->getStyle();
    r.styleBit("menu-popup-style", COptionMenu::kPopupStyle, style);
    r.styleBit("menu-check-style", COptionMenu::kCheckStyle, style);
    m->setStyle(style);
}

void applyKnob(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* k = dynamic_cast<CKnob*>(view);
    if (!k)
        return;
    // With angle-start 135, the knob receives about 2.356 radians.
    Reader r{a, d};
    // Angles are written in degrees.
    r.withNumber<double>("angle-start",
                         [&](double v) { k->setStartAngle(static_cast<float>(v / 180. * kPI)); });
    r.withNumber<double>("angle-range",
                         [&](double v) { k->setRangeAngle(static_cast<float>(v / 180. * kPI)); });
    r.withNumber<double>("value-inset", [&](double v) { k->setInsetValue(v); });
    r.withNumber<float>("zoom-factor", [&](float v) { k->setZoomFactor(v); });
    r.withColor("handle-color", [&](const CColor& c) { k->setColorHandle(c); });
    r.withColor("handle-shadow-color", [&](const CColor& c) { k->setColorShadowHandle(c); });
    r.withColor("corona-color", [&](const CColor& c) { k->setCoronaColor(c); });
    r.withNumber<double>("handle-line-width", [&](double v) { k->setHandleLineWidth(v); });
    r.withNumber<double>("corona-inset", [&](double v) { k->setCoronaInset(v); });
    // Presence check as for "bitmap": an empty name removes the handle bitmap.
    if (a.hasAttribute("handle-bitmap"))
        k->setHandleBitmap(r.bitmap("handle-bitmap"));
    int32_t style = k->getDrawStyle();
    r.styleBit("circle-drawing", CKnob::kHandleCircleDrawing, style);
    r.styleBit("corona-drawing", CKnob::kCoronaDrawing, style);
    r.styleBit("corona-from-center", CKnob::kCoronaFromCenter, style);
    r.styleBit("corona-inverted", CKnob::kCoronaInverted, style);
    r.styleBit("corona-dash-dot", CKnob::kCoronaLineDashDot, style);
    r.styleBit("corona-outline", CKnob::kCoronaOutline, style);
    r.styleBit("skip-handle-drawing", CKnob::kSkipHandleDrawing, style);
    k->setDrawStyle(style);
}

// Serves CAnimKnob and CKickButton. CAnimKnob's chain also passes through CKnob, so knob
// attributes apply to it first.
void applyMultiBitmap(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* m = dynamic_cast<IMultiBitmapControl*>(view);
    if (!m)
        return;
    Reader r{a, d};
    // Negative image heights and pixmap counts are clamped to zero.
    r.withNumber<double>("height-of-one-image", [&](double v) { m->setHeightOfOneImage(std::max(0., v)); });
    r.withNumber<int32_t>("sub-pixmaps", [&](int32_t v) { m->setNumSubPixmaps(std::max(0, v)); });
    // inverse-bitmap applies only to animated knobs; kick buttons ignore it.
    if (auto* k = dynamic_cast<CAnimKnob*>(view))
        r.withBool("inverse-bitmap", [&](bool b) { k->setInverseBitmap(b); });
}

void applyTextButton(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* b = dynamic_cast<CTextButton*>(view);
    if (!b)
        return;
    Reader r{a, d};
    std::string text;
    if (r.text("title", text))
        b->setTitle(text.c_str());
    if (CFontDesc* f = r.font("font"))
        b->setFont(f);
    r.withColor("text-color", [&](const CColor& c) { b->setTextColor(c); });
    r.withColor("text-color-highlighted", [&](const CColor& c) { b->setTextColorHighlighted(c); });
    r.withColor("frame-color", [&](const CColor& c) { b->setFrameColor(c); });
    r.withColor("frame-color-highlighted", [&](const CColor& c) { b->setFrameColorHighlighted(c); });
    r.withNumber<double>("frame-width", [&](double v) { b->setFrameWidth(v); });
    r.withNumber<double>("round-radius", [&](double v) { b->setRoundRadius(v); });
    if (CGradient* g = r.gradient("gradient"))
        b->setGradient(g);
    if (CGradient* g = r.gradient("gradient-highlighted"))
        b->setGradientHighlighted(g);
    // true selects kick style and false selects on/off; absence keeps the constructor's style.
    r.withBool("kick-style",
               [&](bool k) { b->setStyle(k ? CTextButton::kKickStyle : CTextButton::kOnOffStyle); });
    CHoriTxtAlign align;
    if (r.alignment("text-alignment", align))
        b->setTextAlignment(align);
}

void applySegmentButton(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* s = dynamic_cast<CSegmentButton*>(view);
    if (!s)
        return;
    Reader r{a, d};
    std::string text;
    // Any style other than "vertical" selects horizontal, and any selection mode other than
    // "single-toggle" selects single.
    if (r.text("style", text))
        s->setStyle(text == "vertical" ? CSegmentButton::Style::kVertical
                                       : CSegmentButton::Style::kHorizontal);
    if (r.text("selection-mode", text))
        s->setSelectionMode(text == "single-toggle" ? CSegmentButton::SelectionMode::kSingleToggle
                                                    : CSegmentButton::SelectionMode::kSingle);
    UIAttributes::StringArray names;
    // A present list replaces all existing segments with new ones that carry only a name.
    if (a.getStringArrayAttribute("segment-names", names))
    {
        s->removeAllSegments();
        for (const auto& n : names)
        {
            CSegmentButton::Segment segment;
            segment.name = n;
            s->addSegment(segment);
        }
    }
    if (CFontDesc* f = r.font("font"))
        s->setFont(f);
    r.withColor("frame-color", [&](const CColor& c) { s->setFrameColor(c); });
    r.withColor("text-color", [&](const CColor& c) { s->setTextColor(c); });
    r.withColor("text-color-highlighted", [&](const CColor& c) { s->setTextColorHighlighted(c); });
    r.withNumber<double>("frame-width", [&](double v) { s->setFrameWidth(v); });
    r.withNumber<double>("round-radius", [&](double v) { s->setRoundRadius(v); });
    r.withNumber<double>("text-margin", [&](double v) { s->setTextMargin(v); });
    r.withNumber<double>("icon-text-margin", [&](double v) { s->setIconTextMargin(v); });
    if (CGradient* g = r.gradient("gradient"))
        s->setGradient(g);
    if (CGradient* g = r.gradient("gradient-highlighted"))
        s->setGradientHighlighted(g);
    CHoriTxtAlign align;
    if (r.alignment("text-alignment", align))
        s->setTextAlignment(align);
}

// Also reached by CHorizontalSlider and CVerticalSlider, whose own apply functions do nothing.
void applySlider(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* s = dynamic_cast<CSlider*>(view);
    if (!s)
        return;
    Reader r{a, d};
    if (a.hasAttribute("handle-bitmap"))
        s->setHandle(r.bitmap("handle-bitmap"));
    CPoint p;
    if (r.point("handle-offset", p))
        s->setOffsetHandle(p);
    std::string text;
    int32_t style = s->getStyle();
    // All six direction bits are cleared first so a previous direction cannot remain. "vertical"
    // gives vertical plus bottom; any other text gives horizontal plus left.
    if (r.text("orientation", text))
    {
        style &= ~(CSlider::kVertical | CSlider::kHorizontal | CSlider::kLeft | CSlider::kRight |
                   CSlider::kTop | CSlider::kBottom);
        style |= text == "vertical" ? (CSlider::kVertical | CSlider::kBottom)
                                    : (CSlider::kHorizontal | CSlider::kLeft);
    }
    bool reverse = false;
    // Reverse moves the start end by looking at the style as it stands now, so "vertical" with
    // reverse ends as vertical plus top. A false value changes nothing.
    if (r.boolean("reverse-orientation", reverse) && reverse)
    {
        if (style & CSlider::kVertical)
            style = (style & ~CSlider::kBottom) | CSlider::kTop;
        else
            style = (style & ~CSlider::kLeft) | CSlider::kRight;
    }
    s->setStyle(style);
    // Any mode text other than the two listed selects free-click mode.
    if (r.text("mode", text))
        s->setMode(text == "touch"            ? CSlider::kTouchMode
                   : text == "relative touch" ? CSlider::kRelativeTouchMode
                                              : CSlider::kFreeClickMode);
    // Zero or negative zoom factors fall back to 1.
    r.withNumber<float>("zoom-factor", [&](float v) { s->setZoomFactor(v > 0.f ? v : 1.f); });
    r.withColor("draw-back-color", [&](const CColor& c) { s->setDrawBackColor(c); });
    r.withColor("draw-value-color", [&](const CColor& c) { s->setDrawValueColor(c); });
}

void applyXYPad(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    if (auto* p = dynamic_cast<CXYPad*>(view))
        Reader{a, d}.withBool("stop-tracking-on-mouse-exit",
                              [&](bool b) { p->setStopTrackingOnMouseExit(b); });
}

void applyVuMeter(CView* view, const UIAttributes& a, const IUIDescription* d)
{
    auto* m = dynamic_cast<CVuMeter*>(view);
    if (!m)
        return;
    Reader r{a, d};
    if (a.hasAttribute("off-bitmap"))
        m->setOffBitmap(r.bitmap("off-bitmap"));
    // A negative LED count is clamped to 0; any orientation other than "horizontal" selects
    // vertical.
    r.withNumber<int32_t>("num-led", [&](int32_t v) { m->setNbLed(std::max(0, v)); });
    std::string text;
    if (r.text("orientation", text))
        m->setStyle(text == "horizontal" ? CVuMeter::kHorizontal : CVuMeter::kVertical);
    r.withNumber<float>("decrease-step-value", [&](float v) { m->setDecreaseStepValue(v); });
}

// For classes with no attributes of their own; their base classes still apply through the chain.
void applyNothing(CView*, const UIAttributes&, const IUIDescription*) {}

} // namespace

// Built once on first call as a function-local static and shared read-only afterwards.
const UIViewFactory& UIViewFactory::instance()
{
    static const UIViewFactory factory;
    return factory;
}

// Adding a name that already exists replaces its earlier entry.
void UIViewFactory::add(const std::string& name, const std::string& base, CreateFunc create, ApplyFunc apply)
{
    creators[name] = {base, std::move(create), std::move(apply)};
}

// Each entry's base names another entry, forming the chain applyAttributes walks. The walk ends at
// CView because its empty base is never registered. CControl has no constructor, so a layout
// cannot create it directly.
UIViewFactory::UIViewFactory()
{
    const CRect r = kDefaultRect;
    add(
        "CView", "", [r](const UIAttributes&, const IUIDescription*) { return new CView(r); }, applyView);
    add(
        "CViewContainer", "CView",
        [r](const UIAttributes&, const IUIDescription*) { return new CViewContainer(r); }, applyContainer);
    add(
        "UIViewSwitchContainer", "CViewContainer",
        [r](const UIAttributes&, const IUIDescription* d)
        {
            // The switch container gets its controller at construction, built from the description
            // and that description's current controller; the container owns and deletes it.
            auto* c = new UIViewSwitchContainer(r);
            c->setController(new UIDescriptionViewSwitchController(c, d, d ? d->getController() : nullptr));
            return c;
        },
        applySwitchContainer);
    add("CControl", "CView", nullptr, applyControl);
    add(
        "CParamDisplay", "CControl",
        [r](const UIAttributes&, const IUIDescription*) { return new CParamDisplay(r); }, applyParamDisplay);
    add(
        "CTextLabel", "CParamDisplay",
        [r](const UIAttributes&, const IUIDescription*) { return new CTextLabel(r); }, applyTextLabel);
    add(
        "CTextEdit", "CTextLabel",
        [r](const UIAttributes&, const IUIDescription*) { return new CTextEdit(r, nullptr, -1); },
        applyTextEdit);
    add(
        "COptionMenu", "CParamDisplay",
        [r](const UIAttributes&, const IUIDescription*) { return new COptionMenu(r, nullptr, -1); },
        applyOptionMenu);
    add(
        "CKnob", "CControl",
        [r](const UIAttributes&, const IUIDescription*)
        { return new CKnob(r, nullptr, -1, nullptr, nullptr); },
        applyKnob);
    add(
        "CAnimKnob", "CKnob",
        [r](const UIAttributes&, const IUIDescription*) { return new CAnimKnob(r, nullptr, -1, nullptr); },
        applyMultiBitmap);
    add(
        "COnOffButton", "CControl",
        [r](const UIAttributes&, const IUIDescription*) { return new COnOffButton(r); }, applyNothing);
    add(
        "CKickButton", "CControl",
        [r](const UIAttributes&, const IUIDescription*) { return new CKickButton(r, nullptr, -1, nullptr); },
        applyMultiBitmap);
    add(
        "CTextButton", "CControl",
        [r](const UIAttributes&, const IUIDescription*) { return new CTextButton(r); }, applyTextButton);
    add(
        "CSegmentButton", "CControl",
        [r](const UIAttributes&, const IUIDescription*) { return new CSegmentButton(r); },
        applySegmentButton);
    add(
        "CSlider", "CControl",
        [r](const UIAttributes&, const IUIDescription*)
        {
            // Defaults to horizontal with left start, the same bits an orientation other than
            // "vertical" would set.
            return new CSlider(r, nullptr, -1, 0, 0, nullptr, nullptr, CPoint(),
                               CSlider::kHorizontal | CSlider::kLeft);
        },
        applySlider);
    add(
        "CHorizontalSlider", "CSlider",
        [r](const UIAttributes&, const IUIDescription*)
        { return new CHorizontalSlider(r, nullptr, -1, 0, 0, nullptr, nullptr); },
        applyNothing);
    add(
        "CVerticalSlider", "CSlider",
        [r](const UIAttributes&, const IUIDescription*)
        { return new CVerticalSlider(r, nullptr, -1, 0, 0, nullptr, nullptr); },
        applyNothing);
    add(
        "CXYPad", "CParamDisplay", [r](const UIAttributes&, const IUIDescription*) { return new CXYPad(r); },
        applyXYPad);
    add(
        "CVuMeter", "CControl",
        [r](const UIAttributes&, const IUIDescription*) { return new CVuMeter(r, nullptr, nullptr, 100); },
        applyVuMeter);
}

// Returns nullptr when there is no "class" attribute, the class is unknown, or its entry has no
// constructor. Attributes are applied only to a view that was actually created.
CView* UIViewFactory::createView(const UIAttributes& attributes, const IUIDescription* description) const
{
    const std::string* className = attributes.getAttributeValue("class");
    if (!className)
        return nullptr;
    auto it = creators.find(*className);
    if (it == creators.end() || !it->second.create)
        return nullptr;
    CView* view = it->second.create(attributes, description);
    if (view)
        applyAttributes(view, *className, attributes, description);
    return view;
}

// For CTextEdit the chain collected is CTextEdit, CTextLabel, CParamDisplay, CControl, CView; it
// is applied in reverse, then the control tag is set.
void UIViewFactory::applyAttributes(CView* view, const std::string& className, const UIAttributes& attributes,
                                    const IUIDescription* description) const
{
    if (!view)
        return;
    std::vector<const Creator*> chain;
    for (auto it = creators.find(className); it != creators.end(); it = creators.find(it->second.base))
    {
        chain.push_back(&it->second);
        // Stops after 17 entries so base names that form a loop cannot walk forever.
        if (chain.size() > 16)
            break;
    }
    // The fallback names are all registered, so this recursion happens at most once.
    if (chain.empty())
    {
        // An unknown class still gets the attributes its view type understands.
        const char* fallback = dynamic_cast<CControl*>(view) ? "CControl"
                               : view->asViewContainer()     ? "CViewContainer"
                                                             : "CView";
        return applyAttributes(view, fallback, attributes, description);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->apply(view, attributes, description);
    // The listener and tag are set only after every other attribute.
    applyControlTag(view, attributes, description);
}

} // namespace VSTGUI
