#include "../iplatformfileselector.h"
#include <glib.h>

namespace VSTGUI
{

std::vector<std::vector<std::string>> platformFileSelectorCommands(const FileSelectorRequest& r)
{
    const std::string title = r.title.empty() ? std::string("Select File") : r.title;
    std::string start = r.initialPath;
    if (r.style == CNewFileSelector::kSelectSaveFile && !r.defaultSaveName.empty())
        start = start.empty() ? r.defaultSaveName : start + "/" + r.defaultSaveName;

    std::vector<std::string> zenity{"zenity", "--file-selection", "--title=" + title};
    if (r.style == CNewFileSelector::kSelectSaveFile)
    {
        zenity.push_back("--save");
        zenity.push_back("--confirm-overwrite");
    }
    else if (r.style == CNewFileSelector::kSelectDirectory)
        zenity.push_back("--directory");
    else if (r.multiple)
    {
        zenity.push_back("--multiple");
        zenity.push_back("--separator=\n");
    }
    if (!start.empty())
        zenity.push_back("--filename=" + start);

    std::vector<std::string> kdialog{"kdialog", "--title", title};
    if (r.style == CNewFileSelector::kSelectSaveFile)
        kdialog.push_back("--getsavefilename");
    else if (r.style == CNewFileSelector::kSelectDirectory)
        kdialog.push_back("--getexistingdirectory");
    else
    {
        kdialog.push_back("--getopenfilename");
        if (r.multiple)
        {
            kdialog.push_back("--multiple");
            kdialog.push_back("--separate-output");
        }
    }
    kdialog.push_back(start.empty() ? std::string(".") : start);
    return {zenity, kdialog};
}

bool platformRunFileSelector(const FileSelectorRequest& request, std::vector<std::string>& result)
{
    for (const auto& command : platformFileSelectorCommands(request))
    {
        gchar* program = g_find_program_in_path(command[0].c_str());
        if (!program)
            continue;
        // The argument vector goes to the program directly: no shell sees the title or names.
        std::vector<gchar*> argv;
        argv.push_back(program);
        for (size_t i = 1; i < command.size(); ++i)
            argv.push_back(const_cast<gchar*>(command[i].c_str()));
        argv.push_back(nullptr);
        gchar* out = nullptr;
        gint status = 0;
        const gboolean spawned = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDERR_TO_DEV_NULL,
                                              nullptr, nullptr, &out, nullptr, &status, nullptr);
        g_free(program);
        const bool ok = spawned && g_spawn_check_wait_status(status, nullptr);
        std::string text = out ? out : "";
        g_free(out);
        if (!spawned)
            continue;
        if (!ok)
            return false; // the user cancelled
        size_t start = 0;
        while (start < text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                result.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return !result.empty();
    }
    return false;
}

} // namespace VSTGUI
