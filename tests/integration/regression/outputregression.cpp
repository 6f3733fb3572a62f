// The float output of the demo render and of every render case must match the stored reference
// windows (reference/CASE.wav, referencewindows.h) within BRINDLE_REGRESSION_TOLERANCE, which is 0
// (identical bits) on the toolchain that wrote them.
//   output_regression                              compares (GoogleTest)
//   output_regression --write-references [DIR]     writes the references from the bundle it runs
//                                                  against and prints, case by case, what changed;
//                                                  refuses a DIR holding files it did not write

#include "pluginmodule.h"
#include "referencefolder.h"
#include "referencewindows.h"
#include "rendercases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
std::string bundlePath()
{
    if (const char* fromEnvironment = std::getenv("BRINDLE_TEST_BUNDLE"))
        return fromEnvironment;
    return BRINDLE_TEST_BUNDLE;
}

PluginModule* loadedModule()
{
    static std::unique_ptr<PluginModule> module = []
    {
        std::string error;
        auto loaded = PluginModule::load(bundlePath(), error);
        if (!loaded)
            std::cerr << "cannot load " << bundlePath() << ": " << error << "\n";
        return loaded;
    }();
    return module.get();
}

std::string referencePath(const std::string& folder, const std::string& name)
{
    return folder + "/" + name + ".wav";
}

// Renders one case (or the demo, by its name); false with a reason on failure.
bool render(const std::string& name, const RenderCase* test, AudioData& output, std::string& error)
{
    PluginModule* module = loadedModule();
    if (!module)
    {
        error = "cannot load " + bundlePath();
        return false;
    }
    const bool done = test ? renderCase(*module, *test, output, error) : renderDemo(*module, output, error);
    if (!done)
        error = name + ": " + error;
    return done;
}

void expectMatchesReference(const std::string& name, const RenderCase* test)
{
    AudioData output;
    std::string error;
    ASSERT_TRUE(render(name, test, output, error)) << error;
    AudioData reference;
    const std::string path = referencePath(BRINDLE_REFERENCE_DIR, name);
    ASSERT_TRUE(WavFile::read(path, reference, error))
        << name << ": no usable reference (" << error
        << "); `output_regression --write-references` writes it after review";
    const WindowDifference difference =
        compareWindows(windowsOf(output), reference, output.frames(), BRINDLE_REGRESSION_TOLERANCE);
    EXPECT_TRUE(difference.same()) << name << ": " << difference.describe() << " (tolerance "
                                   << BRINDLE_REGRESSION_TOLERANCE << ", reference " << path << ")";
}

std::vector<std::string> referenceFileNames()
{
    std::vector<std::string> names{std::string(kDemoCaseName) + ".wav"};
    for (const RenderCase& test : renderCases())
        names.push_back(test.name + ".wav");
    return names;
}

// One line per case: new, unchanged, or what changed; then its own references of cases that no
// longer exist, which are removed. A folder holding anything else is refused before any writing.
// Exit codes: 0 written, 1 a render or a write failed, 2 the folder is refused.
int writeReferences(const std::string& folder)
{
    const std::vector<std::string> fileNames = referenceFileNames();
    const ReferenceFolderPlan plan = planReferenceFolder(folder, fileNames);
    if (!plan.usable())
    {
        std::cerr << "output_regression: " << plan.refusal(folder) << "\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        std::cerr << folder << ": cannot be made (" << ec.message() << ")\n";
        return 1;
    }
    size_t changed = 0;
    auto writeOne = [&](const std::string& name, const RenderCase* test) -> bool
    {
        AudioData output;
        std::string error;
        if (!render(name, test, output, error))
        {
            std::cerr << error << "\n";
            return false;
        }
        const AudioData windows = windowsOf(output);
        const std::string path = referencePath(folder, name);
        AudioData previous;
        std::string readError;
        if (!WavFile::read(path, previous, readError))
            std::cout << name << ": new\n";
        else if (const WindowDifference difference = compareWindows(windows, previous, output.frames(), 0.0);
                 difference.same())
            std::cout << name << ": unchanged\n";
        else
        {
            std::cout << name << ": CHANGED: " << difference.describe() << "\n";
            ++changed;
        }
        if (!WavFile::write(path, windows, error))
        {
            std::cerr << path << ": " << error << "\n";
            return false;
        }
        return true;
    };
    if (!writeOne(kDemoCaseName, nullptr))
        return 1;
    for (const RenderCase& test : renderCases())
        if (!writeOne(test.name, &test))
            return 1;
    for (const std::string& name : plan.stale)
    {
        std::cout << std::filesystem::path(name).stem().string() << ": removed (no such case)\n";
        std::filesystem::remove(std::filesystem::path(folder) / name, ec);
    }
    std::string error;
    if (!writeReferenceManifest(folder, fileNames, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << fileNames.size() << " references written to " << folder << ", " << changed << " changed\n";
    return 0;
}
} // namespace

TEST(OutputRegression, DemoRenderMatchesReference)
{
    expectMatchesReference(kDemoCaseName, nullptr);
}

class RenderCaseOutput : public ::testing::TestWithParam<RenderCase>
{
};

TEST_P(RenderCaseOutput, MatchesReference)
{
    expectMatchesReference(GetParam().name, &GetParam());
}

INSTANTIATE_TEST_SUITE_P(Settings, RenderCaseOutput, ::testing::ValuesIn(renderCases()),
                         [](const ::testing::TestParamInfo<RenderCase>& param) { return param.param.name; });

// The writer in a folder of someone else's: refused with a reason before anything is rendered or
// written. In a folder it wrote before: its own files are replaced, its stale one removed.
class WriteReferences : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "write-references-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void file(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    std::string contents(const std::string& name)
    {
        std::ifstream in(folder / name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::string> entries()
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::filesystem::path folder;
};

TEST_F(WriteReferences, RefusesAFolderHoldingFilesItDidNotWrite)
{
    const std::string demo = std::string(kDemoCaseName) + ".wav";
    file("take1.wav", "someone's recording");
    file(demo, "an old reference");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(writeReferences(folder.string()), 2);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("take1.wav"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was written"), std::string::npos) << message;
    EXPECT_EQ(entries(), (std::set<std::string>{"take1.wav", demo}));
    // Compared as a whole: a rendered reference in their place would flood the message.
    EXPECT_TRUE(contents("take1.wav") == "someone's recording");
    EXPECT_TRUE(contents(demo) == "an old reference");
}

TEST_F(WriteReferences, ReplacesItsOwnFilesAndRemovesOnlyItsOwnStaleOne)
{
    const std::string demo = std::string(kDemoCaseName) + ".wav";
    file(kReferenceManifest, std::string("gone_case.wav\n") + demo + "\n");
    file("gone_case.wav", "a case since removed");
    file(demo, "an old reference");
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(writeReferences(folder.string()), 0);
    const std::string lines = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(lines.find("gone_case: removed"), std::string::npos) << lines;
    std::set<std::string> expected{kReferenceManifest};
    for (const std::string& name : referenceFileNames())
        expected.insert(name);
    EXPECT_EQ(entries(), expected);
    AudioData written;
    std::string error;
    EXPECT_TRUE(WavFile::read((folder / demo).string(), written, error)) << error;
    // A second run finds only its own files and changes none of them.
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(writeReferences(folder.string()), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find(", 0 changed"), std::string::npos);
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--write-references") == 0 && argc <= 3)
        return writeReferences(argc == 3 ? argv[2] : BRINDLE_REFERENCE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
