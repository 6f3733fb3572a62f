// The float output of the demo render and of every render case must match, bit for bit, the
// reference written by a build from before the per-frame optimisations.
//   output_regression                         compares (GoogleTest)
//   output_regression --write-hashes FILE     writes the reference from the bundle it runs against

#include "pluginmodule.h"
#include "rendercases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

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

// "name hash" lines; '#' starts a comment line.
std::map<std::string, std::string> readReference(const std::string& path)
{
    std::map<std::string, std::string> hashes;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, hash;
        if (fields >> name >> hash)
            hashes[name] = hash;
    }
    return hashes;
}

const std::map<std::string, std::string>& reference()
{
    static const std::map<std::string, std::string> hashes = readReference(BRINDLE_REFERENCE_HASHES);
    return hashes;
}

std::string storedHash(const std::string& name)
{
    const auto found = reference().find(name);
    return found == reference().end() ? std::string("(no stored hash)") : found->second;
}

int writeReference(const char* path)
{
    PluginModule* module = loadedModule();
    if (!module)
        return 1;
    std::ofstream file(path);
    file << "# SHA-256 of the float output (channels interleaved) of each render in rendercases.cpp.\n"
            "# Written by `output_regression --write-hashes`; never from the code under test.\n";
    std::string error;
    const std::string demo = demoOutputHash(*module, error);
    if (demo.empty())
    {
        std::cerr << kDemoCaseName << ": " << error << "\n";
        return 1;
    }
    file << kDemoCaseName << " " << demo << "\n";
    for (const RenderCase& test : renderCases())
    {
        const std::string hash = caseOutputHash(*module, test, error);
        if (hash.empty())
        {
            std::cerr << test.name << ": " << error << "\n";
            return 1;
        }
        file << test.name << " " << hash << "\n";
    }
    return file ? 0 : 1;
}
} // namespace

TEST(OutputRegression, DemoRenderIsBitIdentical)
{
    ASSERT_NE(loadedModule(), nullptr);
    std::string error;
    const std::string hash = demoOutputHash(*loadedModule(), error);
    ASSERT_FALSE(hash.empty()) << error;
    EXPECT_EQ(hash, storedHash(kDemoCaseName));
}

class RenderCaseOutput : public ::testing::TestWithParam<RenderCase>
{
};

TEST_P(RenderCaseOutput, IsBitIdentical)
{
    ASSERT_NE(loadedModule(), nullptr);
    std::string error;
    const std::string hash = caseOutputHash(*loadedModule(), GetParam(), error);
    ASSERT_FALSE(hash.empty()) << error;
    EXPECT_EQ(hash, storedHash(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Settings, RenderCaseOutput, ::testing::ValuesIn(renderCases()),
                         [](const ::testing::TestParamInfo<RenderCase>& param) { return param.param.name; });

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-hashes") == 0)
        return writeReference(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
