/*
 * Answers questions about X11 windows and acts on them over one XCB connection that the process
 * shares. The public calls that need the server go through withConnection(), which takes a copy of
 * the connection from connect(), runs a lambda on it and tries once more on a new connection when
 * the first has broken. The helpers prefer the properties a window manager keeps and fall back to
 * the plain window tree. A window can vanish between two requests, so a failed reply becomes an
 * empty or default result. Pictures come from a window's Composite pixmap where possible, else
 * from the screen.
 */
#include "WindowServer.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/composite.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_image.h>

namespace {

constexpr quint32 normalState = 1;
constexpr quint32 iconicState = 3;

// XCB hands over replies as malloc memory that the caller must free, so a unique_ptr of one needs
// free() in place of delete.
template <class T> struct FreeDeleter
{
    void operator()(T* pointer) const { std::free(pointer); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// One connection as a caller uses it: a copy, so that a connection made again meanwhile on another thread does
// not change the one a caller's requests and replies go through.
struct Connection
{
    // Copies share these pointers and own nothing: only Shared disconnects a connection once it
    // has been stored there.
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_ewmh_connection_t ewmh = {};
    xcb_atom_t wmState = XCB_ATOM_NONE;
    // The server offers Composite 0.2 or later: windows are read from their own pixmaps.
    bool composite = false;
};

// The process's connection. xcb connections may be used from any thread; the mutex guards making and replacing it.
struct Shared
{
    QMutex mutex;
    // The value of DISPLAY that current was made with; connect() compares it to notice a change.
    QByteArray display;
    Connection current;
    // Another thread may still use a connection that went away: it is kept, broken, until the process ends.
    QList<Connection> retired;

    // Sets the current connection aside without disconnecting it. connect() calls this with the
    // mutex held.
    void close()
    {
        if (!current.connection)
            return;
        retired.append(current);
        current = {};
    }
    ~Shared()
    {
        // Moves the current connection in with the retired ones, so that one loop ends them all.
        close();
        for (Connection& old : retired) {
            xcb_ewmh_connection_wipe(&old.ewmh);
            xcb_disconnect(old.connection);
        }
    }
};

Shared& shared()
{
    static Shared connection;
    return connection;
}

// The 0 for only_if_exists lets the server create a missing atom, so XCB_ATOM_NONE means here that
// the request itself failed.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The connection, its first screen and its EWMH atoms; nothing without a server. Made again when the server went
// away or DISPLAY names another one.
std::optional<Connection> connect()
{
    Shared& shared = ::shared();
    // Held through the whole setup, round trips included, so that two threads that find no
    // connection do not each make one.
    QMutexLocker lock(&shared.mutex);
    const QByteArray display = qgetenv("DISPLAY");
    if (shared.current.connection && (xcb_connection_has_error(shared.current.connection) || display != shared.display))
        shared.close();
    if (shared.current.connection)
        return shared.current;
    // When DISPLAY has been emptied, the connection to the former server was already retired
    // above.
    if (display.isEmpty())
        return std::nullopt;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screenNumber);
    // xcb_connect returns an object even on failure, never null. The error has to be asked for,
    // and the object still has to be released.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    // The screen number counts from 0: a display of ":0.1" gives 1, and the loop steps once to the
    // second screen.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    Connection made;
    made.connection = connection;
    made.screen = screens.data;
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection, &made.ewmh);
    if (!xcb_ewmh_init_atoms_replies(&made.ewmh, cookies, nullptr)) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    made.wmState = internAtom(connection, "WM_STATE");
    // This data belongs to the connection's own cache, so it is not put into a Reply, which would
    // free it.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_composite_id);
    if (extension && extension->present) {
        Reply<xcb_composite_query_version_reply_t> version(
            xcb_composite_query_version_reply(connection, xcb_composite_query_version(connection, 0, 4), nullptr));
        // Naming a window's pixmap came with version 0.2: 0.4 and 1.0 pass, 0.1 does not.
        made.composite = version && (version->major_version > 0 || version->minor_version >= 2);
    }
    // Stored only when everything above has succeeded, so a failed attempt leaves no half-made
    // connection for the next caller.
    shared.current = made;
    shared.display = display;
    return made;
}

// Runs f on the connection; when the connection turns out to be broken (the server went away since it was made,
// or DISPLAY names a new one on the same number), once more on a new one.
template <class F> auto withConnection(F f, decltype(f(nullptr)) none)
{
    // f may run twice, so its requests must bear repeating. The value none is returned when no
    // connection can be had.
    std::optional<Connection> c = connect();
    if (!c)
        return none;
    auto result = f(&*c);
    // Errors of requests nobody checked arrive as events; nothing here reads events, so they are dropped.
    while (xcb_generic_event_t* event = xcb_poll_for_event(c->connection))
        std::free(event);
    // Asked after f has run, because a lost server often shows only once a request or a reply
    // fails.
    if (!xcb_connection_has_error(c->connection))
        return result;
    // connect() sees the error on the stored connection, retires it and makes another. The result
    // of this second run is returned without a further check.
    c = connect();
    return c ? f(&*c) : none;
}

// A window manager that follows EWMH names a window of its own in a property of the root window.
// Callers use this to decide whether to ask the manager or to do its work themselves.
bool windowManagerRuns(Connection* c)
{
    xcb_window_t check = XCB_NONE;
    return xcb_ewmh_get_supporting_wm_check_reply(&c->ewmh, xcb_ewmh_get_supporting_wm_check(&c->ewmh, c->screen->root),
                                                  &check, nullptr) &&
           check != XCB_NONE;
}

// Nothing means that the property could not be read, and callers then walk the root's children. An
// empty list is a real answer: the manager has no clients. The stacking list runs from bottom to
// top, the other one by age.
std::optional<QList<quint32>> windowListProperty(Connection* c, bool stacking)
{
    xcb_ewmh_get_windows_reply_t list;
    const xcb_get_property_cookie_t cookie =
        stacking ? xcb_ewmh_get_client_list_stacking(&c->ewmh, 0) : xcb_ewmh_get_client_list(&c->ewmh, 0);
    if (!xcb_ewmh_get_windows_reply(&c->ewmh, cookie, &list, nullptr))
        return std::nullopt;
    QList<quint32> windows;
    windows.reserve(list.windows_len);
    for (uint32_t i = 0; i < list.windows_len; ++i)
        windows.append(list.windows[i]);
    // The list points into the reply's memory, so the numbers are copied out before this releases
    // it.
    xcb_ewmh_get_windows_reply_wipe(&list);
    return windows;
}

// The server lists children from bottom to top, the same order as the stacking property, so
// stackingOrder() can treat both alike.
QList<quint32> rootChildren(Connection* c)
{
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c->connection, xcb_query_tree(c->connection, c->screen->root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // The children lie inside the reply, which is freed on return; the list takes its own copy.
    return QList<quint32>(children, children + xcb_query_tree_children_length(tree.get()));
}

// Viewable asks more than mapped: a mapped window inside an unmapped parent does not count.
bool isViewable(Connection* c, xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c->connection, xcb_get_window_attributes(c->connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Relies on the client having set _NET_WM_PID itself. Without the property there is no answer,
// which describe() records as process 0.
std::optional<qint32> processOf(Connection* c, xcb_window_t window)
{
    uint32_t pid = 0;
    if (!xcb_ewmh_get_wm_pid_reply(&c->ewmh, xcb_ewmh_get_wm_pid(&c->ewmh, window), &pid, nullptr))
        return std::nullopt;
    return static_cast<qint32>(pid);
}

std::optional<QString> titleOf(Connection* c, xcb_window_t window)
{
    xcb_ewmh_get_utf8_strings_reply_t name;
    // The UTF-8 _NET_WM_NAME comes first, as the older WM_NAME may not hold every character. Its
    // text has no terminating null, hence the explicit length.
    if (xcb_ewmh_get_wm_name_reply(&c->ewmh, xcb_ewmh_get_wm_name(&c->ewmh, window), &name, nullptr)) {
        QString title = QString::fromUtf8(name.strings, name.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        return title;
    }
    // The length counts 32-bit units, so 4096 reads at most 16384 bytes of the title.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c->connection, xcb_get_property(c->connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    // Text comes as 8-bit items. A property of type none is one the window does not have.
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
        return std::nullopt;
    // WM_NAME is Latin-1 (STRING) unless the client says otherwise.
    const char* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length) : QString::fromUtf8(bytes, length);
}

// A window may list several types. The loop passes over those it does not know and stops at the
// first desktop or dock type, so a list of normal and dock gives 20. No list, or no known type,
// gives 0.
int layerOf(Connection* c, xcb_window_t window)
{
    xcb_ewmh_get_atoms_reply_t types;
    if (!xcb_ewmh_get_wm_window_type_reply(&c->ewmh, xcb_ewmh_get_wm_window_type(&c->ewmh, window), &types, nullptr))
        return 0;
    int layer = 0;
    for (uint32_t i = 0; i < types.atoms_len && layer == 0; ++i) {
        if (types.atoms[i] == c->ewmh._NET_WM_WINDOW_TYPE_DESKTOP)
            layer = -2147483624; // the Mac's desktop level
        else if (types.atoms[i] == c->ewmh._NET_WM_WINDOW_TYPE_DOCK)
            layer = 20;
    }
    xcb_ewmh_get_atoms_reply_wipe(&types);
    return layer;
}

// The geometry's own position is relative to the parent, which may be a window manager's frame, so
// only its size is used. Translating the window's corner to the root gives the screen position: a
// client at (4, 24) in a borderless frame at (100, 50) lands at (104, 74).
std::optional<QRectF> frameOf(Connection* c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c->connection, xcb_get_geometry(c->connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c->connection, xcb_translate_coordinates(c->connection, window, c->screen->root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    return QRectF(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

bool hasIconicState(Connection* c, xcb_window_t window)
{
    if (c->wmState == XCB_ATOM_NONE)
        return false;
    // WM_STATE holds two 32-bit values, the state and an icon window, and its type is the same
    // atom as its name. The checks on format and length come before the read, as an empty property
    // has no value to point to.
    Reply<xcb_get_property_reply_t> state(xcb_get_property_reply(
        c->connection, xcb_get_property(c->connection, 0, window, c->wmState, c->wmState, 0, 2), nullptr));
    return state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4 &&
           *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == iconicState;
}

// Without a window manager's client list: a root child that an app shows (mapped, or iconic by its WM_STATE), not
// a menu or tooltip (override-redirect) nor an input-only or hidden helper window such as a selection owner.
bool isAppWindow(Connection* c, xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c->connection, xcb_get_window_attributes(c->connection, window), nullptr));
    if (!attributes || attributes->override_redirect || attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
        return false;
    // A minimized window is unmapped, so the map state alone would leave it out.
    return attributes->map_state == XCB_MAP_STATE_VIEWABLE || hasIconicState(c, window);
}

// Tries three signs in turn: the iconic WM_STATE, the hidden state of EWMH, and last the map
// state. Any window that is not viewable therefore counts as iconic, whatever its properties say.
bool isIconic(Connection* c, xcb_window_t window)
{
    if (hasIconicState(c, window))
        return true;
    xcb_ewmh_get_atoms_reply_t states;
    if (xcb_ewmh_get_wm_state_reply(&c->ewmh, xcb_ewmh_get_wm_state(&c->ewmh, window), &states, nullptr)) {
        bool hidden = false;
        for (uint32_t i = 0; i < states.atoms_len; ++i)
            hidden = hidden || states.atoms[i] == c->ewmh._NET_WM_STATE_HIDDEN;
        xcb_ewmh_get_atoms_reply_wipe(&states);
        if (hidden)
            return true;
    }
    return !isViewable(c, window);
}

std::optional<ShareableWindow> describe(Connection* c, xcb_window_t window)
{
    // Asked first because it fails when the window is gone. The other parts have fallbacks: a
    // window without a process, title or type is still described.
    const std::optional<QRectF> frame = frameOf(c, window);
    if (!frame)
        return std::nullopt;
    ShareableWindow described;
    described.windowID = window;
    described.owningProcessID = processOf(c, window).value_or(0);
    described.title = titleOf(c, window);
    described.frame = *frame;
    described.windowLayer = layerOf(c, window);
    // Both tests are needed: a window manager may keep a window mapped while marking it hidden.
    described.onScreen = isViewable(c, window) && !isIconic(c, window);
    return described;
}

// The top-level window that holds window: itself or the ancestor just below the root.
xcb_window_t topLevel(Connection* c, xcb_window_t window)
{
    // The input focus often lies in a nested window. With C inside B inside A and A just below the
    // root, C leads to A. The limit of 64 steps bounds the round trips; the root itself, or a
    // window that is gone, gives XCB_NONE.
    for (int depth = 0; depth < 64 && window != XCB_NONE && window != c->screen->root; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c->connection, xcb_query_tree(c->connection, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == c->screen->root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

// A round trip: every request sent before it has been handled when it returns.
void sync(Connection* c)
{
    // The focus is not wanted, only its reply. Waiting for it also sends out requests still in the
    // local buffer, which the server handles in order.
    std::free(xcb_get_input_focus_reply(c->connection, xcb_get_input_focus(c->connection), nullptr));
}

// Requests without a reply do not tell the caller that the window is missing, so the methods that
// change a window ask this first.
bool exists(Connection* c, xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c->connection, xcb_get_geometry(c->connection, window), nullptr));
    return geometry != nullptr;
}

QImage toImage(xcb_image_t* image, uint8_t depth)
{
    const bool alpha = depth == 32;
    QImage converted(image->width, image->height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // An image that could not be allocated has no lines to write to.
    if (converted.isNull())
        return {};
    // Through xcb-image's reader, assuming the usual 8-bit red, green and blue masks.
    for (int y = 0; y < image->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(converted.scanLine(y));
        for (int x = 0; x < image->width; ++x)
            line[x] = 0xff000000u |
                      static_cast<QRgb>(xcb_image_get_pixel(image, static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
    }
    return converted;
}

// Depth is not storage size: a pixel of depth 24 commonly takes 32 bits, and the server states
// which it uses. The result points into the connection's setup data and must not be freed.
const xcb_format_t* pixmapFormat(Connection* c, uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(c->connection);
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i) {
        if (formats[i].depth == depth)
            return &formats[i];
    }
    return nullptr;
}

// The window's pixels in rect (window coordinates). 32-bit pixels in this machine's byte order, the usual case,
// are used where the server's reply holds them; other layouts go through xcb-image's reader.
QImage readImage(Connection* c, xcb_window_t window, const QRect& rect, uint8_t depth, WindowServer::PadByte pad)
{
    const xcb_format_t* format = pixmapFormat(c, depth);
    const bool inPlace = format && format->bits_per_pixel == 32 && (depth == 24 || depth == 32) &&
                         xcb_get_setup(c->connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST &&
                         Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    // The protocol carries positions and sizes as 16-bit values.
    const auto x = static_cast<int16_t>(rect.x());
    const auto y = static_cast<int16_t>(rect.y());
    const auto width = static_cast<uint16_t>(rect.width());
    const auto height = static_cast<uint16_t>(rect.height());
    if (!inPlace) {
        xcb_image_t* image = xcb_image_get(c->connection, window, x, y, width, height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP);
        if (!image)
            return {};
        QImage picture = toImage(image, depth);
        xcb_image_destroy(image);
        return picture;
    }
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c->connection, xcb_get_image(c->connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, width, height, ~0u),
        nullptr);
    if (!reply)
        return {};
    // Widened before multiplying, since two 16-bit sides can exceed an int. A window of 800 by 600
    // has 480000 pixels and needs 1920000 bytes; a shorter reply is refused because the image
    // would read past its end.
    const qsizetype pixels = qsizetype(width) * height;
    if (xcb_get_image_data_length(reply) < pixels * 4) {
        std::free(reply);
        return {};
    }
    // The image uses the reply's memory instead of copying it. Its cleanup function frees the
    // reply with the last copy of the image, so the reply must not be freed here. Four bytes a
    // pixel leave no padding between lines, hence width * 4.
    QImage picture(
        xcb_get_image_data(reply), width, height, width * 4,
        depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32, [](void* owned) { std::free(owned); },
        reply);
    // The pad byte of a 24-bit pixel is the server's to choose.
    if (pad == WindowServer::PadByte::opaque)
        WindowServer::makeOpaque(picture);
    return picture;
}

// The window's own picture, covered parts and parts off the screen included: Composite keeps each redirected window
// in a pixmap of its own. The redirection is automatic (the server goes on showing the window as before) and lasts
// while the window or this connection does.
QImage readComposited(Connection* c, xcb_window_t window, const QSize& size, uint8_t depth, WindowServer::PadByte pad)
{
    // A window redirected before (by this connection or a compositing manager) refuses a second automatic
    // redirection from the same client with an error that changes nothing.
    std::free(xcb_request_check(
        c->connection, xcb_composite_redirect_window_checked(c->connection, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC)));
    // Comes after the redirection, because only a redirected window has a pixmap to name.
    const xcb_pixmap_t pixmap = xcb_generate_id(c->connection);
    if (xcb_generic_error_t* error =
            xcb_request_check(c->connection, xcb_composite_name_window_pixmap_checked(c->connection, window, pixmap))) {
        // Without a pixmap the picture is null, and grab() goes on to read the window from the
        // screen.
        std::free(error);
        return {};
    }
    QImage picture = readImage(c, pixmap, QRect(QPoint(0, 0), size), depth, pad);
    // The name is taken and released for each picture: a resized window gets a new pixmap, and a
    // kept name would go on showing the old one.
    xcb_free_pixmap(c->connection, pixmap);
    return picture;
}

} // namespace

bool WindowServer::available()
{
    return withConnection(
        [](Connection* c) {
            // A connection can look sound until it is used. The round trip brings out a lost
            // server, and withConnection() then tries a new one.
            sync(c);
            return !xcb_connection_has_error(c->connection);
        },
        false);
}

QList<ShareableWindow> WindowServer::clientWindows()
{
    return withConnection(
        [&](Connection* c) -> QList<ShareableWindow> {
            if (!c)
                return {};
            QList<ShareableWindow> windows;
            // With a window manager its client list decides alone, and the filters further down
            // are not applied.
            if (const std::optional<QList<quint32>> list = windowListProperty(c, false)) {
                for (quint32 window : *list) {
                    // A window closed since the list was read has no description and is left out.
                    if (std::optional<ShareableWindow> described = describe(c, window))
                        windows.append(*described);
                }
                return windows;
            }
            for (quint32 window : rootChildren(c)) {
                if (!isAppWindow(c, window))
                    continue;
                std::optional<ShareableWindow> described = describe(c, window);
                // The tree also holds windows no app would list, so here a window needs a process
                // or a title to count.
                if (described && (described->owningProcessID != 0 || described->title))
                    windows.append(*described);
            }
            return windows;
        },
        QList<ShareableWindow>());
}

QList<quint32> WindowServer::stackingOrder()
{
    return withConnection(
        [&](Connection* c) -> QList<quint32> {
            if (!c)
                return {};
            QList<quint32> order;
            if (const std::optional<QList<quint32>> list = windowListProperty(c, true)) {
                order = *list;
            } else {
                for (quint32 window : rootChildren(c)) {
                    if (isViewable(c, window))
                        order.append(window);
                }
            }
            // Both sources run from bottom to top and callers want the frontmost first: 1, 2, 3
            // becomes 3, 2, 1.
            std::reverse(order.begin(), order.end());
            return order;
        },
        QList<quint32>());
}

std::optional<ShareableWindow> WindowServer::window(quint32 windowID)
{
    return withConnection(
        [&](Connection* c) -> std::optional<ShareableWindow> {
            if (!c)
                return std::nullopt;
            // Empty when the window no longer exists.
            return describe(c, windowID);
        },
        std::optional<ShareableWindow>());
}

void WindowServer::makeOpaque(QImage& image)
{
    // In other formats the top byte can be real alpha, so those images are left as they are.
    if (image.format() != QImage::Format_RGB32)
        return;
    // Whole pixels at a time, which the compiler does several at once.
    for (int y = 0; y < image.height(); ++y) {
        // Only the top byte changes: 0x00336699 becomes 0xff336699.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xff000000u;
    }
}

std::optional<QImage> WindowServer::grab(quint32 windowID, PadByte pad)
{
    return withConnection(
        [&](Connection* c) -> std::optional<QImage> {
            // The server keeps no contents to read for a window that is not viewable.
            if (!c || !isViewable(c, windowID))
                return std::nullopt;
            // This reply supplies the depth; the frame supplies the size and the position on the
            // screen.
            Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(c->connection, xcb_get_geometry(c->connection, windowID), nullptr));
            const std::optional<QRectF> frame = frameOf(c, windowID);
            if (!geometry || !frame)
                return std::nullopt;
            if (c->composite) {
                QImage picture = readComposited(c, windowID, frame->toRect().size(), geometry->depth, pad);
                if (!picture.isNull())
                    return picture;
            }
            // Without Composite only the part of the window on the screen can be read, and a covered part shows what
            // covers it.
            const QRect onScreen =
                frame->toRect().intersected(QRect(0, 0, c->screen->width_in_pixels, c->screen->height_in_pixels));
            // Nothing of the window lies on the screen, so there is nothing to read.
            if (onScreen.isEmpty())
                return std::nullopt;
            // Turns screen coordinates into the window's own. A 400 by 300 window at (-50, 10) on
            // a large enough screen shows 350 by 300 pixels from (0, 10), so the offset is (50,
            // 0).
            const QPoint offset = onScreen.topLeft() - frame->toRect().topLeft();
            QImage picture = readImage(c, windowID, QRect(offset, onScreen.size()), geometry->depth, pad);
            if (picture.isNull())
                return std::nullopt;
            // The window was wholly on the screen, so no copy is needed.
            if (onScreen.size() == frame->toRect().size())
                return picture;
            // The result keeps the window's full size even when only a part was read, so positions
            // in it still match the window.
            QImage whole(frame->toRect().size(), picture.format());
            whole.fill(Qt::transparent);
            // Both formats take four bytes a pixel. With an offset of 50 and a visible width of
            // 350, each line is written from byte 200 on and takes 1400 bytes.
            for (int y = 0; y < picture.height(); ++y)
                std::memcpy(whole.scanLine(y + offset.y()) + static_cast<qsizetype>(offset.x()) * 4,
                            picture.constScanLine(y), static_cast<size_t>(picture.width()) * 4);
            return whole;
        },
        std::optional<QImage>());
}

// Also true for a window that is merely unmapped, and false without a server.
bool WindowServer::isMinimized(quint32 windowID)
{
    return withConnection([&](Connection* c) -> bool { return c && isIconic(c, windowID); }, false);
}

bool WindowServer::unminimize(quint32 windowID)
{
    return withConnection(
        [&](Connection* c) -> bool {
            if (!c || !exists(c, windowID))
                return false;
            // With no window manager to keep WM_STATE, the state it would set goes with the map.
            if (!windowManagerRuns(c) && c->wmState != XCB_ATOM_NONE) {
                // The second value is the icon window, of which there is none.
                const uint32_t normal[] = {normalState, XCB_NONE};
                xcb_change_property(c->connection, XCB_PROP_MODE_REPLACE, windowID, c->wmState, c->wmState, 32, 2,
                                    normal);
            }
            // Mapping is how a client asks to leave the iconic state; a window manager receives it
            // as a request.
            xcb_map_window(c->connection, windowID);
            // The source type marks a request made on the user's behalf by a program other than
            // the window's own, as a pager does.
            xcb_ewmh_request_change_active_window(&c->ewmh, 0, windowID, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                                  XCB_CURRENT_TIME, XCB_NONE);
            // Without this the requests could stay in the local buffer after the method returns.
            sync(c);
            // Means that the requests reached the server, not that a window manager followed them.
            return true;
        },
        false);
}

std::optional<bool> WindowServer::pointerButtonHeld()
{
    return withConnection(
        [&](Connection* c) -> std::optional<bool> {
            if (!c)
                return std::nullopt;
            // The root serves only to address the request: the button state covers the pointer
            // wherever it is. No reply gives nothing, which differs from false, no button held.
            Reply<xcb_query_pointer_reply_t> pointer(
                xcb_query_pointer_reply(c->connection, xcb_query_pointer(c->connection, c->screen->root), nullptr));
            if (!pointer)
                return std::nullopt;
            // Buttons 4 and 5 are the wheel's steps, which hold nothing.
            constexpr uint16_t buttons =
                XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
            // The mask also carries modifier keys: button 1 alone (0x0100) gives true, Shift alone
            // (0x0001) gives false.
            return (pointer->mask & buttons) != 0;
        },
        std::optional<bool>());
}

quint32 WindowServer::activeWindow()
{
    return withConnection(
        [&](Connection* c) -> quint32 {
            if (!c)
                return 0;
            // With a window manager its answer stands, even when it is 0 for no active window. The
            // input focus is used only when there is no manager or its property cannot be read.
            if (windowManagerRuns(c)) {
                xcb_window_t active = XCB_NONE;
                if (xcb_ewmh_get_active_window_reply(&c->ewmh, xcb_ewmh_get_active_window(&c->ewmh, 0), &active,
                                                     nullptr))
                    return active;
            }
            Reply<xcb_get_input_focus_reply_t> focus(
                xcb_get_input_focus_reply(c->connection, xcb_get_input_focus(c->connection), nullptr));
            // These two values are modes of the focus, not windows, so there is no parent to look
            // for.
            if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
                return 0;
            return topLevel(c, focus->focus);
        },
        quint32(0));
}

bool WindowServer::activate(quint32 windowID)
{
    return withConnection(
        [&](Connection* c) -> bool {
            if (!c || !exists(c, windowID))
                return false;
            // This is a message to the window manager, which decides whether to follow it.
            xcb_ewmh_request_change_active_window(&c->ewmh, 0, windowID, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                                  XCB_CURRENT_TIME, XCB_NONE);
            // Nobody answers the message without a manager, so the window is raised and focused
            // directly.
            if (!windowManagerRuns(c)) {
                const uint32_t above = XCB_STACK_MODE_ABOVE;
                xcb_configure_window(c->connection, windowID, XCB_CONFIG_WINDOW_STACK_MODE, &above);
                // The server refuses the focus to a window that is not viewable.
                if (isViewable(c, windowID))
                    xcb_set_input_focus(c->connection, XCB_INPUT_FOCUS_PARENT, windowID, XCB_CURRENT_TIME);
            }
            sync(c);
            return true;
        },
        false);
}

bool WindowServer::raise(quint32 windowID)
{
    return withConnection(
        [&](Connection* c) -> bool {
            if (!c || !exists(c, windowID))
                return false;
            // Changes the stacking only and leaves the input focus alone, unlike activate(). A
            // window manager may receive this as a request and decide on it.
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c->connection, windowID, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            // Sends the request out and waits until the server has handled it.
            sync(c);
            return true;
        },
        false);
}
