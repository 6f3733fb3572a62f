/*
 * Tests file output through CFileStream and the native file dialog of CNewFileSelector. ScopedPath
 * points PATH at a folder the test controls, so the selector finds either no dialog program or a
 * fake one, and restores PATH when it goes out of scope. writeScript writes such a fake program as
 * an executable shell script. The fake echoes the title argument it receives, which shows whether
 * the title reached the program unchanged as a single argument.
 */
#include "toolkittesthelpers.h"
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace
{

// Points PATH at a folder of our own for the lifetime of the object.
class ScopedPath
{
  public:
    explicit ScopedPath(const std::string& dir)
    {
        // An unset PATH is saved as an empty string, so it comes back set but empty.
        const char* old = std::getenv("PATH");
        saved = old ? old : "";
        setenv("PATH", dir.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", saved.c_str(), 1); }

  private:
    std::string saved;
};

std::string makeDir(const std::string& name)
{
    const std::string dir = artifactPath(name);
    // The result of mkdir is not checked, so a folder left by an earlier run is simply reused.
    mkdir(dir.c_str(), 0755);
    return dir;
}

void writeScript(const std::string& path, const std::string& body)
{
    {
        CFileStream s;
        ASSERT_TRUE(s.open(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode));
        s << ("#!/bin/sh\n" + body);
    }
    chmod(path.c_str(), 0755);
}

} // namespace

TEST(CFileStream, WritesBytesExactlyAndTruncates)
{
    const std::string path = artifactPath("stream_test.txt");
    {
        CFileStream s;
        ASSERT_TRUE(s.open(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode));
        // The first text is longer than the second, so the 9-byte result proves the second open
        // truncated the file.
        EXPECT_TRUE(s << std::string("a long first version\r\nof the file\n"));
    }
    {
        CFileStream s;
        ASSERT_TRUE(s.open(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode));
        EXPECT_TRUE(s << std::string("\tline\n"));
        // Written with an explicit length of 3, so the NUL between x and y lands in the file.
        EXPECT_TRUE(s << std::string("x\0y", 3));
        EXPECT_TRUE(s.close());
        // Writing after close fails rather than reopening the file.
        EXPECT_FALSE(s << std::string("closed"));
    }
    EXPECT_EQ(readFile(path), std::string("\tline\nx\0y", 9));
    CFileStream bad;
    EXPECT_FALSE(bad.open("/nonexistent-dir/x.txt", CFileStream::kWriteMode | CFileStream::kTruncateMode));
    EXPECT_FALSE(bad.open(nullptr, CFileStream::kWriteMode));
    // A mode of 0 asks for neither reading nor writing, and the open is refused.
    EXPECT_FALSE(bad.open(path.c_str(), 0));
}

TEST(CNewFileSelector, SaveDialogCommandCarriesTitleAndDefaultName)
{
    auto sel = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile));
    ASSERT_TRUE(sel);
    sel->setTitle("Save Preset File");
    sel->setDefaultSaveName("Preset_X.txt");
    // Each candidate is an argument vector; the first one is expected to run zenity.
    const auto commands = sel->candidateCommands();
    ASSERT_FALSE(commands.empty());
    const auto& zenity = commands[0];
    auto has = [&](const std::string& arg)
    { return std::find(zenity.begin(), zenity.end(), arg) != zenity.end(); };
    EXPECT_EQ(zenity[0], "zenity");
    EXPECT_TRUE(has("--save"));
    EXPECT_TRUE(has("--title=Save Preset File"));
    EXPECT_TRUE(has("--filename=Preset_X.txt"));
}

TEST(CNewFileSelector, ReportsCancelWithoutADialogProgram)
{
    // The folder is empty, so no dialog program can be found, and runModal reports no selection,
    // just as a cancel would.
    ScopedPath path(makeDir("empty_bin"));
    auto sel = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile));
    EXPECT_FALSE(sel->runModal());
    EXPECT_EQ(sel->getNumSelectedFiles(), 0u);
    EXPECT_EQ(sel->getSelectedFile(0), nullptr);
}

TEST(CNewFileSelector, RunsTheDialogProgramWithoutAShell)
{
    const std::string dir = makeDir("fake_bin");
    // The fake dialog answers with its title argument, proving it arrived as one argument
    // with no shell expansion of the quote and dollar signs.
    writeScript(
        dir + "/zenity",
        "for a in \"$@\"; do case \"$a\" in --title=*) echo \"/tmp/${a#--title=}.txt\";; esac; done\n");
    ScopedPath path(dir);
    auto sel = owned(CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile));
    // A shell would expand $HOME and trip over the quote; the exact string coming back proves the
    // program was started directly.
    sel->setTitle("it's $HOME");
    ASSERT_TRUE(sel->runModal());
    ASSERT_EQ(sel->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(sel->getSelectedFile(0), "/tmp/it's $HOME.txt");

    // Rewrites the fake to exit with status 1; the earlier selection must not survive the failed
    // run.
    writeScript(dir + "/zenity", "exit 1\n"); // the user pressed Cancel
    EXPECT_FALSE(sel->runModal());
    EXPECT_EQ(sel->getNumSelectedFiles(), 0u);
}
