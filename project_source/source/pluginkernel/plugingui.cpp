#include "plugingui.h"

#include "controlbinding.h"
#include "customviewfactory.h"
#include "cxypadex.h"
#include "knoblinkcontroller.h"
#include "layoutresource.h"
#include "typedvalue.h"

#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/resourceregistry.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/uidescription/uidescription.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string>

namespace VSTGUI
{
namespace
{
// Editors alive in this module. The first one brings up the toolkit and hands it the layout the
// module carries; the last one takes both down again.
int32_t liveEditors = 0;

void editorCreated()
{
    if (liveEditors++ > 0)
        return;
    // The toolkit's X11 and offscreen frames need no module handle.
    VSTGUI::init(nullptr);
    const std::string_view layout = Platform::pluginGuiLayoutResource();
    if (!layout.empty())
        ResourceRegistry::add(Platform::pluginGuiLayoutName.data(), layout.data(), layout.size());
}

void editorDestroyed()
{
    if (--liveEditors > 0)
        return;
    ResourceRegistry::remove(Platform::pluginGuiLayoutName.data());
    VSTGUI::exit();
}

} // namespace

// Zoom factors of the "Scale GUI" entries, in percent; computed in single precision as the stored
// parameter values are.
double PluginGUI::zoomForScale(int64_t index)
{
    static const float percents[] = {65.0f, 75.0f, 85.0f, 100.0f, 125.0f, 150.0f};
    const float percent = (index >= 0 && index < 6) ? percents[index] : 100.0f;
    return static_cast<double>(percent * 0.01f);
}

bool PluginGUI::templateSize(const std::string& name, CPoint& size) const
{
    if (!description)
        return false;
    const UIAttributes* attributes = description->getViewAttributes(name.c_str());
    return attributes && attributes->getPointAttribute("size", size);
}

PluginGUI::PluginGUI(const std::string& layoutName) : layoutName(layoutName)
{
    editorCreated();
    description = new UIDescription(CResourceDescription(this->layoutName.c_str()));
    if (!description->parse())
    {
        description->forget();
        description = nullptr;
    }
    timer = new CVSTGUITimer(static_cast<CBaseObject*>(this), 100, false);
}

PluginGUI::~PluginGUI()
{
    // A host may release the view without removing it first.
    if (frame)
        close();
    releaseOpenState();
    timer->stop();
    timer->forget();
    if (description)
        description->forget();
    editorDestroyed();
}

bool PluginGUI::open(const std::string& name, void* parent, const std::vector<PluginParameter*>* parameters,
                     const PlatformType& platformType, IGUIPluginConnector* guiConnector,
                     IPlatformFrameConfig* config)
{
    // A second open without close would leak the first frame; start from a clean state.
    if (frame)
        close();
    connector = guiConnector;
    templateName = name;
    if (!parameters)
        return false;

    for (PluginParameter* p : parameterSnapshot)
        delete p;
    parameterSnapshot.clear();
    for (const PluginParameter* p : *parameters)
        if (p)
            parameterSnapshot.push_back(new PluginParameter(*p));
    parameterSnapshot.push_back(new PluginParameter(static_cast<uint32_t>(kTagWritePresetFile), "Preset",
                                                    std::string("SWITCH_OFF,SWITCH_ON"), "SWITCH_OFF"));
    // Whatever fails from here on leaves nothing behind: a later open starts from scratch.
    if (!description || !layoutBitmapsLoad())
    {
        releaseOpenState();
        return false;
    }

    int32_t knobAction = 0;
    if (UIAttributes* settings = description->getCustomAttributes("Settings", true))
        settings->getIntegerAttribute("KnobAction", knobAction);
    knobMode = knobAction;

    CPoint size;
    if (templateSize(templateName, size))
    {
        guiWidth = static_cast<float>(size.x);
        guiHeight = static_cast<float>(size.y);
    }

    frame = new CFrame(CRect(), this);
    if (!frame->open(parent, platformType, config))
    {
        discardFailedFrame();
        return false;
    }
    frame->setTransparency(true);
    frame->registerMouseObserver(this);
    frame->registerViewAddedRemovedObserver(this);
    frame->enableTooltips(true, 1000);

    if (!buildEditorView())
    {
        discardFailedFrame();
        return false;
    }
    // The tick runs on this frame's event loop (the host's run loop on Linux).
    timer->setFrame(frame);
    timer->setFireTime(kTickPeriodMs);
    timer->start();
    if (connector)
        connector->editorOpened();
    return true;
}

// Every picture the layout names must decode; an editor with holes in it is not opened.
bool PluginGUI::layoutBitmapsLoad() const
{
    std::list<const std::string*> names;
    description->collectBitmapNames(names);
    for (const std::string* name : names)
        if (!description->getBitmap(name->c_str()))
            return false;
    return true;
}

// A frame that could not be opened or filled: closed, and the state open made released.
void PluginGUI::discardFailedFrame()
{
    CFrame* failed = frame;
    frame = nullptr;
    failed->unregisterMouseObserver(this);
    failed->unregisterViewAddedRemovedObserver(this);
    failed->close();
    releaseOpenState();
}

// The bindings, meter controls and parameter copies that open made.
void PluginGUI::releaseOpenState()
{
    bindings.clear();
    for (CControl* control : meterControls)
        control->forget();
    meterControls.clear();
    for (PluginParameter* p : parameterSnapshot)
        delete p;
    parameterSnapshot.clear();
    openEdits.clear();
}

bool PluginGUI::buildEditorView()
{
    if (!frame || !description)
        return false;
    frame->removeAll(true);
    CView* view = description->createView(templateName.c_str(), this);
    if (!view)
        return false;
    const double width = view->getWidth() * zoom;
    const double height = view->getHeight() * zoom;
    frame->setSize(width, height);
    frame->addView(view);
    frame->setZoom(zoom);
    frame->invalid();
    if (windowFrame)
    {
        windowFrame->resizeFrame(0, 0, width, height);
        windowFrame->enableDesigner(false);
    }
    frame->setFocusDrawingEnabled(false);
    return true;
}

void PluginGUI::close()
{
    // A dialog still open has no editor to answer to: it is ended and its answer dropped.
    presetDialog = nullptr;
    presetDialogWaits = false;
    hostScale.reset();
    endOpenEdits();
    if (connector)
        connector->editorClosing();
    if (!frame)
        return;
    frame->unregisterMouseObserver(this);
    releaseOpenState();
    timer->stop();
    // The views leave while the frame closes; nothing of theirs may reach the plug-in side then.
    CFrame* closing = frame;
    frame = nullptr;
    closing->unregisterViewAddedRemovedObserver(this);
    closing->close();
}

int32_t PluginGUI::getKnobMode() const
{
    if (knobMode == 0 || knobMode == 1)
        return knobMode;
    return 2;
}

CMessageResult PluginGUI::notify(CBaseObject*, IdStringPtr message)
{
    // A modal dialog's message loop inside the tick may let the host release this GUI's owner.
    SharedPointer<PluginGUI> keep(this);
    if (message == CVSTGUITimer::kMsgTimer && frame)
        idleUpdate();
    return kMessageNotified;
}

void PluginGUI::idleUpdate()
{
    pollPresetDialog();
    // The host's echo of a zoom already in force (the user's own pick) resizes nothing.
    if (hostScale)
    {
        const int64_t index = *hostScale;
        hostScale.reset();
        if (zoomForScale(index) != zoom)
            applyScale(index);
    }
    if (connector)
    {
        connector->editorTick();
        for (CControl* control : meterControls)
        {
            if (!control)
                continue;
            // Repainted only while it has something new to show: a new level, or a falling one.
            const auto level = static_cast<float>(connector->normalizedValueOf(control->getTag()));
            if (level == control->getValue() && control->getOldValue() == level)
                continue;
            control->setValue(level);
            control->invalid();
        }
    }
    if (frame)
        frame->idle();
}

ControlBinding* PluginGUI::bindingFor(int32_t tag) const
{
    return bindings.find(tag);
}

PluginParameter* PluginGUI::snapshotParameter(uint32_t id) const
{
    for (PluginParameter* p : parameterSnapshot)
        if (p && p->id == id)
            return p;
    return nullptr;
}

void PluginGUI::addMeterControl(const PluginParameter* parameter, CControl* control)
{
    if (!parameter || !parameter->feedsMeter || !control)
        return;
    if (std::find(meterControls.begin(), meterControls.end(), control) != meterControls.end())
        return;
    control->remember();
    meterControls.push_back(control);
}

void PluginGUI::removeMeterControl(CControl* control)
{
    auto it = std::find(meterControls.begin(), meterControls.end(), control);
    if (it == meterControls.end())
        return;
    meterControls.erase(it);
    control->forget();
}

void PluginGUI::registerControl(int32_t tag, CControl* control)
{
    PluginParameter* snapshot = snapshotParameter(static_cast<uint32_t>(tag));
    addMeterControl(snapshot, control);
    bindings.bind(tag, control, snapshot);
}

void PluginGUI::unregisterControl(int32_t tag, CControl* control)
{
    bindings.unbind(tag, control);
    removeMeterControl(control);
}

void PluginGUI::controlTagDidChange(CControl* control)
{
    if (!control || control->getTag() == -1 || control->getListener() != this)
        return;
    if (control->getTag() == kTagXYTrackpad && padTagDidChange(control))
        return;
    registerControl(control->getTag(), control);
    refreshControls(control->getTag());
}

void PluginGUI::controlTagWillChange(CControl* control)
{
    if (!control || control->getTag() == -1 || control->getListener() != this)
        return;
    if (bindingFor(control->getTag()))
        unregisterControl(control->getTag(), control);
}

void PluginGUI::onViewRemoved(CFrame*, CView* view)
{
    if (auto* custom = dynamic_cast<ICustomView*>(view); custom && connector)
        connector->detachCustomView(custom);
    auto* control = dynamic_cast<CControl*>(view);
    if (!control || control->getTag() == -1)
        return;
    if (padRemoved(control))
        return;
    unregisterControl(control->getTag(), control);
}

double PluginGUI::pluginPosition(uint32_t tag)
{
    return connector ? connector->normalizedValueOf(tag) : 0.0;
}

void PluginGUI::refreshControls(int32_t tag)
{
    if (connector)
    {
        const float position = static_cast<float>(pluginPosition(static_cast<uint32_t>(tag)));
        if (ControlBinding* binding = bindingFor(tag))
            binding->applyPlainValue(binding->plainFromPosition(position), nullptr);
    }
    if (tag == kTagScaleGuiSize)
        if (ControlBinding* binding = bindingFor(tag))
            applyScale(static_cast<int64_t>(binding->parameter.plainValue()));
}

void PluginGUI::applyScale(int64_t index)
{
    zoom = zoomForScale(index);
    const double width = guiWidth * zoom;
    const double height = guiHeight * zoom;
    if (frame)
    {
        frame->setSize(width, height);
        frame->setZoom(zoom);
        frame->invalid();
    }
    if (windowFrame)
        windowFrame->resizeFrame(0, 0, width, height);
}

void PluginGUI::controlBeginEdit(CControl* control)
{
    if (!connector || !frame)
        return;
    for (const uint32_t tag : editedTags(control))
    {
        ++openEdits[tag];
        connector->beginControlEdit(tag);
    }
}

void PluginGUI::controlEndEdit(CControl* control)
{
    if (!connector || !frame)
        return;
    for (const uint32_t tag : editedTags(control))
    {
        // An end without a begin here (the edit was already ended by close) is not passed on.
        auto it = openEdits.find(tag);
        if (it == openEdits.end())
            continue;
        if (--it->second == 0)
            openEdits.erase(it);
        connector->endControlEdit(tag);
    }
}

void PluginGUI::valueChanged(CControl* control)
{
    // Only an open editor speaks for the user; views taken down with the frame report nothing.
    if (!control || !frame)
        return;
    const int32_t tag = control->getTag();
    if (connector && connector->interceptValue(static_cast<uint32_t>(tag), control->getValueNormalized()))
        return;

    double position = control->getValueNormalized();
    double plain = 0.0;
    if (tag == kTagScaleGuiSize)
    {
        applyScale(static_cast<int64_t>(control->getValue()));
        ControlBinding* binding = bindingFor(tag);
        if (!binding)
            return;
        binding->applyNormalizedValue(static_cast<float>(position), control);
        plain = binding->plainFromPosition(static_cast<float>(position));
    }
    else if (tag == kTagWritePresetFile)
    {
        writePresetFile();
        control->setValue(0.0f);
        return;
    }
    else if (padValueChanged(control))
    {
        return;
    }
    else if (ControlBinding* binding = bindingFor(tag))
    {
        if (auto* label = dynamic_cast<CTextLabel*>(control))
        {
            bool accepted = false;
            reportTypedValue(label, *binding, plain, position, accepted);
            if (!accepted)
                return;
        }
        else
        {
            binding->applyNormalizedValue(static_cast<float>(position), control);
            plain = binding->plainFromPosition(static_cast<float>(position));
        }
    }
    if (connector)
        connector->controlChanged(static_cast<uint32_t>(tag), plain, position);
}

// A value typed into a label: a number is clamped into the parameter's range and shown in the
// parameter's own format; anything else puts the previous text back.
void PluginGUI::reportTypedValue(CControl* control, ControlBinding& binding, double& plain, double& position,
                                 bool& accepted)
{
    auto* label = static_cast<CTextLabel*>(control);
    const TypedValue typed = parseTypedValue(label->getText());
    if (!typed.accepted)
    {
        PluginParameter previous(binding.parameter);
        label->setText(previous.displayText());
        label->invalid();
        return;
    }
    float value = typed.value;
    value = std::min(value, static_cast<float>(binding.parameter.rangeHigh));
    value = std::max(value, static_cast<float>(binding.parameter.rangeLow));
    binding.applyPlainValue(value, label);
    PluginParameter shown(binding.parameter);
    label->setText(shown.displayText());
    label->invalid();
    position = shown.normalizedValue(true);
    plain = value;
    accepted = true;
}

CView* PluginGUI::createView(const UIAttributes& attributes, const IUIDescription* layout)
{
    return createCustomView(*this, attributes, layout);
}

IController* PluginGUI::createSubController(UTF8StringPtr name, const IUIDescription*)
{
    if (name && std::string(name).find("KnobLinkController") != std::string::npos)
        return new KnobLinkController(*this);
    return nullptr;
}

// The XY pad is bound under the two tags its axes drive, not under its own tag.
bool PluginGUI::padTagDidChange(CControl* control)
{
    auto* pad = dynamic_cast<CXYPadEx*>(control);
    if (!pad)
        return false;
    for (const int32_t axisTag : {pad->getXTag(), pad->getYTag()})
    {
        if (axisTag == -1)
            continue;
        registerControl(axisTag, pad);
        refreshControls(axisTag);
    }
    return true;
}

bool PluginGUI::padRemoved(CControl* control)
{
    auto* pad = dynamic_cast<CXYPadEx*>(control);
    if (!pad)
        return false;
    for (const int32_t axisTag : {pad->getXTag(), pad->getYTag()})
        if (axisTag != -1)
            unregisterControl(axisTag, pad);
    return true;
}

bool PluginGUI::padValueChanged(CControl* control)
{
    auto* pad = dynamic_cast<CXYPadEx*>(control);
    if (!pad)
        return false;
    float positions[2];
    CXYPadEx::positionsFromValue(pad->getValue(), positions[0], positions[1]);
    const int32_t axisTags[2] = {pad->getXTag(), pad->getYTag()};
    for (int axis = 0; axis < 2; ++axis)
    {
        // An axis that drives no parameter has nothing to report.
        if (axisTags[axis] == -1)
            continue;
        double plain = 0.0;
        if (ControlBinding* binding = bindingFor(axisTags[axis]))
        {
            binding->applyNormalizedValue(positions[axis], pad);
            plain = binding->plainFromPosition(positions[axis]);
        }
        if (connector)
            connector->controlChanged(static_cast<uint32_t>(axisTags[axis]), plain, positions[axis]);
    }
    return true;
}

// The parameters a control's edit concerns: its tag, or both axes of a pad.
std::vector<uint32_t> PluginGUI::editedTags(CControl* control) const
{
    std::vector<uint32_t> tags;
    if (auto* pad = dynamic_cast<CXYPadEx*>(control))
    {
        for (const int32_t axisTag : {pad->getXTag(), pad->getYTag()})
            if (axisTag != -1)
                tags.push_back(static_cast<uint32_t>(axisTag));
    }
    else if (control && control->getTag() != -1)
    {
        tags.push_back(static_cast<uint32_t>(control->getTag()));
    }
    return tags;
}

// Edits still open when the editor closes (a drag cut short by the host removing the view) are
// ended for the plug-in side, so the host never keeps a parameter touched.
void PluginGUI::endOpenEdits()
{
    std::map<uint32_t, int32_t> open;
    open.swap(openEdits);
    if (!connector)
        return;
    for (const auto& [tag, count] : open)
        for (int32_t i = 0; i < count; ++i)
            connector->endControlEdit(tag);
}
} // namespace VSTGUI
