// dock-vantrel-test-windows <title> <rrggbb> <x,y,width,height> …: one process that opens one window per triple
// on the X server named by DISPLAY, each titled (WM_NAME and _NET_WM_NAME), owned by this process (_NET_WM_PID)
// and painted one flat colour by the server (its background pixel). Prints "ready" and the window ids once all
// are mapped; then takes "unmap <i>" and "map <i>" on standard input, answering "done" when the server has done
// it (keeping WM_STATE as a window manager would), and ends when standard input closes. Beside them it keeps a
// toolkit's helper windows that no window list shows. "manage <i> <i> …" stands in for a window manager's root
// window properties; "paint <i> <rrggbb>" paints a window another colour; "press <button>" and "release <button>"
// press and release a button of the server's pointer where it is (XTEST), as the user would.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (argc - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: %s <title> <rrggbb> <x,y,width,height> …\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t netWmPid = atom(connection, "_NET_WM_PID");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t wmState = atom(connection, "WM_STATE");
    const xcb_atom_t supportingCheck = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t clientList = atom(connection, "_NET_CLIENT_LIST");
    const xcb_atom_t clientListStacking = atom(connection, "_NET_CLIENT_LIST_STACKING");
    const xcb_atom_t activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
    const uint32_t pid = static_cast<uint32_t>(getpid());
    std::vector<xcb_window_t> windows;
    for (int i = 1; i + 2 < argc; i += 3) {
        const char* title = argv[i];
        const uint32_t colour = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 16));
        int x = 0, y = 0, width = 0, height = 0;
        if (std::sscanf(argv[i + 2], "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "bad frame %s\n", argv[i + 2]);
            return 2;
        }
        const xcb_window_t window = xcb_generate_id(connection);
        // Override-redirect is not set: a window manager, when one runs, manages these like any app's windows.
        const uint32_t values[] = {colour, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const uint32_t length = static_cast<uint32_t>(std::strlen(title));
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length,
                            title);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmName, utf8, 8, length, title);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(connection, window);
        windows.push_back(window);
    }
    // Windows a toolkit keeps beside its app windows, which no window list shows: a hidden helper (a selection
    // owner), an input-only window and a mapped tooltip that the window manager leaves alone (override-redirect).
    const char helperName[] = "Selection Owner";
    const xcb_window_t helper = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, helper, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, helper, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof helperName - 1, helperName);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, helper, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    const xcb_window_t inputOnly = xcb_generate_id(connection);
    xcb_create_window(connection, 0, inputOnly, screen->root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, inputOnly, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, inputOnly);
    const char tooltipName[] = "Tooltip";
    const xcb_window_t tooltip = xcb_generate_id(connection);
    const uint32_t tooltipValues[] = {0xffffe0, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, tooltip, screen->root, 1210, 770, 60, 30, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                      tooltipValues);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, tooltip, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof tooltipName - 1, tooltipName);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, tooltip, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, tooltip);

    sync(connection);
    std::string ready = "ready";
    for (xcb_window_t window : windows) {
        ready += ' ';
        ready += std::to_string(window);
    }
    std::printf("%s\n", ready.c_str());
    std::fflush(stdout);

    std::string pending;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event); // the server repaints the background itself
        if (xcb_connection_has_error(connection))
            return 1;
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(connection), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (!(fds[0].revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[256];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0)
            break;
        pending.append(buffer, static_cast<size_t>(count));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            unsigned index = 0;
            char verb[16] = {};
            if (line.rfind("manage", 0) == 0) {
                // The root window's properties as a window manager keeps them: its check window, the client list
                // (and its stacking, bottom first) in the order given, and the last of them active.
                std::vector<xcb_window_t> managed;
                size_t at = 6;
                while (at < line.size()) {
                    char* next = nullptr;
                    const unsigned long value = std::strtoul(line.c_str() + at, &next, 10);
                    if (next == line.c_str() + at)
                        break;
                    if (value < windows.size())
                        managed.push_back(windows[value]);
                    at = size_t(next - line.c_str());
                }
                const uint32_t managedCount = static_cast<uint32_t>(managed.size());
                for (xcb_window_t holder : {screen->root, helper})
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, holder, supportingCheck, XCB_ATOM_WINDOW, 32,
                                        1, &helper);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, clientList, XCB_ATOM_WINDOW, 32,
                                    managedCount, managed.data());
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, clientListStacking,
                                    XCB_ATOM_WINDOW, 32, managedCount, managed.data());
                if (!managed.empty())
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, activeWindow, XCB_ATOM_WINDOW,
                                        32, 1, &managed.back());
                sync(connection);
                std::printf("done\n");
            } else if (char colourText[16] = {};
                       std::sscanf(line.c_str(), "paint %u %15s", &index, colourText) == 2 && index < windows.size()) {
                const uint32_t colour = static_cast<uint32_t>(std::strtoul(colourText, nullptr, 16));
                xcb_change_window_attributes(connection, windows[index], XCB_CW_BACK_PIXEL, &colour);
                xcb_clear_area(connection, 0, windows[index], 0, 0, 0, 0);
                sync(connection);
                std::printf("done\n");
            } else if (unsigned button = 0; std::sscanf(line.c_str(), "press %u", &button) == 1 ||
                                            std::sscanf(line.c_str(), "release %u", &button) == 1) {
                const uint8_t type = line.rfind("press", 0) == 0 ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
                const bool known = button >= 1 && button <= 5;
                xcb_generic_error_t* error =
                    known ? xcb_request_check(
                                connection, xcb_test_fake_input_checked(connection, type, static_cast<uint8_t>(button),
                                                                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0))
                          : nullptr;
                std::printf(known && !error ? "done\n" : "failed\n");
                std::free(error);
            } else if (std::sscanf(line.c_str(), "%15s %u", verb, &index) == 2 && index < windows.size()) {
                // WM_STATE as a window manager keeps it: Iconic for a window taken off the screen, Normal when back.
                const bool map = std::strcmp(verb, "map") == 0;
                const uint32_t state[] = {map ? 1u : 3u, XCB_NONE};
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windows[index], wmState, wmState, 32, 2, state);
                if (map)
                    xcb_map_window(connection, windows[index]);
                else
                    xcb_unmap_window(connection, windows[index]);
                sync(connection);
                std::printf("done\n");
            } else {
                std::printf("failed\n");
            }
            std::fflush(stdout);
        }
    }
    xcb_disconnect(connection);
    return 0;
}
