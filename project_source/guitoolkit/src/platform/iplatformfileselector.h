#pragma once
// Internal: the platform's way to ask the user for files.
#include "vstgui/lib/cfileselector.h"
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
};

// Command lines (argv) of the dialog programs to try, in order of preference.
std::vector<std::vector<std::string>> platformFileSelectorCommands(const FileSelectorRequest& request);
// Runs the first available one; false when none is installed or the user cancelled.
bool platformRunFileSelector(const FileSelectorRequest& request, std::vector<std::string>& result);

} // namespace VSTGUI
