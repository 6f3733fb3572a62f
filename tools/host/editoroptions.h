#pragma once
// The editor command's options and the page/size it asks of the plug-in, alike on every platform.

#include "commands.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <ostream>
#include <string>

struct EditorOptions
{
    std::string bundle, screenshot;
    int page = -1;
    int scale = -1;
    double contentScale = 0.0; // the display scale told to the view; 0: none
    double seconds = -1.0;
    bool offscreen = false;
    // Size the window before attaching, from getSize alone (the SDK's editor host's order).
    bool sizedFirst = false;
};

// Long enough for a page build, a resize and the page fade to settle.
constexpr int kEditorSettleMs = 800;

// Reads BUNDLE and the options; --offscreen and --sized-first are accepted only by the X11 form, which
// can draw offscreen and makes its window from the size told before attach.
// Prints the problem or the usage to err and returns false on bad input.
bool parseEditorOptions(const Arguments& args, bool acceptsOffscreen, EditorOptions& parsed,
                        std::ostream& err);

// Before the editor opens: the size applies when the editor builds its "Options" page, so the editor
// opens there first when a size is asked for, otherwise on the requested page.
void applyOpeningView(Steinberg::Vst::IEditController* controller, const EditorOptions& options);

// Once the view is attached: tells it the display scale (--content-scale) as a host on a scaled
// display does. False with the reason in err when the view does not take it.
bool applyContentScale(Steinberg::IPlugView* view, const EditorOptions& options, std::ostream& err);

// After the editor has settled: goes to the requested page if the size had to open it elsewhere.
// Returns whether it changed the page (then the editor needs to settle again).
bool showRequestedPageAfterScale(Steinberg::Vst::IEditController* controller, const EditorOptions& options);
