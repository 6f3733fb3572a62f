// Which entries of a folder `--write-references` may write, replace or remove, and which make it
// refuse the folder.
#include "referencefolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Each test gets its own empty folder under the system temp directory, removed again afterwards;
// names is the set of reference files a run writes.
class ReferenceFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "referencefolder-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in pattern in place and creates the folder, so pattern holds
        // the folder's path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    void file(const std::string& name, const std::string& text = "x")
    {
        // Writes text, "x" by default, to a file of that name in the folder, replacing any earlier
        // content.
        std::ofstream(folder / name) << text;
    }
    ReferenceFolderPlan plan() { return planReferenceFolder(folder.string(), names); }

    fs::path folder;
    const std::vector<std::string> names{"demo.wav", "case_a.wav", "case_b.wav"};
};

// One row of the table: the files to create, an optional manifest text, and the foreign and stale
// lists and the error flag that planReferenceFolder must give for them.
struct FolderCase
{
    const char* what;
    std::vector<std::string> files;
    const char* manifest; // nullptr: none
    std::vector<std::string> foreign;
    std::vector<std::string> stale;
    bool error;
};

TEST_F(ReferenceFolderTest, OwnFilesAreReplacedStaleOnesRemovedAnythingElseRefuses)
{
    // In the row that lists old_case.wav in its manifest, that file is stale because the manifest
    // names it and this run does not, while demo.wav is replaced as one of names.
    const FolderCase cases[] = {
        {"empty", {}, nullptr, {}, {}, false},
        {"its own references, no manifest yet", {"demo.wav", "case_a.wav"}, nullptr, {}, {}, false},
        {"another wav", {"demo.wav", "mine.wav"}, nullptr, {"mine.wav"}, {}, false},
        {"any other file", {"notes.txt", "case_b.wav"}, nullptr, {"notes.txt"}, {}, false},
        {"a stale reference it listed",
         {"demo.wav", "old_case.wav"},
         "demo.wav\nold_case.wav\n",
         {},
         {"old_case.wav"},
         false},
        {"listed names only count for files it lists",
         {"old_case.wav", "other.wav"},
         "# header\nold_case.wav\n",
         {"other.wav"},
         {"old_case.wav"},
         false},
        {"a manifest naming a path", {"demo.wav"}, "../outside.wav\n", {}, {}, true},
    };
    for (const FolderCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt for every row, so no file or manifest carries over into the next
        // case.
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const std::string& name : c.files)
            file(name);
        if (c.manifest)
            file(kReferenceManifest, c.manifest);
        const ReferenceFolderPlan result = plan();
        EXPECT_EQ(!result.error.empty(), c.error) << result.error;
        // With an error the lists are not compared; the only check is that the plan is unusable.
        if (c.error)
        {
            EXPECT_FALSE(result.usable());
            continue;
        }
        EXPECT_EQ(result.foreign, c.foreign);
        EXPECT_EQ(result.stale, c.stale);
        EXPECT_EQ(result.usable(), c.foreign.empty());
    }
}

TEST_F(ReferenceFolderTest, FoldersLinksAndNonFoldersAreNotItsOwn)
{
    // A directory and a link carry names this run writes, yet both are foreign, and the refusal
    // lists them sorted and separated by spaces.
    fs::create_directories(folder / "case_a.wav");
    fs::create_symlink("/etc/hostname", folder / "demo.wav");
    const ReferenceFolderPlan result = plan();
    EXPECT_EQ(result.foreign, (std::vector<std::string>{"case_a.wav", "demo.wav"}));
    EXPECT_NE(result.refusal(folder.string()).find("case_a.wav demo.wav"), std::string::npos);

    // A folder not made yet is fine; a file where the folder should be is not.
    EXPECT_TRUE(planReferenceFolder((folder / "new").string(), names).usable());
    file("plain");
    // folder/plain is a regular file, so planning for it sets error instead of treating it as a
    // folder not made yet.
    EXPECT_FALSE(planReferenceFolder((folder / "plain").string(), names).error.empty());
}

TEST_F(ReferenceFolderTest, TheManifestListsWhatWasWrittenAndMakesItsOwnNextTime)
{
    std::string error;
    // The manifest is written before the files exist; it records names only, and the next plan
    // reads it once the files are there.
    ASSERT_TRUE(writeReferenceManifest(folder.string(), names, error)) << error;
    for (const std::string& name : names)
        file(name);
    // A later run with one case fewer: the dropped case's file is its own, and stale.
    const ReferenceFolderPlan later = planReferenceFolder(folder.string(), {"demo.wav", "case_a.wav"});
    EXPECT_TRUE(later.usable());
    EXPECT_EQ(later.stale, std::vector<std::string>{"case_b.wav"});
}
} // namespace
