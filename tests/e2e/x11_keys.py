#!/usr/bin/env python3
"""Presses a key in a window, as the keyboard does, while a process runs.

The key goes through the X server (the XTest extension) to the window given the focus, and so
through the window's input method as a player's key does. Needs libX11 and libXtst (ctypes).
Usage: x11_keys.py TITLE PID KEYSYM [TIMES [HOLD]]
(presses every 0.3 s while PID lives, TIMES at most, each held HOLD seconds; prints how many times)
"""
import ctypes
import sys
import time

from x11_minimise import alive, errors, find_window, note_error, x11

xtst = ctypes.CDLL('libXtst.so.6')
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
REVERT_TO_PARENT, CURRENT_TIME = 2, 0


def main():
    title, pid, keysym = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    times = int(sys.argv[4]) if len(sys.argv) > 4 else None
    hold = float(sys.argv[5]) if len(sys.argv) > 5 else 0
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit('no X display')
    x11.XSetErrorHandler(note_error)  # the window goes as the game ends: no reason to stop Python
    keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(keysym.encode()))
    if not keycode:
        sys.exit(f'no key for {keysym}')
    end = time.monotonic() + 90
    window = None
    while window is None and alive(pid) and time.monotonic() < end:
        window = find_window(display, title)
        time.sleep(0.05)
    time.sleep(1)  # the game's first frames, before the key
    pressed = 0
    while window is not None and alive(pid) and time.monotonic() < end and pressed != times:
        x11.XSetInputFocus(display, window, REVERT_TO_PARENT, CURRENT_TIME)
        xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
        x11.XSync(display, 0)
        held_until = time.monotonic() + hold
        while hold and alive(pid) and time.monotonic() < held_until:
            time.sleep(0.05)
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
        x11.XSync(display, 0)
        if errors:
            break
        pressed += 1
        time.sleep(0.3)
    print(pressed)


if __name__ == '__main__':
    main()
