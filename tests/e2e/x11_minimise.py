#!/usr/bin/env python3
"""Minimises and restores a window over and over, as a window manager would, while a process runs.

Xvfb has no window manager: a request to minimise goes unanswered there. A window manager shows
its answer by setting the window's WM_STATE property (iconic or normal); GLFW reads that property
to report the change, so setting it here takes the same road. Only libX11 is needed (ctypes).
Usage: x11_minimise.py TITLE PID    (toggles while PID lives; prints how many times it minimised)
"""
import ctypes
import os
import sys
import time

ICONIC, NORMAL = 3, 1
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x11.XSetErrorHandler.argtypes = [ErrorHandler]
errors = []


@ErrorHandler
def note_error(display, event):
    errors.append(event)  # the window closed as the game ended: not a reason to stop Python
    return 0


def find_window(display, title):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                   ctypes.byref(children), ctypes.byref(count))
    found = None
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value:
            if name.value.decode() == title:
                found = children[i]
            x11.XFree(name)
    if children:
        x11.XFree(children)
    return found


def alive(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    # A finished child not yet waited for is no longer playing.
    with open(f'/proc/{pid}/stat') as stat:
        return stat.read().split(')')[-1].split()[0] != 'Z'


def main():
    title, pid = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('no X display')
    x11.XSetErrorHandler(note_error)
    wm_state = x11.XInternAtom(display, b'WM_STATE', 0)
    end = time.monotonic() + 90
    window = None
    while window is None and alive(pid) and time.monotonic() < end:
        window = find_window(display, title)
        time.sleep(0.05)
    minimised = 0
    while window is not None and alive(pid) and time.monotonic() < end:
        for state in (ICONIC, NORMAL):
            data = (ctypes.c_long * 2)(state, 0)
            x11.XChangeProperty(display, window, wm_state, wm_state, 32, 0, data, 2)  # 0: replace
            x11.XSync(display, 0)
            time.sleep(0.1)
        if errors:
            break
        minimised += 1
    print(minimised)


if __name__ == '__main__':
    main()
