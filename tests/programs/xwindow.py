#!/usr/bin/env python3
"""The X windows of a process, through libX11 itself (no other tool needed beside the server).

  xwindow.py wait PID SECONDS     waits until PID shows a window on $DISPLAY (fails after SECONDS
                                  or when PID ends first)
  xwindow.py destroy PID          destroys PID's largest window, as another program may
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


def main():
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
