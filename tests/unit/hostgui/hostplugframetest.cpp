// The host's plug-in frame: the run loop it offers, and resize requests answered with onSize.
#include "hostplugframe.h"
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Steinberg;

namespace
{

// A view that records onSize and may ask for another size from inside it.
class RecordingView : public IPlugView
{
  public:
    // These view methods return fixed results; only setFrame and onSize keep state.
    tresult PLUGIN_API isPlatformTypeSupported(FIDString) override { return kResultTrue; }
    tresult PLUGIN_API attached(void*, FIDString) override { return kResultOk; }
    tresult PLUGIN_API removed() override { return kResultOk; }
    tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
    tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API getSize(ViewRect*) override { return kResultOk; }
    // Records each size it is given. When askAgain is set, it calls resizeView from inside the
    // callback and keeps the frame's answer, so a test can see whether the frame recursed.
    tresult PLUGIN_API onSize(ViewRect* r) override
    {
        sizes.emplace_back(r->getWidth(), r->getHeight());
        if (frame && askAgain)
            nestedAnswer = frame->resizeView(this, r);
        return kResultOk;
    }
    tresult PLUGIN_API onFocus(TBool) override { return kResultFalse; }
    tresult PLUGIN_API setFrame(IPlugFrame* f) override
    {
        frame = f;
        return kResultOk;
    }
    tresult PLUGIN_API canResize() override { return kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultFalse; }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counting does nothing and returns 1, because the view lives on the test's stack.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<std::pair<int32, int32>> sizes;
    IPlugFrame* frame = nullptr;
    bool askAgain = false;
    tresult nestedAnswer = kResultOk;
};

} // namespace

TEST(HostPlugFrame, OffersItsRunLoopOnlyWhenItHasOne)
{
    VSTGUI::X11::HostRunLoop loop;
    // One frame has a run loop and one has none. The second constructor argument is the
    // window-resize callback, left null here.
    HostPlugFrame withLoop(&loop, nullptr), withoutLoop(nullptr, nullptr);
    void* obj = nullptr;
    // IRunLoop is handed out only when a run loop was given; otherwise obj is set to null and
    // kNoInterface returned. The frame answers for IPlugFrame but not for IPlugView.
    EXPECT_EQ(withLoop.queryInterface(Linux::IRunLoop_iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<Linux::IRunLoop*>(&loop));
    EXPECT_EQ(withoutLoop.queryInterface(Linux::IRunLoop_iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(withLoop.queryInterface(IPlugFrame_iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPlugFrame*>(&withLoop));
    EXPECT_EQ(withLoop.queryInterface(IPlugView_iid, &obj), kNoInterface);
}

TEST(HostPlugFrame, ResizesTheWindowThenTellsTheView)
{
    std::vector<std::pair<int, int>> windowSizes;
    // The callback records each window size the frame asks for.
    HostPlugFrame frame(nullptr, [&](int w, int h) { windowSizes.emplace_back(w, h); });
    RecordingView view;
    view.setFrame(&frame);

    ViewRect wanted(0, 0, 926, 875);
    // An accepted request reaches both the window callback and the view's onSize with 926 by 875,
    // and resizeCount becomes 1.
    EXPECT_EQ(frame.resizeView(&view, &wanted), kResultOk);
    EXPECT_EQ(windowSizes, (std::vector<std::pair<int, int>>{{926, 875}}));
    EXPECT_EQ(view.sizes, (std::vector<std::pair<int32, int32>>{{926, 875}}));
    EXPECT_EQ(frame.resizeCount(), 1);

    const struct
    {
        const char* what;
        ViewRect rect;
    } refused[] = {{"empty", ViewRect(0, 0, 0, 0)},
                   {"inside out", ViewRect(10, 10, 0, 0)},
                   {"beyond any screen", ViewRect(0, 0, 100000, 100)}};
    // Empty, inverted and oversized rectangles are refused with kInvalidArgument. So are a null
    // view or a null rectangle. None of them reaches the window, as the size check after them
    // confirms.
    for (const auto& r : refused)
    {
        ViewRect rect = r.rect;
        EXPECT_EQ(frame.resizeView(&view, &rect), kInvalidArgument) << r.what;
    }
    EXPECT_EQ(frame.resizeView(nullptr, &wanted), kInvalidArgument);
    EXPECT_EQ(frame.resizeView(&view, nullptr), kInvalidArgument);
    EXPECT_EQ(windowSizes.size(), 1u) << "nothing refused reached the window";

    // A view asking again from inside onSize does not recurse.
    view.askAgain = true;
    ViewRect other(0, 0, 741, 700);
    EXPECT_EQ(frame.resizeView(&view, &other), kResultOk);
    // The nested call from inside onSize gets kResultFalse. Only the outer request reached the
    // window, taking its count from one to two.
    EXPECT_EQ(view.nestedAnswer, kResultFalse);
    EXPECT_EQ(windowSizes.size(), 2u);
}
