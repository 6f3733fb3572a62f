#pragma once
// The host's side of a plug-in view (Steinberg::IPlugFrame): the view asks it for a new size,
// it resizes the host window and answers with the view's onSize. On Linux it also hands out
// the host's run loop: queried for Steinberg::Linux::IRunLoop it gives the loop of its window.

#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace VSTGUI::X11
{
class HostRunLoop;
}

class HostPlugFrame final : public Steinberg::IPlugFrame
{
  public:
    // Resizes the host's window to width x height (pixels).
    using ResizeWindow = std::function<void(int width, int height)>;

    // runLoop may be null: a host without a run loop (the view then gets none from the query).
    HostPlugFrame(VSTGUI::X11::HostRunLoop* runLoop, ResizeWindow resizeWindow);

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // Owned by the host, which keeps it longer than the view it serves.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    int resizeCount() const { return resizes; }
    const Steinberg::ViewRect& lastSize() const { return size; }

  private:
    VSTGUI::X11::HostRunLoop* runLoop;
    ResizeWindow resizeWindow;
    Steinberg::ViewRect size{};
    int resizes = 0;
    bool inResize = false;
};
