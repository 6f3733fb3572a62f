/*
 * Asks the platform for file paths, either blocking in runModal or started with start and checked
 * with poll. Both clear earlier results, drop empty paths and keep the rest for getSelectedFile.
 * Each request carries the selector's settings and the frame's window as the dialog's owner.
 */
#include "vstgui/lib/cfileselector.h"
#include "../platform/iplatformfileselector.h"
#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return new CNewFileSelector(parent, style);
}

FileSelectorRequest CNewFileSelector::request() const
{
    // Owned by the frame's window, the dialog stays above it and the window takes no input meanwhile.
    void* owner = frame ? frame->getPlatformWindow() : nullptr;
    return {style, title, defaultSaveName, initialPath, allowMultiSelection, owner};
}

std::vector<std::vector<std::string>> CNewFileSelector::candidateCommands() const
{
    return platformFileSelectorCommands(request());
}

bool CNewFileSelector::runModal()
{
    result.clear();
    // Keeps the selector alive while the blocking call runs.
    SharedPointer<CNewFileSelector> keep(this);
    std::vector<std::string> files;
    if (!platformRunFileSelector(request(), files))
        return false;
    for (auto& f : files)
        if (!f.empty())
            result.push_back(f);
    // Returns false both when the platform call fails and when no non-empty path came back.
    return !result.empty();
}

CNewFileSelector::CNewFileSelector(CFrame* frame, Style style) : frame(frame), style(style) {}

CNewFileSelector::~CNewFileSelector() = default;

bool CNewFileSelector::start()
{
    result.clear();
    running = platformStartFileSelector(request());
    return running != nullptr;
}

bool CNewFileSelector::poll()
{
    if (!running)
        return false;
    std::vector<std::string> files;
    // False while no run was started or the run is still in progress; true once it has finished,
    // even when no file was chosen.
    if (!running->finished(files))
        return false;
    running.reset();
    for (auto& f : files)
        if (!f.empty())
            result.push_back(f);
    return true;
}

UTF8StringPtr CNewFileSelector::getSelectedFile(uint32_t index) const
{
    // The pointer stays valid until result changes; the next runModal or start clears it.
    return index < result.size() ? result[index].c_str() : nullptr;
}

} // namespace VSTGUI
