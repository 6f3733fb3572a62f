#include "hostededitor.h"
#include "hostrunloop.h"

#include <cstdint>

using namespace Steinberg;

namespace
{
// Before attaching, a view may not know its size yet.
constexpr int kFallbackWidth = 400;
constexpr int kFallbackHeight = 300;
} // namespace

std::unique_ptr<HostedEditor> HostedEditor::open(Vst::IEditController* controller, HostRunLoop* runLoop,
                                                 const Options& options, std::string& error)
{
    if (!controller)
    {
        error = "no controller";
        return nullptr;
    }
    std::unique_ptr<HostedEditor> editor(new HostedEditor());
    editor->view = owned(controller->createView(Vst::ViewType::kEditor));
    if (!editor->view)
    {
        error = "the controller offers no \"editor\" view";
        return nullptr;
    }
    if (editor->view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        error = "the view does not accept \"X11EmbedWindowID\" windows";
        editor->view = nullptr;
        return nullptr;
    }
    ViewRect initial;
    const bool sized =
        editor->view->getSize(&initial) == kResultOk && initial.getWidth() > 0 && initial.getHeight() > 0;
    editor->hostWindow =
        HostWindow::create(sized ? initial.getWidth() : kFallbackWidth,
                           sized ? initial.getHeight() : kFallbackHeight, options.title, error);
    if (!editor->hostWindow)
    {
        editor->view = nullptr;
        return nullptr;
    }
    HostWindow* window = editor->hostWindow.get();
    editor->frame = std::make_unique<HostPlugFrame>(options.offerRunLoop ? runLoop : nullptr,
                                                    [window](int w, int h) { window->resize(w, h); });
    if (options.callSetFrame)
    {
        editor->view->setFrame(editor->frame.get());
        editor->frameSet = true;
    }
    window->show();
    void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(window->id()));
    if (editor->view->attached(parent, kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        error = "the view refused to attach to the window";
        if (editor->frameSet)
            editor->view->setFrame(nullptr);
        editor->view = nullptr;
        return nullptr;
    }
    // A view that did not ask for a size (it has no frame to ask) still tells it when asked; the
    // host resizes its window and, as after any resize of its own, tells the view with onSize.
    ViewRect attachedSize;
    if (editor->frame->resizeCount() == 0 && editor->view->getSize(&attachedSize) == kResultOk &&
        attachedSize.getWidth() > 0 && attachedSize.getHeight() > 0)
    {
        window->resize(attachedSize.getWidth(), attachedSize.getHeight());
        editor->view->onSize(&attachedSize);
    }
    return editor;
}

HostedEditor::~HostedEditor()
{
    close();
}

void HostedEditor::close()
{
    if (!view)
        return;
    view->removed();
    if (frameSet)
        view->setFrame(nullptr);
    frameSet = false;
    view = nullptr;
}

xcb_window_t HostedEditor::editorWindow() const
{
    const auto kids = hostWindow->children();
    return kids.empty() ? 0 : kids.front();
}
