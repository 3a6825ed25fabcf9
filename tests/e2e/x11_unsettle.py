#!/usr/bin/env python3
"""Unsettles a window while a process runs, as a player and a window manager would.

`resize`: the window takes a new size every 0.25 s (tall, wide, tiny, large), as a drag of its
border does. `away`: the focus leaves the window and comes back, the window is minimised and
restored (WM_STATE, as x11_minimise.py), and an arrow key is pressed and held in between.
Only libX11 and libXtst are needed (ctypes).
Usage: x11_unsettle.py TITLE PID resize|away   (prints how many rounds it made)
"""
import ctypes
import sys
import time

from x11_minimise import ICONIC, NORMAL, alive, errors, find_window, note_error, x11

xtst = ctypes.CDLL('libXtst.so.6')
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
REVERT_TO_PARENT, CURRENT_TIME, POINTER_ROOT = 2, 0, 1
SIZES = [(540, 960), (720, 1280), (300, 900), (1000, 600), (200, 200), (640, 1136)]


def resize_round(display, window, step):
    width, height = SIZES[step % len(SIZES)]
    x11.XResizeWindow(display, window, width, height)
    x11.XSync(display, 0)
    time.sleep(0.25)


def away_round(display, window, step, wm_state, key):
    # The arrow held a while with the focus here, then the focus taken while it is still down.
    x11.XSetInputFocus(display, window, REVERT_TO_PARENT, CURRENT_TIME)
    xtst.XTestFakeKeyEvent(display, key, 1, 0)
    x11.XSync(display, 0)
    time.sleep(0.3)
    x11.XSetInputFocus(display, POINTER_ROOT, REVERT_TO_PARENT, CURRENT_TIME)
    x11.XSync(display, 0)
    time.sleep(0.2)
    xtst.XTestFakeKeyEvent(display, key, 0, 0)
    x11.XSetInputFocus(display, window, REVERT_TO_PARENT, CURRENT_TIME)
    x11.XSync(display, 0)
    time.sleep(0.2)
    # Minimised, the game pauses; the first rounds leave it in play, so that the held arrow turns
    # the tower however slowly the game starts (a sanitizer's build).
    if step >= 3 and step % 2 == 1:
        for state in (ICONIC, NORMAL):
            data = (ctypes.c_long * 2)(state, 0)
            x11.XChangeProperty(display, window, wm_state, wm_state, 32, 0, data, 2)
            x11.XSync(display, 0)
            time.sleep(0.2)


def main():
    title, pid, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('no X display')
    x11.XSetErrorHandler(note_error)
    wm_state = x11.XInternAtom(display, b'WM_STATE', 0)
    key = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b'Right'))
    end = time.monotonic() + 90
    window = None
    while window is None and alive(pid) and time.monotonic() < end:
        window = find_window(display, title)
        time.sleep(0.05)
    rounds = 0
    while window is not None and alive(pid) and time.monotonic() < end:
        if mode == 'resize':
            resize_round(display, window, rounds)
        else:
            away_round(display, window, rounds, wm_state, key)
        if errors:
            # A window not shown yet refuses the focus (a slow start); one that is gone ends it.
            errors.clear()
            time.sleep(0.1)
            continue
        rounds += 1
    print(rounds)


if __name__ == '__main__':
    main()
