// Runs the editor offscreen against a plug-in core holding the settings of pastedpresetsettings.h,
// presses its "Preset" switch and answers the file dialog with the path given on the command line.
// The build pastes the written file into a core (presetpaste_test.cpp), so text that does not
// compile or does not carry the settings fails the build or the test.
#include "fakefiledialog.h"
#include "pastedpresetsettings.h"
#include "plugincore.h"
#include "plugingui.h"

#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/resourceregistry.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace
{
using namespace VSTGUI;

// The plug-in side as the editor sees it: the core's current values.
class CoreConnector : public ValueOnlyGUIPluginConnector
{
  public:
    explicit CoreConnector(PluginCore& core) : core(core) {}
    void controlChanged(uint32_t, double, double) override {}
    double normalizedValueOf(uint32_t tag) override
    {
        const PluginParameter* p = core.parameterById(tag);
        return p ? p->normalizedValue() : 0.0;
    }
    double plainValueOf(uint32_t tag) override
    {
        const PluginParameter* p = core.parameterById(tag);
        return p ? p->plainValue() : 0.0;
    }

  private:
    PluginCore& core;
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE LAYOUT_FILE\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    std::remove(output.c_str());
    std::ifstream in(argv[2], std::ios::binary);
    const std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ResourceRegistry::add("PresetSwitch.uidesc", layout.data(), layout.size());

    PluginCore core;
    for (const auto& setting : PresetPaste::kSettings)
        core.setParameterValueById(setting.id, setting.value);
    auto copies = core.copyParameterList(true);
    std::vector<PluginParameter*> parameters;
    for (auto& p : copies)
        parameters.push_back(p.get());

    FactoryTest::FakeFileDialog dialog;
    dialog.answer(output);
    CoreConnector connector(core);
    auto* gui = new PluginGUI("PresetSwitch.uidesc");
    if (!gui->open("Editor", nullptr, &parameters, PlatformType::kOffscreen, &connector))
    {
        std::fprintf(stderr, "the editor did not open\n");
        return 1;
    }
    CPoint centre(50, 25);
    gui->getFrame()->platformOnMouseDown(centre, CButtonState(kLButton));
    gui->getFrame()->platformOnMouseUp(centre, CButtonState(kLButton));
    // The dialog answers on its own; the editor's ticks pick up the answer.
    for (int i = 0; i < 2000 && gui->isPresetDialogOpen(); ++i)
    {
        gui->idleUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    gui->close();
    gui->forget();

    std::ifstream written(output, std::ios::binary);
    if (!written)
    {
        std::fprintf(stderr, "the editor wrote no preset file\n");
        return 1;
    }
    return 0;
}
