// The file selector on Windows: the system's common file dialogs (comdlg32).
#include "../iplatformfileselector.h"
#include "winsystem.h"

#include <commdlg.h>
#include <shlobj.h>

namespace VSTGUI
{

std::vector<std::vector<std::string>> platformFileSelectorCommands(const FileSelectorRequest&)
{
    return {};
}

namespace
{

bool chooseFolder(const FileSelectorRequest& request, std::vector<std::string>& result)
{
    const std::wstring title = Win::widen(request.title);
    BROWSEINFOW info{};
    info.hwndOwner = static_cast<HWND>(request.owner);
    info.lpszTitle = title.empty() ? nullptr : title.c_str();
    // BIF_RETURNONLYFSDIRS refuses virtual folders that have no file system path, which
    // SHGetPathFromIDListW below needs.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen)
        return false;
    wchar_t path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(chosen, path);
    // The item list is freed whether or not a path came out of it.
    CoTaskMemFree(chosen);
    if (ok)
        result.push_back(Win::narrow(path, wcslen(path)));
    return ok;
}

} // namespace

bool platformRunFileSelector(const FileSelectorRequest& request, std::vector<std::string>& result)
{
    if (request.style == CNewFileSelector::kSelectDirectory)
        return chooseFolder(request, result);
    // Room for many names when several may be chosen: folder, then each name, zero-separated.
    std::vector<wchar_t> buffer(32768, L'\0');
    const std::wstring initialName = Win::widen(request.defaultSaveName);
    // The default save name pre-fills the name field only when it fits with room left over; the
    // zero-filled buffer keeps the copy terminated.
    if (request.style == CNewFileSelector::kSelectSaveFile && initialName.size() < buffer.size())
        std::copy(initialName.begin(), initialName.end(), buffer.begin());
    const std::wstring title = Win::widen(request.title);
    const std::wstring folder = Win::widen(request.initialPath);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = static_cast<HWND>(request.owner);
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // OFN_NOCHANGEDIR stops the dialog from changing the process's current directory while the
    // user browses.
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (request.style == CNewFileSelector::kSelectSaveFile)
    {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        if (!GetSaveFileNameW(&dialog))
            return false;
        result.push_back(Win::narrow(buffer.data(), wcslen(buffer.data())));
        return true;
    }
    dialog.Flags |= OFN_FILEMUSTEXIST | (request.multiple ? OFN_ALLOWMULTISELECT : 0);
    if (!GetOpenFileNameW(&dialog))
        return false;
    // The buffer holds zero-terminated strings, and an empty one ends the list.
    const wchar_t* first = buffer.data();
    const std::wstring head(first);
    const wchar_t* next = first + head.size() + 1;
    // With multiple selection off, or only one file chosen, the first string is already the full
    // path.
    if (!request.multiple || *next == 0)
    {
        result.push_back(Win::narrow(head.data(), head.size()));
        return true;
    }
    // Several names: the first entry is their folder.
    for (; *next; next += wcslen(next) + 1)
    {
        // For the buffer "C:\dir\0a.wav\0b.wav\0\0" this gives "C:\dir\a.wav" and then
        // "C:\dir\b.wav".
        const std::wstring path = head + L"\\" + next;
        result.push_back(Win::narrow(path.data(), path.size()));
    }
    return true;
}

} // namespace VSTGUI

namespace VSTGUI
{
// The common dialogs run their own message loop: Windows dialogs are modal only.
std::unique_ptr<PlatformFileSelectorRun> platformStartFileSelector(const FileSelectorRequest&)
{
    // Without a run object, a selection can only go through the blocking platformRunFileSelector.
    return nullptr;
}
} // namespace VSTGUI
