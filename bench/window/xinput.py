#!/usr/bin/env python3
"""Drives the pointer of an X display through XTest, as a player's mouse would.

    xinput.py drag CX CY RADIUS SECONDS   circles pressed around (CX, CY) in screen pixels, lifting every turn
    xinput.py hover X Y SECONDS           small circles around (X, Y) without pressing: a player looking on
    xinput.py tap X Y                     one click

Only libX11 and libXtst (both runtime libraries of SDL's X11 backend) are needed; no Python packages.
"""
import ctypes
import math
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")


def move(x, y):
    xtst.XTestFakeMotionEvent(display, -1, int(x), int(y), 0)
    x11.XFlush(display)


def button(down):
    xtst.XTestFakeButtonEvent(display, 1, 1 if down else 0, 0)
    x11.XFlush(display)


def drag(cx, cy, radius, seconds):
    # One turn a second, a pointer sample every 8 ms (a 125 Hz mouse); lifted and pressed again each turn.
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        move(cx + radius, cy)
        button(True)
        start = time.monotonic()
        while True:
            t = time.monotonic() - start
            if t >= 1.0:
                break
            a = 2 * math.pi * t
            move(cx + radius * math.cos(a), cy + radius * math.sin(a))
            time.sleep(0.008)
        button(False)
        time.sleep(0.1)


def hover(x, y, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        a = 2 * math.pi * (time.monotonic() % 1.0)
        move(x + 5 * math.cos(a), y + 5 * math.sin(a))
        time.sleep(0.05)


if sys.argv[1] == "drag":
    drag(*(float(v) for v in sys.argv[2:6]))
elif sys.argv[1] == "hover":
    hover(*(float(v) for v in sys.argv[2:5]))
elif sys.argv[1] == "tap":
    move(float(sys.argv[2]), float(sys.argv[3]))
    button(True)
    time.sleep(0.05)
    button(False)
x11.XCloseDisplay(display)
