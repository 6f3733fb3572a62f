#pragma once
// The platform-independent steps of embedding a plug-in's editor view: creating and checking the
// view, the size to open the host window with, and the size a view tells after it is attached.

#include "hostplugframe.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>

namespace EditorViewSetup
{

// The controller's editor view if it accepts windows of platformType; null with the reason in error.
Steinberg::IPtr<Steinberg::IPlugView> create(Steinberg::Vst::IEditController* controller,
                                             Steinberg::FIDString platformType, std::string& error);

// The view's own size, or a fallback while a view that is not attached yet does not know one.
Steinberg::ViewRect openingSize(Steinberg::IPlugView* view);

// Attaches the view to the host's window; when the view refuses, takes back the frame it was given
// (frameSet) and returns false with the reason in error.
bool attach(Steinberg::IPlugView* view, void* parent, Steinberg::FIDString platformType, bool frameSet,
            std::string& error);

// Takes an attached view out of the host's window: removed, then the frame taken back (frameSet).
void detach(Steinberg::IPlugView* view, bool frameSet);

// A view that did not ask for a size (it has no frame to ask) still tells it when asked; the host
// resizes its window and, as after any resize of its own, tells the view with onSize.
void adoptAttachedSize(Steinberg::IPlugView* view, const HostPlugFrame& frame,
                       const HostPlugFrame::ResizeWindow& resizeWindow);

} // namespace EditorViewSetup
