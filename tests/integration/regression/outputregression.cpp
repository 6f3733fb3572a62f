// The float output of the demo render and of every render case must match the stored reference
// windows (reference/CASE.wav, referencewindows.h) within BRINDLE_REGRESSION_TOLERANCE, which is 0
// (identical bits) on the toolchain that wrote them.
//   output_regression                              compares (GoogleTest)
//   output_regression --write-references [DIR]     writes the references from the bundle it runs
//                                                  against and prints, case by case, what changed

#include "pluginmodule.h"
#include "referencewindows.h"
#include "rendercases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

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

// One line per case: new, unchanged, or what changed; then the references no case writes any more,
// which are removed.
int writeReferences(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    std::set<std::string> written;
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
        written.insert(path);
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
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".wav" && written.count(entry.path().string()) == 0)
        {
            std::cout << entry.path().stem().string() << ": removed (no such case)\n";
            std::filesystem::remove(entry.path());
        }
    std::cout << written.size() << " references written to " << folder << ", " << changed << " changed\n";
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

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--write-references") == 0 && argc <= 3)
        return writeReferences(argc == 3 ? argv[2] : BRINDLE_REFERENCE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
