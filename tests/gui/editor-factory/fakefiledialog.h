#pragma once
// Stands in for the desktop's file dialog: a "zenity" at the front of PATH that answers with a
// fixed path (or cancels), so the editor's file selector runs without a user.
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace FactoryTest
{

class FakeFileDialog
{
  public:
    FakeFileDialog()
    {
        char pattern[] = "/tmp/brindle_dialog_XXXXXX";
        if (const char* dir = mkdtemp(pattern))
            folder = dir;
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    }
    ~FakeFileDialog()
    {
        setenv("PATH", savedPath.c_str(), 1);
        std::remove((folder + "/zenity").c_str());
        std::remove((folder + "/arguments").c_str());
        rmdir(folder.c_str());
    }
    FakeFileDialog(const FakeFileDialog&) = delete;
    FakeFileDialog& operator=(const FakeFileDialog&) = delete;

    // The next dialog answers with `path`; its arguments are kept in arguments().
    void answer(const std::string& path) { writeScript("printf '%s\\n' '" + path + "'\n"); }
    // Like answer, but the user takes `seconds` to choose.
    void answerAfter(double seconds, const std::string& path)
    {
        writeScript("sleep " + std::to_string(seconds) + "\nprintf '%s\\n' '" + path + "'\n");
    }
    void cancel() { writeScript("exit 1\n"); }
    std::string arguments() const
    {
        std::ifstream in(folder + "/arguments");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string& directory() const { return folder; }

  private:
    void writeScript(const std::string& body)
    {
        const std::string script = folder + "/zenity";
        {
            std::ofstream out(script);
            out << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << folder << "/arguments'\n" << body;
        }
        chmod(script.c_str(), 0700);
    }

    std::string folder;
    std::string savedPath;
};

} // namespace FactoryTest
