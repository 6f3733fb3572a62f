// The X11 platform: an xcb child window inside the host's window, driven by the host's run loop.
#include "../iplatformframe.h"
#include "vstgui/lib/cframe.h"
#include "x11cairosurface.h"
#include "x11keyboard.h"
#include "x11runloop.h"
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

namespace VSTGUI
{
namespace
{

xcb_visualtype_t* findVisual(xcb_screen_t* screen, xcb_visualid_t id)
{
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == id)
                return v.data;
    return nullptr;
}

// Black with every bit outside the colour masks set: opaque on a visual with alpha (32-bit ARGB),
// plain black on one without.
uint32_t opaqueBlack(const xcb_visualtype_t* visual, uint8_t depth)
{
    const uint32_t all = depth >= 32 ? 0xffffffffu : (1u << depth) - 1u;
    return all & ~(visual->red_mask | visual->green_mask | visual->blue_mask);
}

// X11 sizes are 16-bit; anything odd (negative, NaN, huge) is brought into range.
int windowExtent(CCoord v)
{
    if (!(v >= 1.))
        return 1;
    return v > 32767. ? 32767 : static_cast<int>(v);
}

uint32_t modifierBits(uint16_t state)
{
    uint32_t m = 0;
    if (state & XCB_MOD_MASK_SHIFT)
        m |= kShift;
    if (state & XCB_MOD_MASK_CONTROL)
        m |= kControl;
    if (state & XCB_MOD_MASK_1)
        m |= kAlt;
    return m;
}

uint32_t heldButtons(uint16_t state)
{
    uint32_t b = 0;
    if (state & XCB_BUTTON_MASK_1)
        b |= kLButton;
    if (state & XCB_BUTTON_MASK_2)
        b |= kMButton;
    if (state & XCB_BUTTON_MASK_3)
        b |= kRButton;
    return b;
}

uint32_t buttonBit(xcb_button_t detail)
{
    switch (detail)
    {
    case 1:
        return kLButton;
    case 2:
        return kMButton;
    case 3:
        return kRButton;
    case 8:
        return kButton4;
    case 9:
        return kButton5;
    default:
        return 0;
    }
}

const char* cursorName(CCursorType type)
{
    switch (type)
    {
    case kCursorWait:
        return "watch";
    case kCursorHSize:
        return "sb_h_double_arrow";
    case kCursorVSize:
        return "sb_v_double_arrow";
    case kCursorSizeAll:
        return "fleur";
    case kCursorNESWSize:
        return "bottom_left_corner";
    case kCursorNWSESize:
        return "bottom_right_corner";
    case kCursorCopy:
        return "copy";
    case kCursorNotAllowed:
        return "crossed_circle";
    case kCursorHand:
        return "hand2";
    default:
        return "left_ptr";
    }
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// An embedded client announces itself with _XEMBED_INFO: protocol version 0, flag "mapped".
void setXEmbedInfo(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t atom = internAtom(connection, "_XEMBED_INFO");
    if (atom == XCB_ATOM_NONE)
        return;
    constexpr uint32_t kXEmbedMapped = 1;
    const uint32_t info[] = {0, kXEmbedMapped};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, atom, 32, 2, info);
}

class X11Frame : public IPlatformFrame
{
  public:
    X11Frame(CFrame* frame, Steinberg::Linux::IRunLoop* hostRunLoop) : frame(frame)
    {
        if (hostRunLoop)
            runLoop = std::make_unique<X11::RunLoop>(hostRunLoop);
    }
    ~X11Frame() override;

    bool open(xcb_window_t parent, const CRect& size);
    bool setSize(const CRect& size) override;
    void invalidRect(const CRect& rect) override;
    void setCursor(CCursorType type) override;
    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    void* getPlatformRepresentation() const override
    {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
    }
    ITimerHost* getTimerHost() override { return runLoop.get(); }
    void takeKeyboardFocus(bool take) override;

  private:
    void handleEvents();
    void handleEvent(xcb_generic_event_t* event);
    void paint();
    void requestPaint();
    // Without a host run loop: paint now, taking only the expose events already queued.
    void paintWithoutRunLoop();
    void waitForFirstExpose();

    CFrame* frame;
    // Cleared when this object goes. An event may close the frame, which deletes this object in
    // the middle of the event loop: the loop holds a copy and stops once it reads false.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // nullptr when the host offers no run loop.
    std::unique_ptr<X11::RunLoop> runLoop;
    xcb_connection_t* connection{nullptr};
    xcb_window_t window{0};
    xcb_window_t parentWindow{0};
    xcb_colormap_t colormap{0};
    std::unique_ptr<X11CairoSurface> surface;
    std::unique_ptr<X11Keyboard> keyboard;
    xcb_cursor_context_t* cursorContext{nullptr};
    CRect dirty;
    bool paintPending{false};
    bool painting{false};
    // Double-click detection.
    xcb_button_t lastButton{0};
    xcb_timestamp_t lastPressTime{0};
    CPoint lastPressPoint;
};

X11Frame::~X11Frame()
{
    *alive = false;
    // Nothing of ours may stay registered with the host once the window is gone.
    runLoop.reset();
    surface.reset();
    keyboard.reset();
    if (cursorContext)
        xcb_cursor_context_free(cursorContext);
    if (connection)
    {
        if (window)
            xcb_destroy_window(connection, window);
        if (colormap)
            xcb_free_colormap(connection, colormap);
        xcb_flush(connection);
        xcb_disconnect(connection);
    }
}

// The keyboard is the editor's only while a text edit or menu is open; then it goes back to the
// host's window, so the host's shortcuts keep working.
void X11Frame::takeKeyboardFocus(bool take)
{
    if (!connection || !window)
        return;
    if (take)
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    else if (auto* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr))
    {
        if (focus->focus == window)
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, parentWindow, XCB_CURRENT_TIME);
        std::free(focus);
    }
    xcb_flush(connection);
}

bool X11Frame::open(xcb_window_t parent, const CRect& size)
{
    parentWindow = parent;
    connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection))
        return false;
    // The child takes the parent's visual and depth: GTK 3 and Qt 5 hosts hand windows of
    // another visual than the root's (often 32-bit ARGB), and X refuses a child whose visual
    // or depth does not fit the parent (BadMatch).
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, parent);
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(connection, parent);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryCookie, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr);
    if (!geometry || !attributes)
    {
        std::free(geometry);
        std::free(attributes);
        return false;
    }
    const xcb_window_t root = geometry->root;
    const uint8_t depth = geometry->depth;
    const xcb_visualid_t visualId = attributes->visual;
    std::free(geometry);
    std::free(attributes);
    xcb_screen_t* screen = nullptr;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            screen = it.data;
    xcb_visualtype_t* visual = screen ? findVisual(screen, visualId) : nullptr;
    if (!visual)
        return false;

    // A colormap of the window's visual (the parent's colormap may be of another one) and a
    // border pixel (the parent's border pixmap need not suit): X asks both of a window whose
    // visual is not the root's. Made for every parent alike, so there is one path.
    colormap = xcb_generate_id(connection);
    xcb_create_colormap(connection, XCB_COLORMAP_ALLOC_NONE, colormap, root, visualId);

    const int w = windowExtent(size.getWidth());
    const int h = windowExtent(size.getHeight());
    window = xcb_generate_id(connection);
    // Values in the order of their mask bits.
    const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
    const uint32_t values[] = {opaqueBlack(visual, depth), 0,
                               XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                   XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                   XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                   XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                   XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                               colormap};
    xcb_void_cookie_t cookie = xcb_create_window_checked(
        connection, depth, window, parent, 0, 0, static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, visualId, mask, values);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie))
    {
        std::free(error);
        window = 0;
        return false;
    }
    surface = std::make_unique<X11CairoSurface>(connection, window, visual, depth, w, h);
    if (!surface->isValid())
        return false;
    keyboard = X11Keyboard::create(connection);
    if (xcb_cursor_context_new(connection, screen, &cursorContext) < 0)
        cursorContext = nullptr;
    setXEmbedInfo(connection, window);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    dirty = CRect(0, 0, w, h);

    if (!runLoop)
    {
        std::cerr << "guitoolkit: the host offers no Steinberg::Linux::IRunLoop (no IPlugFrame with one was "
                     "set); the editor is drawn, but its timers and input events will not run\n";
        waitForFirstExpose();
        paintWithoutRunLoop();
        return true;
    }
    if (!runLoop->watchFileDescriptor(xcb_get_file_descriptor(connection), [this]() { handleEvents(); }))
        return false;
    requestPaint();
    return true;
}

// What is drawn before the server has mapped the window is lost; a host without a run loop
// gives no later chance, so wait a little for the window to become visible.
void X11Frame::waitForFirstExpose()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < end)
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        {
            const bool expose = (event->response_type & 0x7f) == XCB_EXPOSE;
            std::free(event);
            if (expose)
                return;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (poll(&fd, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0)
            return;
    }
}

void X11Frame::paintWithoutRunLoop()
{
    if (painting || !connection)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
    {
        if ((event->response_type & 0x7f) == XCB_EXPOSE)
        {
            auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
            dirty.unite(CRect(e->x, e->y, e->x + e->width, e->y + e->height));
        }
        std::free(event);
    }
    paint();
    // A round trip: the picture is on the server when the caller goes on (nobody else will
    // flush our connection later).
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool X11Frame::setSize(const CRect& size)
{
    const int w = windowExtent(size.getWidth());
    const int h = windowExtent(size.getHeight());
    const uint32_t values[] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    surface->resize(w, h);
    dirty = CRect(0, 0, w, h);
    requestPaint();
    return true;
}

void X11Frame::invalidRect(const CRect& rect)
{
    dirty.unite(rect);
    requestPaint();
}

// Repaints happen from the event loop: an expose event to ourselves wakes the host's loop.
void X11Frame::requestPaint()
{
    if (!runLoop)
    {
        paintWithoutRunLoop();
        return;
    }
    if (paintPending || !connection)
        return;
    paintPending = true;
    xcb_expose_event_t event{};
    event.response_type = XCB_EXPOSE;
    event.window = window;
    event.width = 1;
    event.height = 1;
    // The server takes 32 bytes for every sent event, more than this struct holds: the bytes
    // after it go out too and must be defined.
    char wire[32]{};
    static_assert(sizeof event <= sizeof wire, "an X event is 32 bytes on the wire");
    std::memcpy(wire, &event, sizeof event);
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_EXPOSURE, wire);
    xcb_flush(connection);
}

void X11Frame::paint()
{
    paintPending = false;
    if (dirty.isEmpty() || painting)
        return;
    const CRect r = dirty;
    dirty = CRect();
    SharedPointer<CFrame> keep(frame);
    const std::shared_ptr<bool> stillAlive = alive;
    painting = true;
    surface->paint(r, [this](CDrawContext* context, const CRect& rect)
                   { frame->platformDrawRect(context, rect); });
    if (!*stillAlive)
        return;
    painting = false;
    xcb_flush(connection);
}

void X11Frame::setCursor(CCursorType type)
{
    if (!cursorContext)
        return;
    const xcb_cursor_t cursor = xcb_cursor_load_cursor(cursorContext, cursorName(type));
    xcb_change_window_attributes(connection, window, XCB_CW_CURSOR, &cursor);
    xcb_free_cursor(connection, cursor);
    xcb_flush(connection);
}

void X11Frame::handleEvents()
{
    SharedPointer<CFrame> keep(frame);
    const std::shared_ptr<bool> stillAlive = alive;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
    {
        handleEvent(event);
        std::free(event);
        if (!*stillAlive)
            return;
    }
    // A lost display stays readable for ever; stop asking the host to watch it.
    if (xcb_connection_has_error(connection))
    {
        std::cerr << "guitoolkit: the X connection was lost; the editor stops drawing\n";
        runLoop->unwatchFileDescriptor();
        return;
    }
    if (!dirty.isEmpty())
        paint();
    xcb_flush(connection);
}

void X11Frame::handleEvent(xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f)
    {
    case XCB_EXPOSE:
    {
        auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
        // Our own wake-up call (a sent event) carries no area; the dirty rectangle has it.
        if (!(event->response_type & 0x80))
            dirty.unite(CRect(e->x, e->y, e->x + e->width, e->y + e->height));
        if (e->count == 0)
            paint();
        break;
    }
    case XCB_BUTTON_PRESS:
    {
        // A click does not take the keyboard: keys stay with the host (see takeKeyboardFocus).
        auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
        CPoint where(e->event_x, e->event_y);
        const uint32_t mods = modifierBits(e->state);
        if (e->detail >= 4 && e->detail <= 7)
        {
            // Wheel clicks: 4 up, 5 down, 6 left, 7 right.
            const CMouseWheelAxis axis = e->detail <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
            const float distance = (e->detail == 4 || e->detail == 6) ? 1.f : -1.f;
            frame->platformOnMouseWheel(where, axis, distance, CButtonState(mods));
            break;
        }
        uint32_t buttons = buttonBit(e->detail) | mods;
        if (e->detail == lastButton && e->time - lastPressTime < 400 &&
            std::abs(where.x - lastPressPoint.x) < 4 && std::abs(where.y - lastPressPoint.y) < 4)
            buttons |= kDoubleClick;
        lastButton = e->detail;
        lastPressTime = e->time;
        lastPressPoint = where;
        frame->platformOnMouseDown(where, CButtonState(buttons));
        break;
    }
    case XCB_BUTTON_RELEASE:
    {
        auto* e = reinterpret_cast<xcb_button_release_event_t*>(event);
        if (e->detail >= 4 && e->detail <= 7)
            break;
        CPoint where(e->event_x, e->event_y);
        frame->platformOnMouseUp(where, CButtonState(buttonBit(e->detail) | modifierBits(e->state)));
        break;
    }
    case XCB_MOTION_NOTIFY:
    {
        auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
        CPoint where(e->event_x, e->event_y);
        frame->platformOnMouseMoved(where, CButtonState(heldButtons(e->state) | modifierBits(e->state)));
        break;
    }
    case XCB_LEAVE_NOTIFY:
    {
        auto* e = reinterpret_cast<xcb_leave_notify_event_t*>(event);
        CPoint where(e->event_x, e->event_y);
        frame->platformOnMouseExited(where, CButtonState(heldButtons(e->state) | modifierBits(e->state)));
        break;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    {
        auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
        const bool down = (event->response_type & 0x7f) == XCB_KEY_PRESS;
        if (!keyboard)
            break;
        VstKeyCode code = keyboard->translate(e->detail, down);
        if (code.character == 0 && code.virt == 0)
            break;
        if (down)
            frame->platformOnKeyDown(code);
        else
            frame->platformOnKeyUp(code);
        break;
    }
    case XCB_FOCUS_IN:
        frame->platformOnActivate(true);
        break;
    case XCB_FOCUS_OUT:
        frame->platformOnActivate(false);
        break;
    default:
        if (keyboard)
            keyboard->handleEvent(event);
        break;
    }
}

} // namespace

std::unique_ptr<IPlatformFrame> createX11Frame(CFrame* frame, const CRect& size, void* parent,
                                               IPlatformFrameConfig* config)
{
    if (!parent)
        return nullptr;
    Steinberg::Linux::IRunLoop* hostRunLoop = X11::findRunLoop(config);
    auto x11 = std::make_unique<X11Frame>(frame, hostRunLoop);
    if (!x11->open(static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(parent)), size))
        return nullptr;
    return x11;
}

} // namespace VSTGUI
