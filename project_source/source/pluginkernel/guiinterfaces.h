#pragma once
// The editor-side interfaces shared by the editor, the plug-in side and the VST 3 binding.
// Header only: the editor and the binding implement them, nobody here depends on either.

#include <cstdint>
#include <string>
#include <vector>

// A message the plug-in side sends to a view it addresses by name (fill a menu, set a label).
struct ViewMessage
{
    int32_t messageKind = 0; // 0: fill a menu, 1: set a label's text
    std::string labelText;
    std::vector<std::string> menuEntries;
    uint32_t menuEntryCount = 0;
};

// A view the plug-in side can address by the name it was registered under.
class ICustomView
{
  public:
    virtual ~ICustomView() = default;
    // [main thread] Redraw the view.
    virtual void refreshView() = 0;
    // [main thread] Hand the view a new value; views that show no value ignore it.
    virtual void pushValue(double /*value*/) {}
    // [main thread] Hand the view a message; views that take none ignore it.
    virtual void receiveMessage(const ViewMessage* /*message*/) {}
};

// The host window around the editor, as the editor sees it.
class IGUIWindowFrame
{
  public:
    virtual ~IGUIWindowFrame() = default;
    // [main thread] Ask the host window to take this size; true if it was asked.
    virtual bool resizeFrame(double left, double top, double right, double bottom) = 0;
    // [main thread] The frame's current size; false if there is none.
    virtual bool frameSize(double& left, double& top, double& right, double& bottom) = 0;
    // [main thread] Layout-designer switch; this plug-in never turns it on.
    virtual void enableDesigner(bool enable) = 0;
};

// How the editor learns its window frame.
class IGUIView
{
  public:
    virtual ~IGUIView() = default;
    // [main thread] The frame the editor resizes through; none before attach and after remove.
    virtual void setWindowFrame(IGUIWindowFrame* frame) = 0;
};

// The editor's only way to the plug-in side. All operations run on the editor's thread.
class IGUIPluginConnector
{
  public:
    virtual ~IGUIPluginConnector() = default;
    // [main thread] Register a view under a name so the plug-in side can address it.
    virtual bool attachCustomView(const std::string& name, ICustomView* view) = 0;
    // [main thread] Unregister a view; false if it was never registered.
    virtual bool detachCustomView(ICustomView* view) = 0;
    // [main thread] The editor's life-cycle: opened, about to close, timer tick.
    virtual bool editorOpened() = 0;
    virtual bool editorClosing() = 0;
    virtual bool editorTick() = 0;
    // [main thread] Register / unregister a sub-controller under a name.
    virtual bool attachSubController(const std::string& name, ICustomView* view) = 0;
    virtual bool detachSubController(ICustomView* view) = 0;
    // [main thread] Lets the plug-in side take a control change before the editor handles it.
    virtual bool interceptValue(uint32_t tag, double normalizedValue) = 0;
    // [main thread] A control of this tag was changed by the user.
    virtual void controlChanged(uint32_t tag, double plainValue, double normalizedValue) = 0;
    // [main thread] The user starts / ends changing a control of this tag (a drag, a click, a typed
    // value); every controlChanged of that gesture lies between the two.
    virtual void beginControlEdit(uint32_t /*tag*/) {}
    virtual void endControlEdit(uint32_t /*tag*/) {}
    // [main thread] The host parameter's current value; 0.0 for an unknown tag.
    virtual double normalizedValueOf(uint32_t tag) = 0;
    virtual double plainValueOf(uint32_t tag) = 0;
};

// A plug-in side that keeps no custom views or sub-controllers and needs nothing of the editor's
// life-cycle: only values and gestures travel.
class ValueOnlyGUIPluginConnector : public IGUIPluginConnector
{
  public:
    bool attachCustomView(const std::string&, ICustomView*) override { return false; }
    bool detachCustomView(ICustomView*) override { return false; }
    bool editorOpened() override { return true; }
    bool editorClosing() override { return true; }
    bool editorTick() override { return true; }
    bool attachSubController(const std::string&, ICustomView*) override { return false; }
    bool detachSubController(ICustomView*) override { return false; }
    bool interceptValue(uint32_t, double) override { return false; }
};
