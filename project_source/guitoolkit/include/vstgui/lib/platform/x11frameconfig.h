#pragma once
#include "../platformtype.h"

namespace Steinberg
{
class IPlugFrame;
namespace Linux
{
class IRunLoop;
}
} // namespace Steinberg

namespace VSTGUI
{
namespace X11
{

// Where an X11 frame finds the host's event loop: a run loop given directly, or the one the
// host's plug-in frame offers (queried for Steinberg::Linux::IRunLoop).
struct FrameConfig : IPlatformFrameConfig
{
    Steinberg::IPlugFrame* plugFrame{nullptr};
    Steinberg::Linux::IRunLoop* runLoop{nullptr};
};

// [main thread] the plug-in frame to use when CFrame::open gets no FrameConfig (the editor
// sets it when the host hands its frame to the view). nullptr clears it.
void setDefaultPlugFrame(Steinberg::IPlugFrame* plugFrame);

} // namespace X11
} // namespace VSTGUI
