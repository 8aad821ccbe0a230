#!/usr/bin/env python3
"""The X windows of a process, through libX11 itself (no other tool needed beside the server).

  xwindow.py wait PID SECONDS     waits until PID shows a window on $DISPLAY (fails after SECONDS
                                  or when PID ends first)
  xwindow.py destroy PID          destroys PID's largest window, as another program may
  xwindow.py cover FILE           maps a window of its own over the whole screen, on top, writes
                                  FILE once it is there, and keeps it until it is ended
  xwindow.py top PID              passes when the window on top of all others is PID's (the
                                  highest shown window that names its process)
  xwindow.py key PID KEYSYM       gives PID's largest window the keyboard and sends it the key
                                  (press and release), as the keyboard would
"""
import ctypes
import ctypes.util
import os
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, Window]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
# A window may go while it is looked at: its error is no reason to stop.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x11.XSetErrorHandler.argtypes = [ErrorHandler]
IGNORE_ERRORS = ErrorHandler(lambda display, error: 0)
x11.XSetErrorHandler(IGNORE_ERRORS)


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_byte * 256)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]


def windows_of(display, pid):
    """(area, window) of every window in the tree whose _NET_WM_PID is pid."""
    atom = x11.XInternAtom(display, b"_NET_WM_PID", 1)
    if atom == 0:
        return []
    found, stack = [], [x11.XDefaultRootWindow(display)]
    while stack:
        window = stack.pop()
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
            stack.extend(children[i] for i in range(count.value))
            if children:
                x11.XFree(children)
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        items, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        if x11.XGetWindowProperty(display, window, atom, 0, 1, 0, 6, ctypes.byref(kind),
                                  ctypes.byref(form), ctypes.byref(items), ctypes.byref(after),
                                  ctypes.byref(data)) == 0 and data:
            owner = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if items.value else -1
            x11.XFree(data)
            attributes = XWindowAttributes()
            if owner == pid and x11.XGetWindowAttributes(display, window,
                                                         ctypes.byref(attributes)):
                found.append((attributes.width * attributes.height, window))
    return found


def pid_of(display, window):
    """The process the window names in _NET_WM_PID; None when it names none."""
    atom = x11.XInternAtom(display, b"_NET_WM_PID", 1)
    if atom == 0:
        return None
    kind, form = ctypes.c_ulong(), ctypes.c_int()
    items, after = ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ubyte)()
    if x11.XGetWindowProperty(display, window, atom, 0, 1, 0, 6, ctypes.byref(kind),
                              ctypes.byref(form), ctypes.byref(items), ctypes.byref(after),
                              ctypes.byref(data)) != 0 or not data:
        return None
    owner = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if items.value else None
    x11.XFree(data)
    return owner


class XWindowState(ctypes.Structure):
    """XWindowAttributes whole, for its map_state."""
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("window_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def shown(display, window):
    state = XWindowState()
    pointer = ctypes.cast(ctypes.pointer(state), ctypes.POINTER(XWindowAttributes))
    return x11.XGetWindowAttributes(display, window, pointer) and state.map_state == 2


def cover(display, ready):
    """A window over the whole screen, naming this process, on top until this process ends."""
    x11.XCreateSimpleWindow.restype = Window
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                        ctypes.c_ulong, ctypes.c_ulong]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    x11.XMapRaised.argtypes = [ctypes.c_void_p, Window]
    window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 4096, 4096,
                                     0, 0, 0)
    me = ctypes.c_ulong(os.getpid())
    atom = x11.XInternAtom(display, b"_NET_WM_PID", 0)
    x11.XChangeProperty(display, window, atom, 6, 32, 0, ctypes.byref(me), 1)
    x11.XMapRaised(display, window)
    x11.XSync(display, 0)
    with open(ready, "w") as out:
        out.write(f"{window}\n")
    while True:
        time.sleep(3600)


def top(display, pid):
    root, parent = Window(), Window()
    children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                          ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
        return False
    # Bottom to top: the last one shown that names a process is on top.
    stack = [children[i] for i in range(count.value)]
    if children:
        x11.XFree(children)
    for window in reversed(stack):
        owner = pid_of(display, window)
        if owner is not None and shown(display, window):
            return owner == pid
    return False


class XKeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("root", Window),
                ("subwindow", Window), ("time", ctypes.c_ulong), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
                ("state", ctypes.c_uint), ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("xkey", XKeyEvent), ("pad", ctypes.c_long * 24)]


def key(display, pid, name):
    found = windows_of(display, pid)
    if not found:
        return False
    window = max(found)[1]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    if code == 0:
        return False
    x11.XSetInputFocus(display, window, 1, 0)  # RevertToPointerRoot, CurrentTime
    for kind, mask in ((2, 1), (3, 2)):  # KeyPress, KeyRelease and their event masks
        event = XEvent()
        event.xkey.type = kind
        event.xkey.window = window
        event.xkey.root = x11.XDefaultRootWindow(display)
        event.xkey.keycode = code
        event.xkey.same_screen = 1
        x11.XSendEvent(display, window, 1, mask, ctypes.byref(event))
        x11.XSync(display, 0)
    return True


def more(command, arguments):
    """The commands beside wait and destroy."""
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xwindow.py: no display")
    if command == "cover":
        cover(display, arguments[0])
    elif command == "key":
        if not key(display, int(arguments[0]), arguments[1]):
            sys.exit(1)
    elif not top(display, int(arguments[0])):
        sys.exit(1)
    x11.XCloseDisplay(display)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] in ("cover", "top", "key"):
        return more(sys.argv[1], sys.argv[2:])
    if len(sys.argv) < 3 or sys.argv[1] not in ("wait", "destroy"):
        sys.exit(__doc__)
    pid = int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xwindow.py: no display")
    if sys.argv[1] == "wait":
        deadline = time.monotonic() + float(sys.argv[3])
        while not windows_of(display, pid):
            if time.monotonic() > deadline or not os.path.exists(f"/proc/{pid}"):
                sys.exit(1)
            time.sleep(0.05)
    else:
        found = windows_of(display, pid)
        if not found:
            sys.exit(1)
        x11.XDestroyWindow(display, max(found)[1])
        x11.XSync(display, 0)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
