#pragma once
// Keeping the saver's windows on top of an X11 display. A window that bypasses the window manager stays
// where it was mapped in the stack, and without a window manager every window mapped or raised later lies
// above it; so while the saver runs it raises its windows again whenever another one comes above them, as
// screen lockers do. Only for the Linux X11 stand-ins (saver_running_x11.cpp); main thread only.

namespace zentrova::platform::x11 {

// While `keep` is true, this program's visible stay-on-top windows are kept the topmost children of the
// root window, in their own order: whenever a top-level window is mapped, raised, circulated or
// reparented to the root above them, they are raised again. Needs the xcb platform; nothing elsewhere.
void KeepStayOnTopWindowsAbove(bool keep);

// While `paused` is true the windows are left where they are, so that a password component's window may
// lie over them; the end of the pause raises them again at once.
void PauseKeepingAbove(bool paused);

}  // namespace zentrova::platform::x11
