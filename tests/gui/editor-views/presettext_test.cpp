/*
 * Tests the helpers that turn an editor's parameter snapshot into a C++ source fragment declaring
 * a preset and store it in a file. presetNameFromPath takes the preset name from a file path,
 * formatValue prints each value, sourceText assembles the lines from a name, a parameter list and
 * a function giving each parameter's plain value, and writeToFile saves the result. The Snapshot
 * helper builds the parameter list and its value lookup together.
 */
#include "pluginparameter.h"
#include "presettext.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

namespace
{

struct NameCase
{
    const char* path;
    const char* name;
};

class PresetName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PresetName, IsTheFileNameUpToItsLastDot)
{
    EXPECT_EQ(PresetText::presetNameFromPath(GetParam().path), GetParam().name) << GetParam().path;
}

// Both slash kinds end the directory part, and only the last dot inside the file name starts the
// extension: "dir.d" is not an extension, and a file named just ".txt" gives an empty name.
INSTANTIATE_TEST_SUITE_P(Paths, PresetName,
                         ::testing::Values(NameCase{"D:\\presets\\Warm Sweep.txt", "Warm Sweep"},
                                           NameCase{"/presets/a.b.txt", "a.b"},
                                           NameCase{"/presets/Bright", "Bright"},
                                           NameCase{"Bright", "Bright"}, NameCase{"/presets/.txt", ""},
                                           NameCase{"C:/mixed\\dir/file.txt", "file"},
                                           NameCase{"/dir.d/noext", "noext"}, NameCase{"", ""}));

struct ValueCase
{
    double value;
    const char* text;
};

class PresetValue : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(PresetValue, UsesSixSignificantDigits)
{
    EXPECT_EQ(PresetText::formatValue(GetParam().value), GetParam().text);
}

// Six significant digits in the printf %g manner: 1234567 rounds to 1.23457e+06, and very small or
// large values such as 0.00001 and 1000000 switch to exponent form.
INSTANTIATE_TEST_SUITE_P(Values, PresetValue,
                         ::testing::Values(ValueCase{0.5, "0.5"}, ValueCase{20, "20"}, ValueCase{-6, "-6"},
                                           ValueCase{1234567, "1.23457e+06"}, ValueCase{0.00001, "1e-05"},
                                           ValueCase{1000000, "1e+06"}, ValueCase{0.123456789, "0.123457"}));

// A snapshot as the editor holds it: core parameters, then the "Preset" switch it appends.
struct Snapshot
{
    // Owns a new parameter with the given id and name over the range −100 to 1e7 and records its
    // plain value under that id; returning the snapshot lets calls chain.
    Snapshot& add(uint32_t id, const std::string& name, double value)
    {
        owned.push_back(std::make_unique<PluginParameter>(id, name, "", ValueKind::Double, -100.0, 1e7, 0.0));
        values[id] = value;
        pointers.push_back(owned.back().get());
        return *this;
    }
    // Adds a null entry, which sourceText must skip without writing a line.
    Snapshot& addEmpty()
    {
        pointers.push_back(nullptr);
        return *this;
    }
    // The switch gets no entry in values, so values.at would throw if sourceText asked for its
    // value; the expected texts show it never writes a line for it.
    const std::vector<PluginParameter*>& withPresetSwitch()
    {
        owned.push_back(
            std::make_unique<PluginParameter>(131076, "Preset", "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF"));
        pointers.push_back(owned.back().get());
        return pointers;
    }
    std::function<double(uint32_t)> plainValueOf() const
    {
        // The lambda captures this, so the snapshot must outlive every call to the returned
        // function.
        return [this](uint32_t id) { return values.at(id); };
    }
    std::vector<std::unique_ptr<PluginParameter>> owned;
    std::vector<PluginParameter*> pointers;
    std::map<uint32_t, double> values;
};

// Every fragment begins with this line, before the preset's own lines.
const std::string kHeaderLine =
    "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n";

TEST(PresetSourceText, TwoParametersGiveTheFullFragment)
{
    Snapshot s;
    s.add(0, "Volume", -6).add(1, "Rate", 0.25);
    const std::string text = PresetText::sourceText("Warm", s.withPresetSwitch(), s.plainValueOf());
    // Each parameter line holds its id, the formatted value and the parameter's name as a trailing
    // comment; the preset name serves both as the variable name and as the quoted string.
    EXPECT_EQ(text, kHeaderLine + "\t// --- Plugin Preset: Warm\n"
                                  "\tPresetInfo* Warm = new PresetInfo(index++, \"Warm\");\n"
                                  "\tinitPresetParameters(Warm->presetParameters);\n"
                                  "\tsetPresetParameter(Warm->presetParameters, 0, -6);\t// --- Volume\n"
                                  "\tsetPresetParameter(Warm->presetParameters, 1, 0.25);\t// --- Rate\n"
                                  "\taddPreset(Warm);\n\n");
}

TEST(PresetSourceText, OnlyThePresetSwitchGivesTheFourHeadLines)
{
    Snapshot s;
    const std::string text = PresetText::sourceText("Solo", s.withPresetSwitch(), s.plainValueOf());
    EXPECT_EQ(text, kHeaderLine + "\t// --- Plugin Preset: Solo\n"
                                  "\tPresetInfo* Solo = new PresetInfo(index++, \"Solo\");\n"
                                  "\tinitPresetParameters(Solo->presetParameters);\n");
    // With no parameters the value function is never called, so a null one gives the same four
    // head lines.
    EXPECT_EQ(PresetText::sourceText("Solo", {}, nullptr), text) << "an empty snapshot writes the same";
}

TEST(PresetSourceText, EmptyNameAndEmptyEntries)
{
    Snapshot s;
    s.add(3, "Depth", 1000000).addEmpty();
    // An empty name leaves gaps where the variable name would go; the null entry writes nothing,
    // and 1000000 prints as 1e+06.
    const std::string text = PresetText::sourceText("", s.withPresetSwitch(), s.plainValueOf());
    EXPECT_EQ(text, kHeaderLine + "\t// --- Plugin Preset: \n"
                                  "\tPresetInfo*  = new PresetInfo(index++, \"\");\n"
                                  "\tinitPresetParameters(->presetParameters);\n"
                                  "\tsetPresetParameter(->presetParameters, 3, 1e+06);\t// --- Depth\n"
                                  "\taddPreset();\n\n");
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PresetFile, WritesTheTextByteForByteAndReplacesAnOlderFile)
{
    const std::string path = ::testing::TempDir() + "presettext_test_Warm.txt";
    {
        std::ofstream old(path, std::ios::binary);
        // A longer file already sits at the path, so the byte-for-byte check below passes only if
        // writing replaces its whole contents.
        old << std::string(4096, 'x');
    }
    Snapshot s;
    s.add(0, "Volume", -6).add(1, "Rate", 0.25);
    const std::string text =
        PresetText::sourceText(PresetText::presetNameFromPath(path), s.withPresetSwitch(), s.plainValueOf());
    ASSERT_TRUE(PresetText::writeToFile(path, text));
    EXPECT_EQ(readAll(path), text);
    // The text holds only \n line ends and is read back in binary, so any line-end conversion
    // while writing would show as a mismatch.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The name comes from the file path, so the variable is named after the file.
    EXPECT_NE(text.find("PresetInfo* presettext_test_Warm = new PresetInfo"), std::string::npos);
    std::remove(path.c_str());
}

TEST(PresetFile, UnwritablePathsFail)
{
    EXPECT_FALSE(PresetText::writeToFile("", "x"));
    // A path into a directory that does not exist must fail, as the empty path does.
    EXPECT_FALSE(PresetText::writeToFile(::testing::TempDir() + "no/such/dir/p.txt", "x"));
}

} // namespace
