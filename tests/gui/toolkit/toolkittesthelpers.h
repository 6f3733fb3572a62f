/*
 * Gives the toolkit tests fixture and artifact paths, listeners that record what controls report,
 * an editor whose knob mode a test can set, and a tolerant colour comparison. OffscreenFrame owns
 * a CFrame opened on the offscreen platform. It feeds the frame synthetic mouse, key and wheel
 * input through the frame's platform entry points, the way a windowing backend would. It reads
 * single pixels back, and it closes the frame when it goes out of scope.
 */
#pragma once
// Shared helpers for the toolkit tests: an offscreen frame, recording listeners and input.
#include "vstgui/lib/platform/offscreen.h"
#include "vstgui/vstgui.h"
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace ToolkitTest
{

using namespace VSTGUI;

// Reads the whole file in binary through rdbuf. If the file cannot be opened, nothing is streamed
// and the result is an empty string; nothing is thrown.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string fixturePath(const std::string& name)
{
    // TOOLKIT_FIXTURE_DIR must be defined by the build as a string literal;
    // fixturePath("small.uidesc") gives that directory followed by "/small.uidesc".
    return std::string(TOOLKIT_FIXTURE_DIR) + "/" + name;
}

inline std::string artifactPath(const std::string& name)
{
    return std::string(TOOLKIT_ARTIFACT_DIR) + "/" + name;
}

// One valueChanged report: the control's tag and its value at the moment of the call.
struct Change
{
    int32_t tag;
    float value;
};

// Records what a control reports to its listener.
class RecordingListener : public IControlListener
{
  public:
    // The value is copied at notification time, so later changes to the control do not alter
    // entries already recorded.
    void valueChanged(CControl* c) override { changes.push_back({c->getTag(), c->getValue()}); }
    // Begin and end edits are counted separately so a test can check that they balance.
    void controlBeginEdit(CControl*) override { ++begins; }
    void controlEndEdit(CControl*) override { ++ends; }
    std::vector<Change> changes;
    int begins{0};
    int ends{0};
};

class TestEditor : public VSTGUIEditorInterface
{
  public:
    // The frame asks its editor for the knob mode; this editor starts in circular mode, and a test
    // may change knobMode.
    int32_t getKnobMode() const override { return knobMode; }
    int32_t knobMode{kCircularMode};
};

// An offscreen frame of the given size that the test owns.
class OffscreenFrame
{
  public:
    // A failed open is only a non-fatal expectation, so the wrapper is still built and later
    // checks fail on their own.
    OffscreenFrame(CCoord w, CCoord h) : frame(new CFrame(CRect(0, 0, w, h), &editor))
    {
        EXPECT_TRUE(frame->open(nullptr, PlatformType::kOffscreen));
    }
    // The frame is closed, not forgotten, when the wrapper leaves scope.
    ~OffscreenFrame() { frame->close(); }
    // Copying is deleted so that exactly one wrapper closes a given frame.
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    CFrame* operator->() const { return frame; }
    CFrame* get() const { return frame; }

    // Coordinates go straight to the frame's platform handler, and the button mask defaults to the
    // left button; move and up below work the same way.
    CMouseEventResult down(CCoord x, CCoord y, uint32_t buttons = kLButton)
    {
        CPoint p(x, y);
        return frame->platformOnMouseDown(p, CButtonState(buttons));
    }
    CMouseEventResult move(CCoord x, CCoord y, uint32_t buttons = kLButton)
    {
        CPoint p(x, y);
        return frame->platformOnMouseMoved(p, CButtonState(buttons));
    }
    CMouseEventResult up(CCoord x, CCoord y, uint32_t buttons = kLButton)
    {
        CPoint p(x, y);
        return frame->platformOnMouseUp(p, CButtonState(buttons));
    }
    // A click is a down followed by an up at the same point, with no move in between.
    void click(CCoord x, CCoord y, uint32_t buttons = kLButton)
    {
        down(x, y, buttons);
        up(x, y, buttons);
    }
    // A virt of 0 together with a character describes a plain character key. Only the key-down is
    // sent.
    bool key(unsigned char virt, int32_t character = 0, unsigned char modifier = 0)
    {
        VstKeyCode code;
        code.virt = virt;
        code.character = character;
        code.modifier = modifier;
        return frame->platformOnKeyDown(code);
    }
    // Sends each byte of the string as its own key-down with virt 0; no key-up events are sent.
    void type(const std::string& ascii)
    {
        for (char c : ascii)
            key(0, c);
    }
    bool wheel(CCoord x, CCoord y, float distance, uint32_t buttons = 0)
    {
        // The wheel always scrolls on the vertical axis; buttons default to 0, meaning no button
        // or modifier is held.
        return frame->platformOnMouseWheel(CPoint(x, y), kMouseWheelAxisY, distance, CButtonState(buttons));
    }
    CColor pixel(int32_t x, int32_t y)
    {
        CColor c;
        // On a failed read, the expectation reports the coordinates and the default-constructed
        // colour is returned.
        EXPECT_TRUE(Offscreen::getPixel(frame, x, y, c)) << "pixel " << x << "," << y;
        return c;
    }

    TestEditor editor;

  private:
    CFrame* frame;
};

// Each channel must lie within the tolerance, inclusive; with the default of 2, an expected red of
// 200 accepts 198 through 202.
inline ::testing::AssertionResult colorNear(const CColor& actual, const CColor& expected, int tolerance = 2)
{
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.red, expected.red) && near(actual.green, expected.green) &&
        near(actual.blue, expected.blue) && near(actual.alpha, expected.alpha))
        return ::testing::AssertionSuccess();
    // Channels are printed as int so that byte-sized values show as numbers, not characters.
    return ::testing::AssertionFailure()
           << "got (" << int(actual.red) << "," << int(actual.green) << "," << int(actual.blue) << ","
           << int(actual.alpha) << ") expected (" << int(expected.red) << "," << int(expected.green) << ","
           << int(expected.blue) << "," << int(expected.alpha) << ")";
}

} // namespace ToolkitTest
