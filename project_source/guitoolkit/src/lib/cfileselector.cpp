#include "vstgui/lib/cfileselector.h"
#include "../platform/iplatformfileselector.h"
#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return new CNewFileSelector(parent, style);
}

std::vector<std::vector<std::string>> CNewFileSelector::candidateCommands() const
{
    return platformFileSelectorCommands({style, title, defaultSaveName, initialPath, allowMultiSelection});
}

bool CNewFileSelector::runModal()
{
    result.clear();
    SharedPointer<CNewFileSelector> keep(this);
    std::vector<std::string> files;
    if (!platformRunFileSelector({style, title, defaultSaveName, initialPath, allowMultiSelection}, files))
        return false;
    for (auto& f : files)
        if (!f.empty())
            result.push_back(f);
    return !result.empty();
}

UTF8StringPtr CNewFileSelector::getSelectedFile(uint32_t index) const
{
    return index < result.size() ? result[index].c_str() : nullptr;
}

} // namespace VSTGUI
