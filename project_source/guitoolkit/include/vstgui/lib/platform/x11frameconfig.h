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

namespace VSTGUI::X11
{

// Where an X11 frame finds its host's event loop: a run loop given directly, or else the one
// the host's plug-in frame offers (queried for Steinberg::Linux::IRunLoop). The run loop
// belongs to this one frame: its X connection and its timers are registered there and
// unregistered when it closes; other frames use their own. With neither (or no config at
// all) the frame still opens and draws, but no timer fires and no input arrives; it says so
// once on stderr.
struct FrameConfig : IPlatformFrameConfig
{
    Steinberg::IPlugFrame* plugFrame{nullptr};
    Steinberg::Linux::IRunLoop* runLoop{nullptr};
};

} // namespace VSTGUI::X11
