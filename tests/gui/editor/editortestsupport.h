#pragma once
// Helpers for the editor tests: a recording connector that plays the plug-in side, the core's
// parameter copies, and input injected into an offscreen frame in window pixels.

#include "guiinterfaces.h"
#include "plugincore.h"
#include "pluginparameter.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/platform/offscreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EditorTest
{
using namespace VSTGUI;

struct ConnectorEvent
{
    enum Kind
    {
        Begin,
        Changed,
        End
    };
    Kind kind;
    uint32_t tag;
    double plain;
    double normalized;
};

// Plays the plug-in side: holds a normalised value per tag and records what the editor reports.
class RecordingConnector : public IGUIPluginConnector
{
  public:
    bool attachCustomView(const std::string&, ICustomView* view) override
    {
        attached.push_back(view);
        return true;
    }
    bool detachCustomView(ICustomView* view) override
    {
        detached.push_back(view);
        return true;
    }
    bool editorOpened() override { return ++opened, true; }
    bool editorClosing() override { return ++closing, true; }
    bool editorTick() override { return ++ticks, true; }
    bool attachSubController(const std::string&, ICustomView*) override { return true; }
    bool detachSubController(ICustomView*) override { return true; }
    bool interceptValue(uint32_t tag, double) override { return tag == interceptedTag; }
    void controlChanged(uint32_t tag, double plain, double normalized) override
    {
        events.push_back({ConnectorEvent::Changed, tag, plain, normalized});
        values[tag] = normalized;
    }
    void beginControlEdit(uint32_t tag) override { events.push_back({ConnectorEvent::Begin, tag, 0, 0}); }
    void endControlEdit(uint32_t tag) override { events.push_back({ConnectorEvent::End, tag, 0, 0}); }
    double normalizedValueOf(uint32_t tag) override
    {
        auto it = values.find(tag);
        return it == values.end() ? 0.0 : it->second;
    }
    double plainValueOf(uint32_t tag) override { return normalizedValueOf(tag); }

    std::vector<ConnectorEvent> changes() const
    {
        std::vector<ConnectorEvent> out;
        for (const auto& e : events)
            if (e.kind == ConnectorEvent::Changed)
                out.push_back(e);
        return out;
    }

    std::map<uint32_t, double> values;
    std::vector<ConnectorEvent> events;
    std::vector<ICustomView*> attached;
    std::vector<ICustomView*> detached;
    uint32_t interceptedTag = 0xFFFFFFFF;
    int opened = 0;
    int closing = 0;
    int ticks = 0;
};

// The plug-in's own parameters, as the editor view hands them over.
struct CoreParameters
{
    CoreParameters()
    {
        PluginCore core;
        owned = core.copyParameterList(true);
        for (auto& p : owned)
            pointers.push_back(p.get());
    }
    const PluginParameter* byId(uint32_t id) const
    {
        for (const auto* p : pointers)
            if (p->id == id)
                return p;
        return nullptr;
    }
    // Sets every tag of the connector to the parameter's default position.
    void loadDefaults(RecordingConnector& connector) const
    {
        for (const auto* p : pointers)
            connector.values[p->id] = p->normalizedDefault();
    }
    std::vector<std::unique_ptr<PluginParameter>> owned;
    std::vector<PluginParameter*> pointers;
};

// The controls of a frame that carry `tag`, in hierarchy order.
inline std::vector<CControl*> controlsWithTag(CFrame* frame, int32_t tag)
{
    std::vector<CControl*> all;
    frame->getChildViewsOfType<CControl>(all, true);
    std::vector<CControl*> out;
    for (CControl* c : all)
        if (c->getTag() == tag && c->isAttached())
            out.push_back(c);
    return out;
}

template <class T> T* firstOfType(CFrame* frame, int32_t tag)
{
    for (CControl* c : controlsWithTag(frame, tag))
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    return nullptr;
}

// The centre of a view in window pixels.
inline CPoint centreOf(const CView* view)
{
    CPoint p = view->getViewSize().getCenter();
    return view->localToFrame(p);
}

inline void mouseDown(CFrame* frame, CPoint p, uint32_t buttons = kLButton)
{
    frame->platformOnMouseDown(p, CButtonState(buttons));
}
inline void mouseMove(CFrame* frame, CPoint p, uint32_t buttons = kLButton)
{
    frame->platformOnMouseMoved(p, CButtonState(buttons));
}
inline void mouseUp(CFrame* frame, CPoint p, uint32_t buttons = kLButton)
{
    frame->platformOnMouseUp(p, CButtonState(buttons));
}
inline void click(CFrame* frame, CPoint p)
{
    mouseDown(frame, p);
    mouseUp(frame, p);
}
inline void key(CFrame* frame, unsigned char virt, int32_t character = 0)
{
    VstKeyCode code;
    code.virt = virt;
    code.character = character;
    code.modifier = 0;
    frame->platformOnKeyDown(code);
}
inline void type(CFrame* frame, const std::string& text)
{
    for (char c : text)
        key(frame, 0, c);
}

// Lets the editor's timer run for `ms` (offscreen clock).
inline void runTimers(uint32_t ms)
{
    Offscreen::advanceTime(ms);
}
} // namespace EditorTest
