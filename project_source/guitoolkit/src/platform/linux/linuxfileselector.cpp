/*
 * Asks the user for files by running an external dialog program found in PATH, zenity first and
 * kdialog second. platformFileSelectorCommands builds both argument vectors from the request.
 * platformRunFileSelector spawns the first program it can and waits. platformStartFileSelector
 * spawns it with stdout piped and returns a SpawnedDialog for the caller to poll through finished.
 * Either way the output is read as one path per line, and a nonzero exit counts as a cancel.
 */
#include "../iplatformfileselector.h"
#include <cerrno>
#include <csignal>
#include <glib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VSTGUI
{

std::vector<std::vector<std::string>> platformFileSelectorCommands(const FileSelectorRequest& r)
{
    const std::string title = r.title.empty() ? std::string("Select File") : r.title;
    std::string start = r.initialPath;
    // Save dialogs start at the suggested name inside initialPath: "docs" and "a.txt" give
    // "docs/a.txt"; with no initialPath, just the name.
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
        // A newline separator lets splitLines split several chosen files.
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
    // kdialog takes the start path as a positional argument; "." when there is none.
    kdialog.push_back(start.empty() ? std::string(".") : start);
    return {zenity, kdialog};
}

namespace
{
// The argument vector goes to the program directly: no shell sees the title or names.
std::vector<gchar*> argumentVector(gchar* program, const std::vector<std::string>& command)
{
    std::vector<gchar*> argv;
    // argv[0] is the full path found in PATH; the other entries point into command's strings,
    // which must outlive argv.
    argv.push_back(program);
    for (size_t i = 1; i < command.size(); ++i)
        argv.push_back(const_cast<gchar*>(command[i].c_str()));
    argv.push_back(nullptr);
    return argv;
}

// The dialog program's answer: one path per line.
void splitLines(const std::string& text, std::vector<std::string>& lines)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Empty lines are skipped: "a\nb\n" gives "a" and "b".
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A dialog program started without waiting: its answer is read from its output whenever the caller
// looks, so the host's GUI thread never blocks on the user.
class SpawnedDialog : public PlatformFileSelectorRun
{
  public:
    SpawnedDialog(GPid pid, int output) : pid(pid), output(output) {}
    ~SpawnedDialog() override
    {
        // A dialog still open is terminated and reaped so no zombie process stays behind.
        if (!ended)
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        close(output);
        g_spawn_close_pid(pid);
    }

    bool finished(std::vector<std::string>& result) override
    {
        // Later calls report the end again without touching result.
        if (ended)
            return true;
        char buffer[4096];
        for (;;)
        {
            pollfd fd{output, POLLIN, 0};
            // A zero timeout makes poll return at once, so this never waits for the user.
            if (poll(&fd, 1, 0) <= 0)
                return false; // still open
            const ssize_t n = read(output, buffer, sizeof(buffer));
            if (n > 0)
                answer.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                break; // the program closed its output: it is ending
        }
        int status = 0;
        // Retries only when interrupted by a signal.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        ended = true;
        // Only a zero exit counts as an answer; a cancel leaves result untouched.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            splitLines(answer, result);
        return true;
    }

  private:
    GPid pid;
    int output;
    std::string answer;
    bool ended = false;
};
} // namespace

std::unique_ptr<PlatformFileSelectorRun> platformStartFileSelector(const FileSelectorRequest& request)
{
    for (const auto& command : platformFileSelectorCommands(request))
    {
        gchar* program = g_find_program_in_path(command[0].c_str());
        if (!program)
            continue;
        std::vector<gchar*> argv = argumentVector(program, command);
        GPid pid = 0;
        gint output = -1;
        const gboolean spawned = g_spawn_async_with_pipes(
            nullptr, argv.data(), nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
            nullptr, &pid, nullptr, &output, nullptr, nullptr);
        // Freed only after spawning, because argv[0] points at it.
        g_free(program);
        if (spawned)
            return std::make_unique<SpawnedDialog>(pid, output);
    }
    return nullptr;
}

bool platformRunFileSelector(const FileSelectorRequest& request, std::vector<std::string>& result)
{
    for (const auto& command : platformFileSelectorCommands(request))
    {
        gchar* program = g_find_program_in_path(command[0].c_str());
        if (!program)
            continue;
        std::vector<gchar*> argv = argumentVector(program, command);
        gchar* out = nullptr;
        gint status = 0;
        const gboolean spawned = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDERR_TO_DEV_NULL,
                                              nullptr, nullptr, &out, nullptr, &status, nullptr);
        g_free(program);
        const bool ok = spawned && g_spawn_check_wait_status(status, nullptr);
        std::string text = out ? out : "";
        g_free(out);
        // A program that cannot be spawned is skipped, but one that ran and exited nonzero ends
        // the search as a cancel.
        if (!spawned)
            continue;
        if (!ok)
            return false; // the user cancelled
        splitLines(text, result);
        // A successful exit with no paths printed also counts as nothing chosen.
        return !result.empty();
    }
    return false;
}

} // namespace VSTGUI
