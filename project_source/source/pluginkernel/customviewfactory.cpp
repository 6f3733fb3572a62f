/*
 * Maps a layout's custom-view-name to a view. Names of views the plug-in side fills are tried
 * first when the layout gives origin and size, then the parameter-aware controls and meters in a
 * fixed order. Each builder checks the attributes it needs and returns nullptr when one is
 * missing, so the layout's standard class is built instead. Bitmaps read for a view are held by
 * BitmapRef until the view is constructed, and views the plug-in side addresses are attached to
 * the GUI's connector by name.
 */
#include "customviewfactory.h"

#include "canimknobex.h"
#include "chorizontalsliderex.h"
#include "ckickbuttonex.h"
#include "customknobview.h"
#include "customoptionmenu.h"
#include "customtextlabel.h"
#include "cverticalsliderex.h"
#include "cvumeterex.h"
#include "cxypadex.h"
#include "plugingui.h"
#include "textbuttonex.h"
#include "viewattributereader.h"
#include "waveview.h"

#include <string>

namespace VSTGUI
{
namespace
{
bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Holds the factory's own reference to a bitmap until the view has taken its own.
struct BitmapRef
{
    explicit BitmapRef(CBitmap* b) : bitmap(b) {}
    // Releases the reference when the builder's scope ends, after the view's constructor has run
    // with the bitmap.
    ~BitmapRef()
    {
        if (bitmap)
            bitmap->forget();
    }
    BitmapRef(const BitmapRef&) = delete;
    BitmapRef& operator=(const BitmapRef&) = delete;
    operator CBitmap*() const { return bitmap; }
    CBitmap* bitmap;
};

CView* announce(PluginGUI& gui, const std::string& name, CView* view, ICustomView* custom)
{
    // Without a connector the view is still returned; it is only not attached.
    if (IGUIPluginConnector* connector = gui.getConnector())
        connector->attachCustomView(name, custom);
    return view;
}

// Views the plug-in side fills by name; a control tag is optional.
CView* createDynamicView(PluginGUI& gui, const std::string& name, const ViewAttributeReader& read)
{
    CRect r;
    if (!read.rect(r))
        return nullptr;
    const int32_t tag = read.tag();
    IControlListener* listener = read.listener(&gui);
    // Wave and spectrum views match exact names, while the menu and label match anywhere in the
    // name, so their names may carry a prefix or suffix.
    if (name == "CustomWaveView" || name == "CustomSpectrumView")
    {
        auto* view = new WaveView(r, listener, tag);
        return announce(gui, name, view, view);
    }
    if (contains(name, "Ostra_DynamicMenu"))
    {
        auto* view = new CustomOptionMenu(r, listener, tag);
        return announce(gui, name, view, view);
    }
    if (contains(name, "Ostra_DynamicLabel"))
    {
        auto* view = new CustomTextLabel(r);
        return announce(gui, name, view, view);
    }
    return nullptr;
}

PluginParameter* snapshotFor(PluginGUI& gui, int32_t tag)
{
    // A negative tag, including the toolkit's -1, never asks the GUI for a snapshot.
    return tag < 0 ? nullptr : gui.snapshotParameter(static_cast<uint32_t>(tag));
}

int32_t triggerModeFor(const std::string& name, const std::string& stem)
{
    // Example: "CustomKickButtonD" leaves the suffix "D" and triggers on press. A suffix "U", or
    // none at all, triggers on release.
    const std::string suffix = name.substr(stem.size());
    if (suffix == "DU")
        return kTriggerOnPressAndRelease;
    if (suffix == "D")
        return kTriggerOnPress;
    return kTriggerOnRelease;
}

bool isOneOf(const std::string& name, const std::string& stem)
{
    // Only the bare stem and these three suffixes match, so triggerModeFor always sees one of
    // them.
    return name == stem || name == stem + "U" || name == stem + "D" || name == stem + "DU";
}

// The integer at `text[from]` as far as its digits go; 0 without digits.
int32_t digitsAt(const std::string& text, size_t from, size_t to)
{
    // A start past the end gives 0. An npos end makes the length run to the end of the text.
    if (from >= text.size())
        return 0;
    return ViewAttributeText::leadingInteger(text.substr(from, to - from));
}

// "TrackPad_X<h>_Y<v>": ends the search (none) when "_X" or "_Y" is missing; `keepSearching` is set
// when "_Y" comes first, so later rows may still match the name.
CView* createPad(const std::string& name, const ViewAttributeReader& read, bool& keepSearching)
{
    keepSearching = false;
    CRect r;
    if (!read.has({"size", "origin"}) || !read.rect(r))
        return nullptr;
    // Example: in "TrackPad_X12_Y34", "_X" is at 8 and "_Y" is at 12. The X tag is read from the
    // digits between them, 12, and the Y tag from the digits after "_Y", 34.
    const size_t x = name.find("_X"), y = name.find("_Y");
    if (x == std::string::npos || y == std::string::npos)
        return nullptr;
    if (x > y)
    {
        keepSearching = true;
        return nullptr;
    }
    auto* pad = new CXYPadEx(r);
    pad->setXTag(digitsAt(name, x + 2, y));
    pad->setYTag(digitsAt(name, y + 2, std::string::npos));
    return pad;
}

// The two numbers of "AnalogMeterView_H<frame height>_Z<rest frame>".
void analogNumbers(const std::string& name, double& frameHeight, double& zeroFrame)
{
    const size_t h = name.find("_H"), z = name.find("_Z");
    frameHeight = 0.0;
    zeroFrame = 0.0;
    // The bound h + 2 <= z keeps the substring length from going negative. Example:
    // "AnalogMeterView_H65_Z52" gives 65 and 52. A missing number stays 0, and setAnalogFrames
    // then replaces the meter's defaults with it.
    if (h != std::string::npos && (z == std::string::npos || h + 2 <= z))
        frameHeight = ViewAttributeText::leadingNumber(
            name.substr(h + 2, z == std::string::npos ? std::string::npos : z - (h + 2)));
    if (z != std::string::npos)
        zeroFrame = ViewAttributeText::leadingNumber(name.substr(z + 2));
}

CView* createMeter(PluginGUI& gui, const std::string& name, const ViewAttributeReader& read, bool analog)
{
    CRect r;
    if (!read.has({"size", "origin", "bitmap", "off-bitmap", "num-led", "control-tag"}) || !read.rect(r))
        return nullptr;
    // A meter needs a snapshot for its tag because its detector settings come from it.
    const PluginParameter* parameter = snapshotFor(gui, read.tag());
    if (!parameter)
        return nullptr;
    BitmapRef on(read.bitmap("bitmap")), off(read.bitmap("off-bitmap"));
    // Analogue meters match the inverted form anywhere in the name; bar meters match only the
    // exact name.
    const bool inverted = analog ? contains(name, "InvertedAnalogMeterView") : name == "InvertedMeterView";
    auto* meter = new CVuMeterEx(r, on, off, read.integer("num-led"), inverted, analog, CVuMeter::kVertical);
    if (analog)
    {
        double frameHeight = 0.0, zeroFrame = 0.0;
        analogNumbers(name, frameHeight, zeroFrame);
        // The frame count comes from the same num-led attribute that gives a bar meter its LED
        // count.
        meter->setAnalogFrames(frameHeight, zeroFrame, read.number("num-led"));
    }
    // The meter's envelope runs once per editor tick, 20 times a second.
    meter->setupDetector(20.f, static_cast<float>(parameter->attackMs),
                         static_cast<float>(parameter->releaseMs), true,
                         static_cast<int32_t>(parameter->detectMode), parameter->logScale);
    return meter;
}

// The views of the second stage, tried in order.
CView* createParameterView(PluginGUI& gui, const std::string& name, const ViewAttributeReader& read)
{
    CRect r;
    if (name == "CustomKnobView")
    {
        // Only a tag with a snapshot gets a knob; the snapshot itself is not kept here.
        if (!read.has({"size", "origin", "control-tag", "bitmap", "height-of-one-image", "sub-pixmaps"}) ||
            !read.rect(r) || !snapshotFor(gui, read.tag()))
            return nullptr;
        BitmapRef strip(read.bitmap("bitmap"));
        auto* knob =
            new CustomKnobView(r, read.listener(&gui), read.tag(), read.integer("sub-pixmaps"),
                               read.number("height-of-one-image"), strip, read.offset("background-offset"));
        return announce(gui, "CustomKnobView", knob, knob);
    }
    if (contains(name, "TrackPad_"))
    {
        bool keepSearching = false;
        CView* pad = createPad(name, read, keepSearching);
        // With keepSearching set, the names below are still tried; otherwise the pad or nullptr is
        // the final answer.
        if (!keepSearching)
            return pad;
    }
    if (isOneOf(name, "CustomKickButton"))
    {
        if (!read.has({"size", "origin", "bitmap", "control-tag"}) || !read.rect(r))
            return nullptr;
        BitmapRef image(read.bitmap("bitmap"));
        auto* button =
            new CKickButtonEx(r, read.listener(&gui), read.tag(), image, read.offset("background-offset"));
        button->setTriggerMode(triggerModeFor(name, "CustomKickButton"));
        return button;
    }
    if (isOneOf(name, "CustomTextButton"))
    {
        if (!read.has({"size", "origin", "control-tag", "title"}) || !read.rect(r))
            return nullptr;
        auto* button = new TextButtonEx(r, read.listener(&gui), read.tag(), read.text("title")->c_str(),
                                        CTextButton::kKickStyle);
        button->setTriggerMode(triggerModeFor(name, "CustomTextButton"));
        return button;
    }
    if (name == "KnobSwitchView" || name == "UniversalAPIKnob")
    {
        if (!read.has({"size", "origin", "bitmap", "control-tag", "height-of-one-image", "sub-pixmaps"}) ||
            !read.rect(r))
            return nullptr;
        const PluginParameter* parameter = snapshotFor(gui, read.tag());
        if (!parameter)
            return nullptr;
        const bool switchMode = name == "KnobSwitchView";
        BitmapRef strip(read.bitmap("bitmap"));
        auto* knob = new CAnimKnobEx(r, read.listener(&gui), read.tag(), read.integer("sub-pixmaps"),
                                     read.number("height-of-one-image"), strip,
                                     read.offset("background-offset"), switchMode);
        // A switch knob takes its step count from the parameter's upper range bound.
        if (switchMode)
            knob->setSwitchSteps(static_cast<float>(parameter->rangeHigh));
        return knob;
    }
    if (name == "UniversalAPISlider")
    {
        if (!read.has({"size", "origin", "bitmap", "handle-bitmap", "control-tag", "orientation"}) ||
            !read.rect(r) || !snapshotFor(gui, read.tag()))
            return nullptr;
        BitmapRef background(read.bitmap("bitmap")), handle(read.bitmap("handle-bitmap"));
        const CPoint handleOffset = read.offset("handle-offset");
        // Any orientation other than "vertical" gives a horizontal slider; both run over positions
        // 0 to 1.
        if (*read.text("orientation") == "vertical")
            return new CVerticalSliderEx(r, read.listener(&gui), read.tag(), 0, 1, handle, background,
                                         handleOffset, CSlider::kBottom);
        return new CHorizontalSliderEx(r, read.listener(&gui), read.tag(), 0, 1, handle, background,
                                       handleOffset, CSlider::kLeft);
    }
    // This check comes before the exact meter names, so "InvertedAnalogMeterView" builds an
    // analogue meter.
    if (contains(name, "AnalogMeterView"))
        return createMeter(gui, name, read, true);
    if (name == "InvertedMeterView" || name == "MeterView")
        return createMeter(gui, name, read, false);
    return nullptr;
}
} // namespace

CView* createCustomView(PluginGUI& gui, const UIAttributes& attributes, const IUIDescription* description)
{
    const std::string* name = attributes.getAttributeValue("custom-view-name");
    // A missing or empty name builds nothing here.
    if (!name || name->empty())
        return nullptr;
    const ViewAttributeReader read(attributes, description);
    // When a dynamic name lacks its rect or matches no dynamic view, the parameter views are still
    // tried.
    if (read.has({"origin", "size"}))
        if (CView* view = createDynamicView(gui, *name, read))
            return view;
    return createParameterView(gui, *name, read);
}
} // namespace VSTGUI
