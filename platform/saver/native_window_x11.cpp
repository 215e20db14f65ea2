#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/saver/saver_services.h"

namespace zentrova::platform {

namespace {

// Qt's own connection to the X server; nullptr on any other platform (offscreen, Wayland).
xcb_connection_t* Connection() {
  auto* app = qGuiApp;
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

bool FitsXid(NativeWindow window) { return window != 0 && window <= 0xFFFFFFFFu; }

// The first 32-bit values of a property of `window`; empty when it is missing or of another type.
std::vector<std::uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t count) {
  std::vector<std::uint32_t> values;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr);
  if (reply != nullptr && reply->format == 32) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  return values;
}

// True when a running window manager says it handles _NET_ACTIVE_WINDOW requests: its check window
// exists and names itself, and _NET_SUPPORTED lists the atom.
bool WindowManagerActivates(xcb_connection_t* connection, xcb_atom_t active) {
  const xcb_window_t root = Root(connection);
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
  if (check == XCB_ATOM_NONE || supported == XCB_ATOM_NONE) return false;
  const std::vector<std::uint32_t> wm = Property32(connection, root, check, XCB_ATOM_WINDOW, 1);
  if (wm.empty() || wm[0] == 0) return false;
  // A check window left behind by a window manager that has gone names no window, or not itself.
  const std::vector<std::uint32_t> self = Property32(connection, wm[0], check, XCB_ATOM_WINDOW, 1);
  if (self.empty() || self[0] != wm[0]) return false;
  for (const std::uint32_t atom : Property32(connection, root, supported, XCB_ATOM_ATOM, 4096))
    if (atom == active) return true;
  return false;
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(attributes);
  return viewable;
}

}  // namespace

std::optional<NativeRect> NativeWindowRect(NativeWindow window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !FitsXid(window)) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window);
  // A pixmap id would also answer GetGeometry; GetWindowAttributes is asked first so only windows count.
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), &error);
  std::free(error);
  if (attributes == nullptr) return std::nullopt;
  std::free(attributes);
  error = nullptr;
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), &error);
  std::free(error);
  if (geometry == nullptr) return std::nullopt;
  xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
  NativeRect rect;
  rect.left = origin != nullptr ? origin->dst_x : geometry->x;
  rect.top = origin != nullptr ? origin->dst_y : geometry->y;
  rect.right = rect.left + geometry->width;
  rect.bottom = rect.top + geometry->height;
  std::free(origin);
  std::free(geometry);
  return rect;
}

NativeWindow ForegroundWindow() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return 0;
  // The window manager's active window first, else the keyboard focus when it is a real window.
  const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
  if (active != XCB_ATOM_NONE) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, Root(connection), active, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    NativeWindow window = 0;
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
      window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    if (window != 0) return window;
  }
  xcb_get_input_focus_reply_t* focus =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  NativeWindow window = 0;
  // 0 is None and 1 is PointerRoot: neither is a window.
  if (focus != nullptr && focus->focus > 1 && focus->focus != Root(connection)) window = focus->focus;
  std::free(focus);
  return window;
}

void SetForegroundWindow(NativeWindow window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !FitsXid(window) || !NativeWindowRect(window)) return;
  const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
  if (active == XCB_ATOM_NONE || !WindowManagerActivates(connection, active)) {
    // No window manager will act on the request: give the window the keyboard focus ourselves.
    const auto id = static_cast<xcb_window_t>(window);
    if (Viewable(connection, id)) {
      xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
      xcb_flush(connection);
    }
    return;
  }
  // The request a pager sends (source 2), so that the window manager honours it.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(window);
  event.type = active;
  event.data.data32[0] = 2;
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

NativeWindow DesktopRootWindow() {
  xcb_connection_t* connection = Connection();
  return connection != nullptr ? Root(connection) : 0;
}

}  // namespace zentrova::platform
