#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/saver/saver_services.h"
#include "platform/saver/x11_stacking.h"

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

// Watches the root window's children and raises this program's stay-on-top windows again when another
// window comes above them (see x11_stacking.h).
class StackKeeper final : public QAbstractNativeEventFilter {
 public:
  void Keep(bool keep) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || keep == keeping_) return;
    keeping_ = keep;
    root_ = Root(connection);
    const xcb_window_t root = root_;
    // Event masks are per client: this adds to what Qt itself selects on the root window, and takes away
    // only what was added here.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
    const std::uint32_t mask = attributes != nullptr ? attributes->your_event_mask : 0;
    std::free(attributes);
    if (keep) {
      selected_ = (mask & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) == 0;
      const std::uint32_t values[] = {mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
      if (selected_) xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, values);
      qApp->installNativeEventFilter(this);
      Restack();
    } else {
      qApp->removeNativeEventFilter(this);
      const std::uint32_t values[] = {mask & ~std::uint32_t{XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY}};
      if (selected_) xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, values);
      selected_ = false;
      paused_ = false;
    }
    xcb_flush(connection);
  }

  void Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused_) Restack();
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    bool may_cover = false;
    switch (event->response_type & ~0x80) {
      case XCB_MAP_NOTIFY:
        may_cover = reinterpret_cast<const xcb_map_notify_event_t*>(event)->event == root_;
        break;
      case XCB_CONFIGURE_NOTIFY:
        may_cover = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->event == root_;
        break;
      case XCB_CIRCULATE_NOTIFY:
        may_cover = reinterpret_cast<const xcb_circulate_notify_event_t*>(event)->event == root_;
        break;
      case XCB_REPARENT_NOTIFY: {
        const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        may_cover = reparent->event == root_ && reparent->parent == root_;
        break;
      }
      default:
        break;
    }
    // A burst of events (a window dragged about) makes one check, after the burst.
    if (may_cover && !pending_) {
      pending_ = true;
      QMetaObject::invokeMethod(
          qApp,
          [this] {
            pending_ = false;
            Restack();
          },
          Qt::QueuedConnection);
    }
    return false;  // Qt sees every event as before
  }

 private:
  // Raises the kept windows, lowest first so that they keep their order, unless they are the topmost
  // children of the root already (so raising them, which reports a change of their own, ends there).
  void Restack() {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr || !keeping_ || paused_) return;
    std::vector<xcb_window_t> kept;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible() && (window->flags() & Qt::WindowStaysOnTopHint) && window->handle() != nullptr)
        kept.push_back(static_cast<xcb_window_t>(window->winId()));
    }
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root_), nullptr);
    if (tree == nullptr) return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::vector<xcb_window_t> bottom_up;  // the kept windows among the children, in stacking order
    bool covered = false;
    for (int i = 0; i < count; ++i) {
      const bool ours = std::find(kept.begin(), kept.end(), children[i]) != kept.end();
      if (ours) bottom_up.push_back(children[i]);
      // Another window above one of ours.
      if (!ours && !bottom_up.empty()) covered = true;
    }
    std::free(tree);
    if (!covered) return;
    for (const xcb_window_t window : bottom_up) {
      const std::uint32_t values[] = {XCB_STACK_MODE_ABOVE};
      xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(connection);
  }

  bool keeping_ = false;
  bool paused_ = false;
  bool selected_ = false;  // SubstructureNotify on the root was selected here
  bool pending_ = false;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

// Never destroyed: at exit the event dispatcher it would take itself out of is gone.
StackKeeper& Keeper() {
  static auto* keeper = new StackKeeper;
  return *keeper;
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

namespace x11 {

void KeepStayOnTopWindowsAbove(bool keep) { Keeper().Keep(keep); }

void PauseKeepingAbove(bool paused) { Keeper().Pause(paused); }

}  // namespace x11

}  // namespace zentrova::platform
