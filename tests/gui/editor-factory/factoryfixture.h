#pragma once
// The fixture layout that names every custom view, the images it asks for, the parameters the
// editor is opened with, and a connector that keeps the names views were attached under.
#include "editortestsupport.h"
#include "plugingui.h"

#include "vstgui/lib/resourceregistry.h"

#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace FactoryTest
{
using namespace VSTGUI;

// PNG bytes of a w × h image, for resources the layout names.
inline std::string pngBytes(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length)
        {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// Registers the layout as "CustomViews.uidesc" and its images once per process.
inline void registerFixtureResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static std::map<std::string, std::string> store;
    std::ifstream in(std::string(FACTORY_FIXTURE_DIR) + "/customviews.uidesc", std::ios::binary);
    std::stringstream layout;
    layout << in.rdbuf();
    store["CustomViews.uidesc"] = layout.str();
    store["knobstrip.png"] = pngBytes(40, 400);
    store["layoutstrip_file.png"] = pngBytes(40, 400);
    store["kick.png"] = pngBytes(20, 40);
    store["sliderback.png"] = pngBytes(100, 100);
    store["handle.png"] = pngBytes(10, 10);
    store["needle.png"] = pngBytes(40, 80 * 65);
    store["meteron.png"] = pngBytes(20, 100);
    store["meteroff.png"] = pngBytes(20, 100);
    for (const auto& [name, bytes] : store)
        ResourceRegistry::add(name.c_str(), bytes.data(), bytes.size());
}

// The parameters the fixture's control tags name (Unbound, 77, has none).
struct FixtureParameters
{
    FixtureParameters()
    {
        add(new PluginParameter(0, "Volume", "dB", ValueKind::Double, 0.0, 20.0, 10.0));
        add(new PluginParameter(1, "Mode", "A,B,C,D", "A"));
        add(new PluginParameter(2, "Level", 10.0, 500.0, 0, true));
        add(new PluginParameter(3, "Peak", 20.0, 300.0, 2, false));
        add(new PluginParameter(5, "Depth", "%", ValueKind::Double, 0.0, 100.0, 50.0));
        add(new PluginParameter(6, "Feedback", "%", ValueKind::Double, -99.0, 99.0, 0.0));
    }
    void add(PluginParameter* p)
    {
        owned.emplace_back(p);
        pointers.push_back(p);
    }
    std::vector<std::unique_ptr<PluginParameter>> owned;
    std::vector<PluginParameter*> pointers;
};

class NamingConnector : public EditorTest::RecordingConnector
{
  public:
    bool attachCustomView(const std::string& name, ICustomView* view) override
    {
        names.push_back(name);
        return RecordingConnector::attachCustomView(name, view);
    }
    std::vector<std::string> names;
};

// An editor opened offscreen on the fixture layout.
class FixtureEditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        registerFixtureResources();
        gui = std::make_unique<PluginGUI>("CustomViews.uidesc");
        ASSERT_TRUE(gui->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
    }
    void TearDown() override
    {
        if (gui)
            gui->close();
    }
    // The view whose top-left corner is at (x, y) in the template.
    CView* viewAt(CCoord x, CCoord y) const
    {
        std::vector<CView*> all;
        gui->getFrame()->getChildViewsOfType<CView>(all, true);
        for (CView* v : all)
            if (v->getViewSize().getTopLeft() == CPoint(x, y) && !v->asViewContainer())
                return v;
        return nullptr;
    }

    FixtureParameters parameters;
    NamingConnector connector;
    std::unique_ptr<PluginGUI> gui;
};

} // namespace FactoryTest
