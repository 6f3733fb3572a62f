#include "platform.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(ModuleFolder, CutsTheFileNameAndTheBundleFolders)
{
    struct Case
    {
        std::string path;
        std::size_t fileNameLength;
        std::string inner;
        std::string folder;
    };
    const std::string linuxInner = "/BrindlewaveVThree.vst3/Contents/x86_64-linux";
    const std::string winInner = "\\BrindlewaveVThree.vst3\\Contents\\x86_64-win";
    const Case cases[] = {
        // Inside a bundle: the folder that holds the bundle.
        {"/home/u/.vst3/BrindlewaveVThree.vst3/Contents/x86_64-linux/BrindlewaveVThree.so", 20, linuxInner,
         "/home/u/.vst3"},
        {"C:\\Program Files\\Common "
         "Files\\VST3\\BrindlewaveVThree.vst3\\Contents\\x86_64-win\\BrindlewaveVThree.vst3",
         22, winInner, "C:\\Program Files\\Common Files\\VST3"},
        // Outside a bundle: the folder that contains the module file.
        {"/opt/plugins/BrindlewaveVThree.so", 20, linuxInner, "/opt/plugins"},
        {"D:\\loose\\BrindlewaveVThree.vst3", 22, winInner, "D:\\loose"},
        // Shorter than the name to cut: nothing usable.
        {"x.so", 20, linuxInner, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::folderFromModulePath(c.path, c.fileNameLength, c.inner), c.folder) << c.path;
}

TEST(ModuleFolder, TheRunningModuleHasAFolder)
{
    // This test program is the module here: its folder is the build folder of the test.
    const std::string folder = Platform::moduleFolderPath("BrindlewaveVThree");
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_STREQ(Platform::editorPlatformType(), "X11EmbedWindowID");
}

} // namespace
