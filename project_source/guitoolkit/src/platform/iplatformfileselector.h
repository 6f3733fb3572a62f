#pragma once
// Internal: the platform's way to ask the user for files.
#include "vstgui/lib/cfileselector.h"
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

struct FileSelectorRequest
{
    CNewFileSelector::Style style;
    std::string title;
    std::string defaultSaveName;
    std::string initialPath;
    bool multiple;
    // The window the dialog belongs to (the frame's platform window), or null.
    void* owner;
};

// Command lines (argv) of the dialog programs to try, in order of preference.
std::vector<std::vector<std::string>> platformFileSelectorCommands(const FileSelectorRequest& request);
// Runs the first available one; false when none is installed or the user cancelled.
bool platformRunFileSelector(const FileSelectorRequest& request, std::vector<std::string>& result);

// A dialog that runs on its own while the caller's event loop goes on.
class PlatformFileSelectorRun
{
  public:
    // Ends a dialog that is still open; its answer is dropped.
    virtual ~PlatformFileSelectorRun() = default;
    // [main thread] Never blocks: true once the dialog has ended, with the chosen files in result
    // (none when the user cancelled).
    virtual bool finished(std::vector<std::string>& result) = 0;
};

// Starts the first available dialog without waiting for it; nullptr where the platform runs its
// dialogs modally only, or when none can be started.
std::unique_ptr<PlatformFileSelectorRun> platformStartFileSelector(const FileSelectorRequest& request);

} // namespace VSTGUI
