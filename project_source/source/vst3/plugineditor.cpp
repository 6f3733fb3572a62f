#include "plugineditor.h"

#include "controlbinding.h"
#include "guipluginconnector.h"
#include "hostcallguard.h"
#include "platform.h"
#include "pluginbase.h"
#include "plugincore.h"
#include "vst3plugin.h"

#include "pluginterfaces/gui/iplugview.h"

#if !defined(_WIN32)
#include "vstgui/lib/platform/x11frameconfig.h"
#endif

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Steinberg::Vst::Ostra
{
PluginEditor::PluginEditor(PluginBase* core, GUIPluginConnector* guiConnector,
                           PluginHostConnector* hostConnector, VST3Plugin* plugin)
    : editorGUI(VSTGUI::makeOwned<VST3EditorGUI>()), core(core), guiConnector(guiConnector),
      hostConnector(hostConnector), plugin(plugin)
{
    editorGUI->setViewSide(this);
    if (plugin)
        plugin->addEditor(this);
}

PluginEditor::~PluginEditor()
{
    // A host may release the view while it is still attached.
    hostParameters.stop();
    followPluginSide();
    if (editorGUI->isOpen())
        closeGUI();
    // The toolkit may still hold the GUI: nothing it does from now on reaches this view or the
    // plug-in side.
    editorGUI->setViewSide(nullptr);
    editorGUI->setWindowFrame(nullptr);
    editorGUI->dropConnector();
    if (plugin)
        plugin->removeEditor(this);
}

void PluginEditor::pluginTerminating()
{
    guiThread.expectOwner("IComponent::terminate with an editor open");
    hostParameters.stop();
    core = nullptr;
    guiConnector = nullptr;
    hostConnector = nullptr;
    editorGUI->dropConnector();
}

// The plug-in side is the component's current one: a host that terminates the plug-in under an open
// editor leaves it none, and the editor must not call the connector that went with it.
void PluginEditor::followPluginSide()
{
    if (!plugin)
        return;
    core = plugin->core();
    guiConnector = plugin->guiPluginConnector();
    hostConnector = plugin->pluginHostConnector();
    if (editorGUI->getConnector() != guiConnector)
        editorGUI->dropConnector();
}

// Host changes recorded since the last tick reach the controls here, on the GUI thread.
void PluginEditor::beforeTick()
{
    guiThread.expectOwner("the editor's tick");
    followPluginSide();
    hostParameters.applyChanges(*editorGUI);
}

bool PluginEditor::followedPosition(uint32_t tag, double& position)
{
    return hostParameters.newestValue(tag, position);
}

int64_t PluginEditor::storedScaleIndex() const
{
    if (!guiConnector)
        return -1;
    return static_cast<int64_t>(
        guiConnector->plainValueOf(static_cast<uint32_t>(VSTGUI::PluginGUI::kTagScaleGuiSize)));
}

// Computed from the layout alone: hosts ask before they make the window the editor opens in.
ViewRect PluginEditor::openingRect() const
{
    VSTGUI::CPoint size(editorGUI->getGuiWidth(), editorGUI->getGuiHeight());
    editorGUI->templateSize("Editor", size);
    const double openingZoom =
        guiConnector ? VSTGUI::PluginGUI::zoomForScale(storedScaleIndex()) : editorGUI->getZoom();
    // A display scale the host gave before attaching counts as it will once the frame is open.
    EditorContentScale opening = contentScale;
    opening.setGuiSize(size.x * openingZoom, size.y * openingZoom);
    return opening.windowRect();
}

ViewRect PluginEditor::currentRect() const
{
    return editorGUI->isOpen() ? rect : openingRect();
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type)
{
    if (type && std::strcmp(type, Platform::editorPlatformType()) == 0)
        return kResultOk;
    return kInvalidArgument;
}

// The one platform-specific step: on X11 the frame needs the host's run loop, which the host's
// plug-in frame offers; a Windows frame needs nothing beyond the parent window.
bool PluginEditor::openGUI(void* parent, IGUIPluginConnector* connector)
{
    std::vector<std::unique_ptr<PluginParameter>> copies;
    if (core)
        copies = core->copyParameterList(true);
    std::vector<PluginParameter*> parameters;
    parameters.reserve(copies.size());
    for (const auto& p : copies)
        parameters.push_back(p.get());
#if defined(_WIN32)
    return editorGUI->open("Editor", parent, &parameters, platformType, connector, nullptr);
#else
    VSTGUI::X11::FrameConfig config;
    config.plugFrame = plugFrame;
    return editorGUI->open("Editor", parent, &parameters, platformType, connector, &config);
#endif
}

void PluginEditor::closeGUI()
{
    if (VSTGUI::CFrame* guiFrame = editorGUI->getFrame())
        guiFrame->unregisterScaleFactorChangedListener(this);
    editorGUI->close();
    editorGUI->setWindowFrame(nullptr);
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString)
{
    guiThread.expectOwner("IPlugView::attached");
    // Building the editor allocates and parses; nothing it throws may reach the host.
    return guardHostCall(
        [&]
        {
            // Attached again without a removal in between: start over rather than follow
            // parameters twice.
            if (editorGUI->isOpen())
                removed();
            followPluginSide();
            // The editor opens at the size the host was told before attaching.
            if (guiConnector)
                editorGUI->setOpeningZoom(VSTGUI::PluginGUI::zoomForScale(storedScaleIndex()));
            if (!openGUI(parent, guiConnector))
                return kResultFalse;
            systemWindow = parent;
            followHostParameters();
            editorGUI->setWindowFrame(this);
            VSTGUI::CFrame* guiFrame = editorGUI->getFrame();
            const VSTGUI::CRect& size = guiFrame->getViewSize();
            contentScale.setGuiSize(size.getWidth(), size.getHeight());
            contentScale.setDisplayFactor(guiFrame->getScaleFactor());
            guiFrame->registerScaleFactorChangedListener(this);
            if (contentScale.factor() != 1.0)
                contentScale.applyTo(*guiFrame, editorGUI->getZoom());
            rect = contentScale.windowRect();
            if (plugFrame)
                plugFrame->resizeView(this, &rect);
            return kResultOk;
        });
}

tresult PLUGIN_API PluginEditor::removed()
{
    guiThread.expectOwner("IPlugView::removed");
    return guardHostCall(
        [&]
        {
            hostParameters.stop();
            followPluginSide();
            closeGUI();
            systemWindow = nullptr;
            return kResultOk;
        });
}

// Every parameter the editor can show, whether or not its page is built yet.
void PluginEditor::followHostParameters()
{
    if (!plugin)
        return;
    const VST3EditorGUI& shownIn = *editorGUI;
    hostParameters.follow(
        *plugin, [&shownIn](ParamID id)
        { return shownIn.snapshotParameter(id) || shownIn.bindingFor(static_cast<int32_t>(id)); });
}

tresult PLUGIN_API PluginEditor::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    *size = currentRect();
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize)
{
    guiThread.expectOwner("IPlugView::onSize");
    if (!newSize)
        return kInvalidArgument;
    // A rectangle turned inside out says nothing about a size; keep the current one.
    if (newSize->right < newSize->left || newSize->bottom < newSize->top)
        return kInvalidArgument;
    // Before attach there is no frame to size: the editor opens at its own size.
    if (!editorGUI->isOpen())
    {
        const ViewRect opening = openingRect();
        return newSize->getWidth() == opening.getWidth() && newSize->getHeight() == opening.getHeight()
                   ? kResultOk
                   : kResultFalse;
    }
    return guardHostCall(
        [&]
        {
            if (VSTGUI::CFrame* guiFrame = editorGUI->getFrame())
                guiFrame->setSize(static_cast<double>(newSize->right) - newSize->left,
                                  static_cast<double>(newSize->bottom) - newSize->top);
            rect = ViewRect(0, 0, newSize->getWidth(), newSize->getHeight());
            return kResultOk;
        });
}

tresult PLUGIN_API PluginEditor::setFrame(IPlugFrame* frame)
{
    plugFrame = frame;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* proposed)
{
    if (!proposed)
        return kInvalidArgument;
    const ViewRect current = currentRect();
    proposed->right = current.right;
    proposed->bottom = current.bottom;
    return kResultFalse;
}

bool PluginEditor::resizeFrame(double, double, double right, double bottom)
{
    // The GUI has sized its frame for its own zoom; the display scale comes on top.
    contentScale.setGuiSize(right, bottom);
    if (contentScale.factor() != 1.0)
        if (VSTGUI::CFrame* guiFrame = editorGUI->getFrame())
            contentScale.applyTo(*guiFrame, editorGUI->getZoom());
    rect = contentScale.windowRect();
    if (plugFrame)
        plugFrame->resizeView(this, &rect);
    return true;
}

tresult PLUGIN_API PluginEditor::setContentScaleFactor(ScaleFactor factor)
{
    return guardHostCall(
        [&]
        {
            if (!contentScale.setHostFactor(factor))
                return kInvalidArgument;
            applyContentScale();
            return kResultOk;
        });
}

void PluginEditor::onScaleFactorChanged(VSTGUI::CFrame*, double newScaleFactor)
{
    const double before = contentScale.factor();
    contentScale.setDisplayFactor(newScaleFactor);
    if (contentScale.factor() != before)
        applyContentScale();
}

// An open editor takes the new scale at once and asks the host for the new window size.
void PluginEditor::applyContentScale()
{
    VSTGUI::CFrame* guiFrame = editorGUI->getFrame();
    if (!guiFrame)
        return;
    contentScale.applyTo(*guiFrame, editorGUI->getZoom());
    rect = contentScale.windowRect();
    if (plugFrame)
        plugFrame->resizeView(this, &rect);
}

tresult PLUGIN_API PluginEditor::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, IPlugViewContentScaleSupport::iid, IPlugViewContentScaleSupport)
    return CPluginView::queryInterface(iid, obj);
}

bool PluginEditor::frameSize(double& left, double& top, double& right, double& bottom)
{
    left = 0.0;
    top = 0.0;
    right = rect.getWidth();
    bottom = rect.getHeight();
    return true;
}
} // namespace Steinberg::Vst::Ostra
