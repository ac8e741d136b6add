#!/usr/bin/env python3
"""Runs the real program under one desktop and checks its windows as a user sees them.

    desktop_check.py DESKTOP --program PATH --maze BIG.mndr --work DIR [--starts N]

DESKTOP is xfwm4, openbox, metacity, mutter-x11 or kwin_x11 (each on its own Xvfb display;
the program's palette and maze window side by side), or weston, mutter-wayland or
kwin_wayland (nested in an Xvfb, the program on Wayland in one window). Every process started here runs in a process group of its
own and is ended, whatever happens. Exit status: 0 when every check passed, 1 otherwise.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN = (1600, 1000)
# The palette's controls, in its client window (src/app/PaletteWin.cpp).
TRACER = (56, 83)
REGLAGES = (56, 233)
PALETTE_CLOSED_WIDTH = 113
TIMEOUT = 15.0
# A slow growth, so that the checks made while a maze grows happen well before it ends.
GROWTH_SECONDS = "10"
# Qt's own window decorations on Wayland: the client's offset in its window, and the centre
# of the maximise button from the window's top right corner.
DECORATION_LEFT, DECORATION_TOP = 3, 30
MAXIMISE_FROM_RIGHT, MAXIMISE_FROM_TOP = 40, 15


class Failure(Exception):
    pass


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def right(self):
        return self.x + self.w

    @property
    def bottom(self):
        return self.y + self.h

    def overlaps(self, other):
        return (self.x < other.right and other.x < self.right and self.y < other.bottom
                and other.y < self.bottom)

    def on_screen(self):
        return self.x >= 0 and self.y >= 0 and self.right <= SCREEN[0] and self.bottom <= SCREEN[1]

    def __eq__(self, other):
        return isinstance(other, Rect) and vars(self) == vars(other)

    def __repr__(self):
        return f"{self.w}x{self.h}+{self.x}+{self.y}"


def wait_for(what, probe, timeout=TIMEOUT, step=0.1):
    """Returns probe()'s first true value; fails with `what` once `timeout` has passed."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out ({timeout:.0f} s) waiting for {what}")
        time.sleep(step)


def settled(what, probe, still=0.8, timeout=TIMEOUT):
    """Waits until probe() has given the same true value for `still` seconds: window managers
    move and resize windows a few times while they map them."""
    end = time.monotonic() + timeout
    last, since = None, None
    while True:
        value = probe()
        now = time.monotonic()
        if value and value == last:
            if now - since >= still:
                return value
        else:
            last, since = value, now
        if now > end:
            raise Failure(f"timed out ({timeout:.0f} s) waiting for {what} to settle; last: {last}")
        time.sleep(0.1)


class Processes:
    """The processes of one run, each the leader of its own group, ended in reverse order."""

    def __init__(self, work):
        self.work = work
        self.started = []

    def start(self, name, args, env, stdout=None):
        log = open(os.path.join(self.work, name + ".log"), "w")
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                                   stdout=stdout or log, stderr=log, start_new_session=True)
        process.log_path = log.name
        log.close()
        self.started.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=3)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            except ProcessLookupError:
                pass
        # What the leader started and left behind in its group goes with it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        if process in self.started:
            self.started.remove(process)

    def stop_all(self):
        for process in reversed(list(self.started)):
            self.stop(process)


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM as ImageMagick writes it."""
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not match or match.group(3) != b"255":
        raise Failure("unexpected screenshot format")
    width, height = int(match.group(1)), int(match.group(2))
    pixels = data[match.end():]
    if len(pixels) < width * height * 3:
        raise Failure("screenshot cut short")
    return width, height, pixels


def changed_pixels(before, after, area=None):
    """How many pixels differ between two screenshots of one size, within `area`."""
    width, height, a = before
    _, _, b = after
    area = area or Rect(0, 0, width, height)
    count = 0
    for y in range(max(area.y, 0), min(area.bottom, height)):
        start = (y * width + max(area.x, 0)) * 3
        end = (y * width + min(area.right, width)) * 3
        row_a, row_b = a[start:end], b[start:end]
        if row_a == row_b:
            continue
        for i in range(0, end - start, 3):
            if row_a[i:i + 3] != row_b[i:i + 3]:
                count += 1
    return count


def colours(shot):
    """How many different colours a screenshot shows: one for a window left unpainted."""
    _, _, pixels = shot
    return len({pixels[i:i + 3] for i in range(0, len(pixels), 3)})


def crop(shot, area):
    """The pixels of `area` of a screenshot, row after row."""
    width, _, pixels = shot
    return b"".join(pixels[(y * width + area.x) * 3:(y * width + area.right) * 3]
                    for y in range(area.y, area.bottom))


# Mutter repaints its desktop's gradient with a dither of a level or two when a window comes:
# a change counts where it is larger than that.
BLOCK_TOLERANCE = 8 * 8 * 3 * 6
PIXEL_TOLERANCE = 24


def changed_regions(before, after, block=8, smallest=40):
    """Bounding boxes of the areas that changed between two screenshots, found on a grid of
    `block`-pixel squares; areas narrower or lower than `smallest` (the pointer) are left out."""
    width, height, a = before
    _, _, b = after
    columns, rows = (width + block - 1) // block, (height + block - 1) // block
    # Per square, the sum of its bytes in each screenshot.
    sums_a = [[0] * columns for _ in range(rows)]
    sums_b = [[0] * columns for _ in range(rows)]
    for y in range(height):
        start = y * width * 3
        row_a, row_b = a[start:start + width * 3], b[start:start + width * 3]
        if row_a == row_b:
            continue
        line_a, line_b = sums_a[y // block], sums_b[y // block]
        for column in range(columns):
            left, right = column * block * 3, min((column + 1) * block, width) * 3
            line_a[column] += sum(row_a[left:right])
            line_b[column] += sum(row_b[left:right])
    marked = [[abs(sums_a[r][c] - sums_b[r][c]) > BLOCK_TOLERANCE for c in range(columns)]
              for r in range(rows)]
    regions, seen = [], [[False] * columns for _ in range(rows)]
    for row in range(rows):
        for column in range(columns):
            if not marked[row][column] or seen[row][column]:
                continue
            stack, cells = [(row, column)], []
            seen[row][column] = True
            while stack:
                r, c = stack.pop()
                cells.append((r, c))
                for nr, nc in ((r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)):
                    if 0 <= nr < rows and 0 <= nc < columns and marked[nr][nc] and not seen[nr][nc]:
                        seen[nr][nc] = True
                        stack.append((nr, nc))
            top, bottom = min(r for r, _ in cells), max(r for r, _ in cells)
            left, right = min(c for _, c in cells), max(c for _, c in cells)
            box = exact_box(before, after, Rect(max(0, (left - 1) * block),
                                                max(0, (top - 1) * block),
                                                (right - left + 3) * block,
                                                (bottom - top + 3) * block))
            if box and box.w >= smallest and box.h >= smallest:
                regions.append(box)
    return sorted(regions, key=lambda r: (r.x, r.y))


def exact_box(before, after, box):
    """The smallest rectangle that holds every pixel of `box` that changed by more than the
    tolerance, or None."""
    width, height, a = before
    _, _, b = after

    def differs(i):
        return (abs(a[i] - b[i]) > PIXEL_TOLERANCE or abs(a[i + 1] - b[i + 1]) > PIXEL_TOLERANCE
                or abs(a[i + 2] - b[i + 2]) > PIXEL_TOLERANCE)

    left, right, top, bottom = None, None, None, None
    for y in range(box.y, min(box.bottom, height)):
        start, end = (y * width + box.x) * 3, (y * width + min(box.right, width)) * 3
        if a[start:end] == b[start:end]:
            continue
        first = next((i for i in range(start, end, 3) if differs(i)), None)
        if first is None:
            continue
        last = next(i for i in range(end - 3, start - 3, -3) if differs(i))
        x0, x1 = (first - start) // 3 + box.x, (last - start) // 3 + box.x
        left = x0 if left is None else min(left, x0)
        right = x1 if right is None else max(right, x1)
        top = y if top is None else top
        bottom = y
    if left is None:
        return None
    return Rect(left, top, right - left + 1, bottom - top + 1)


class Display:
    """An Xvfb display with a session bus of its own."""

    def __init__(self, processes, work, first, screen=SCREEN, env=None, services=False):
        """`env` is what the display's programs start from (this process's by default);
        `services` lets the bus start the services that ask to be started on it."""
        self.processes = processes
        self.work = work
        self.number = None
        self.services = services
        for number in range(first, first + 50):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            server = processes.start(f"xvfb-{number}", [
                "Xvfb", f":{number}", "-screen", "0", f"{screen[0]}x{screen[1]}x24",
                "-nolisten", "tcp", "-noreset"], os.environ.copy())
            # Another display may have taken the number in between: the server then ends.
            if self._ready(number, server):
                self.number = number
                break
            processes.stop(server)
        if self.number is None:
            raise Failure("no free X display")
        self.env = dict(env or os.environ, DISPLAY=f":{self.number}", NO_AT_BRIDGE="1")
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                     "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus()

    def _ready(self, number, server):
        end = time.monotonic() + 10
        env = dict(os.environ, DISPLAY=f":{number}")
        while time.monotonic() < end:
            if server.poll() is not None:
                return False
            if subprocess.run(["xprop", "-root", "-len", "0"], env=env, capture_output=True,
                              timeout=10).returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def _start_bus(self):
        folder = os.path.join(self.work, "bus")
        os.makedirs(folder, exist_ok=True)
        config = os.path.join(self.work, "bus.conf")
        with open(config, "w") as out:
            out.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  {"<standard_session_servicedirs/>" if self.services else ""}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        bus = self.processes.start("dbus", ["dbus-daemon", f"--config-file={config}", "--nofork",
                                            "--print-address=1"], os.environ.copy(),
                                   stdout=subprocess.PIPE)
        line = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not line:
            raise Failure("the session bus did not start")
        return line

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=20)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def screenshot(self, window=None):
        """The screen, or one window (an X id), as `read_ppm` gives it."""
        where = "root" if window is None else hex(window)
        data = subprocess.run(["import", "-window", where, "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, timeout=20).stdout
        return read_ppm(data)

    def save_screen(self, path):
        """A PNG of the screen, to see what a failure looked like."""
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True,
                       timeout=20)


class X11Desktop:
    """A window manager on an Xvfb display; the program on xcb."""

    COMMANDS = {
        "xfwm4": ["xfwm4", "--compositor=off"],
        "openbox": ["openbox"],
        "metacity": ["metacity"],
        "mutter-x11": ["mutter", "--x11", "--replace", "--sm-disable"],
        "kwin_x11": ["kwin_x11", "--replace"],
    }

    def __init__(self, name, display, processes):
        self.name, self.display, self.processes = name, display, processes
        processes.start(name, self.COMMANDS[name], display.env)
        wait_for(f"{name} to manage the screen", lambda: "window id" in display.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))

    def info(self, window):
        text = self.display.run("xwininfo", "-id", str(window), check=False)
        if "Map State" not in text:
            return None
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", text).group(1))
        return {
            "rect": Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                         field("Width"), field("Height")),
            "viewable": "IsViewable" in text,
        }

    def frame(self, window, client):
        """The frame the window manager draws around a client, as it tells it (some frame
        windows reach beyond what is drawn, for shadows or invisible borders)."""
        out = self.display.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False)
        extents = [int(n) for n in re.findall(r"\d+", out.partition("=")[2])]
        if len(extents) != 4:
            return None
        left, right, top, bottom = extents
        return Rect(client.x - left, client.y - top, client.w + left + right,
                    client.h + top + bottom)

    def visible_windows(self, pid):
        out = self.display.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        return [int(w) for w in out.split()]

    def titled(self, pattern):
        out = self.display.run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        return [int(w) for w in out.split()]

    def layout(self, pid):
        """The program's two windows as they are now, or None while they are not both up."""
        found = {}
        for window in self.visible_windows(pid):
            name = self.display.run("xdotool", "getwindowname", str(window), check=False).strip()
            info = self.info(window)
            frame = self.frame(window, info["rect"]) if info else None
            if not info or not info["viewable"] or not frame:
                continue
            key = "palette" if name == "Palette" else "maze"
            if key in found:
                raise Failure(f"more than one {key} window: {found[key]['name']!r} and {name!r}")
            found[key] = {"id": window, "name": name, "client": info["rect"], "frame": frame}
        if set(found) != {"palette", "maze"}:
            return None
        return found

    def stacking(self):
        """The managed windows, bottom to top."""
        out = self.display.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]

    def active(self):
        match = re.search(r"window id # (0x[0-9a-f]+)",
                          self.display.run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
        return int(match.group(1), 16) if match else None

    def allowed_actions(self, window):
        return self.display.run("xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS")

    def transient_for(self, window):
        match = re.search(r"window id # (0x[0-9a-f]+)",
                          self.display.run("xprop", "-id", str(window), "WM_TRANSIENT_FOR"))
        return int(match.group(1), 16) if match else None

    def fixed_size(self, window):
        hints = self.display.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
        smallest = re.search(r"minimum size: (\d+) by (\d+)", hints)
        largest = re.search(r"maximum size: (\d+) by (\d+)", hints)
        return bool(smallest and largest and smallest.groups() == largest.groups())

    def double_click(self, point):
        # The window is clicked once first, as a user does: mutter takes a first click on an
        # inactive window's title bar for its activation, not the start of a double click.
        self.display.run("xdotool", "mousemove", str(point[0]), str(point[1]), "sleep", "0.2",
                         "click", "1", "sleep", "0.8", "click", "--repeat", "2", "--delay",
                         "80", "1")

    def click(self, window, point):
        self.display.run("xdotool", "mousemove", "--window", str(window), str(point[0]),
                         str(point[1]), "sleep", "0.2", "click", "1")


def title_bar(window):
    """The middle of a window's title bar, on the screen."""
    frame, client = window["frame"], window["client"]
    return (frame.x + frame.w // 2, frame.y + (client.y - frame.y) // 2)


def describe(layout):
    return ", ".join(f"{key} {layout[key]['name']!r} frame {layout[key]['frame']}"
                     for key in ("palette", "maze"))


def check_side_by_side(layout, when):
    palette, maze = layout["palette"]["frame"], layout["maze"]["frame"]
    for key in ("palette", "maze"):
        if not layout[key]["frame"].on_screen():
            raise Failure(f"{when}: the {key} window's frame is not wholly on the "
                          f"{SCREEN[0]}x{SCREEN[1]} screen ({describe(layout)})")
    if palette.overlaps(maze):
        raise Failure(f"{when}: the palette and the maze window overlap ({describe(layout)})")


def check_no_ghost(desktop, when):
    ghosts = desktop.titled("glages")
    if ghosts:
        names = [desktop.display.run("xdotool", "getwindowname", str(w), check=False).strip()
                 for w in ghosts]
        raise Failure(f"{when}: a window of its own for the settings is shown: {names}")


def run_x11_start(desktop, args, start, log):
    """One start of the program with its default window: placement, drawer, drawing."""
    program = desktop.processes.start(f"program-{start}", [args.program, "--seed", "1",
                                                           "--duration", GROWTH_SECONDS],
                                      dict(desktop.display.env, QT_QPA_PLATFORM="xcb"))
    try:
        when = f"start {start}"
        layout = settled("the palette and the maze window",
                         lambda: desktop.layout(program.pid) if program.poll() is None else None)
        check_side_by_side(layout, when)
        check_no_ghost(desktop, when)
        palette, maze = layout["palette"], layout["maze"]
        for key in ("palette", "maze"):
            wait_for(f"the {key} window to be painted",
                     lambda: colours(desktop.display.screenshot(layout[key]["id"])) >= 4,
                     timeout=5)
        if palette["client"].w != PALETTE_CLOSED_WIDTH:
            raise Failure(f"{when}: the palette is {palette['client'].w} pixels wide, "
                          f"not {PALETTE_CLOSED_WIDTH}")
        if not desktop.fixed_size(palette["id"]):
            raise Failure(f"{when}: the palette does not tell the window manager its fixed size")
        if "MAXIMIZE" in desktop.allowed_actions(palette["id"]):
            raise Failure(f"{when}: {desktop.name} offers to maximise the palette")
        if desktop.transient_for(palette["id"]) != maze["id"]:
            raise Failure(f"{when}: the palette is not transient for the maze window")
        # The palette at the top left of the free area, the maze window on its right.
        if palette["frame"].x > 40 or palette["frame"].y > 40 or maze["frame"].x < palette["frame"].right:
            raise Failure(f"{when}: the windows are not placed palette first, at the top left "
                          f"({describe(layout)})")
        log(f"{when}: {describe(layout)}")

        if start == 1:
            # Without a maze the maze window is resizable: a double click on its title bar
            # maximises it and another puts it back, as the window manager's own gestures.
            desktop.double_click(title_bar(maze))
            settled("the maze window to be maximised", lambda: (
                lambda now: now if now and now["maze"]["frame"].w > SCREEN[0] - 200 else None)(
                    desktop.layout(program.pid)))
            big = desktop.layout(program.pid)["maze"]
            desktop.double_click(title_bar(big))
            back = settled("the maze window to be restored", lambda: (
                lambda now: now if now and now["maze"]["frame"].w < SCREEN[0] - 200 else None)(
                    desktop.layout(program.pid)))
            if back["maze"]["frame"] != maze["frame"]:
                raise Failure(f"{when}: the maze window came back from being maximised at "
                              f"{back['maze']['frame']}, not {maze['frame']}")
            log(f"{when}: the maze window maximises and comes back")

        desktop.click(palette["id"], REGLAGES)
        opened = settled("the palette to widen", lambda: (
            lambda now: now if now and now["palette"]["client"].w > 400 else None)(
                desktop.layout(program.pid)))
        when = f"start {start}, settings drawer open"
        if opened["palette"]["frame"].x != palette["frame"].x or \
                opened["palette"]["client"].x != palette["client"].x:
            raise Failure(f"{when}: the palette moved sideways when it widened: "
                          f"{palette['frame']} then {opened['palette']['frame']}")
        if not desktop.fixed_size(palette["id"]):
            raise Failure(f"{when}: the widened palette does not tell its fixed size")
        check_side_by_side(opened, when)
        check_no_ghost(desktop, when)
        log(f"{when}: {describe(opened)}")

        # The canvas: the maze window's client below its menu bar.
        window = opened["maze"]["id"]
        client = opened["maze"]["client"]
        canvas = Rect(0, 30, client.w, client.h - 30)
        before = desktop.display.screenshot(window)
        desktop.click(opened["palette"]["id"], TRACER)
        wait_for("« Tracer » to draw in the maze window", lambda: changed_pixels(
            before, desktop.display.screenshot(window), canvas) > 2000)
        when = f"start {start}, while the maze grows"
        if program.poll() is not None:
            raise Failure(f"{when}: the program ended (status {program.returncode})")
        log(f"{when}: « Tracer » draws")
        growing = desktop.layout(program.pid)
        if start == 1:
            # Only the program sizes the maze window while a maze grows in it.
            desktop.double_click(title_bar(growing["maze"]))
            time.sleep(1.0)
            now = settled("the maze window after a double click on its title bar",
                          lambda: desktop.layout(program.pid))
            if now["maze"]["frame"] != growing["maze"]["frame"]:
                raise Failure(f"{when}: a double click on its title bar made the maze window "
                              f"{now['maze']['frame']}, not {growing['maze']['frame']}")
            log(f"{when}: the maze window stays as it is after a double click on its title bar")
        if not desktop.fixed_size(maze["id"]):
            raise Failure(f"{when}: the maze window does not tell the window manager its fixed "
                          f"size")
    except Failure:
        desktop.display.save_screen(os.path.join(args.work, f"failed-start-{start}.png"))
        raise
    finally:
        desktop.processes.stop(program)


def run_x11_big(desktop, args, log):
    """The program opening a maze larger than the screen: its fitted window keeps clear of the
    palette and on screen, and the palette, drawer open, stays above it."""
    program = desktop.processes.start("program-big", [args.program, args.maze],
                                      dict(desktop.display.env, QT_QPA_PLATFORM="xcb"))
    try:
        when = "big maze"
        layout = settled("the fitted maze window", lambda: (
            lambda now: now if now and now["maze"]["client"].w > SCREEN[0] // 2 else None)(
                desktop.layout(program.pid) if program.poll() is None else None),
            still=1.5, timeout=30)
        check_side_by_side(layout, when)
        check_no_ghost(desktop, when)
        if layout["maze"]["client"].h < SCREEN[1] // 2:
            raise Failure(f"{when}: the maze window is not fitted to the screen ({describe(layout)})")
        log(f"{when}: {describe(layout)}")

        # The drawer now reaches over the maze window: the palette must stay above it, even
        # once the maze window is raised.
        palette, maze = layout["palette"], layout["maze"]
        desktop.click(palette["id"], REGLAGES)
        when = "big maze, settings drawer open"
        opened = settled("the palette to widen", lambda: (
            lambda now: now if now and now["palette"]["client"].w > 400 else None)(
                desktop.layout(program.pid)))
        if opened["palette"]["frame"].x != palette["frame"].x:
            raise Failure(f"{when}: the palette moved sideways when it widened: "
                          f"{palette['frame']} then {opened['palette']['frame']}")
        if not opened["palette"]["frame"].on_screen():
            raise Failure(f"{when}: the palette is not wholly on screen ({describe(opened)})")
        # A double click on the title bar raises the maze window and asks to maximise it,
        # which its fixed size refuses.
        desktop.double_click(title_bar(maze))
        wait_for("the maze window to be active", lambda: desktop.active() == maze["id"], timeout=5)
        time.sleep(1.0)
        order = settled("the stacking order", lambda: desktop.stacking(), still=0.5)
        if order.index(palette["id"]) < order.index(maze["id"]):
            raise Failure(f"{when}: the maze window, raised, covers the palette's drawer "
                          f"({describe(opened)})")
        now = settled("the maze window after a double click on its title bar",
                      lambda: desktop.layout(program.pid))
        if now["maze"]["frame"] != maze["frame"]:
            raise Failure(f"{when}: a double click on its title bar made the maze window "
                          f"{now['maze']['frame']}, not {maze['frame']}")
        log(f"{when}: {describe(opened)}; the palette stays above")
    except Failure:
        desktop.display.save_screen(os.path.join(args.work, "failed-big.png"))
        raise
    finally:
        desktop.processes.stop(program)


def run_x11(name, args, processes, log):
    display = Display(processes, args.work, args.first_display)
    log(f"display :{display.number}")
    desktop = X11Desktop(name, display, processes)
    run_each(name, [lambda start=start: run_x11_start(desktop, args, start, log)
                    for start in range(1, args.starts + 1)]
             + [lambda: run_x11_big(desktop, args, log)])


def run_each(name, runs):
    """Each start is a run of its own: one that fails does not hide what the others show."""
    failures = []
    for run in runs:
        try:
            run()
        except Failure as failure:
            print(f"  {name}: {failure}", flush=True)
            failures.append(failure)
    if failures:
        raise Failure(f"{len(failures)} of {len(runs)} runs failed")


WAYLAND_ERRORS = re.compile(r"protocol error|wayland connection|wl_[a-z_]+@\d+|"
                            r"error in client communication|fatal error", re.IGNORECASE)


def wayland_errors(*processes):
    found = []
    for process in processes:
        with open(process.log_path, errors="replace") as log:
            found += [line.strip() for line in log if WAYLAND_ERRORS.search(line)]
    return found


# The one-window layout (src/view/LabyWin.cpp, src/app/PaletteWin.cpp): the palette is a
# column at the window's left edge, then a 2-pixel line, then the maze's area with the canvas
# 15 pixels in; the open drawer widens the column.
COLUMN = (113, 404)
COLUMN_EDGE = 2
CANVAS_MARGIN = 15
CANVAS = (270, 270)
# The part of the palette looked for on the screen: the initial's box.
TEMPLATE = Rect(20, 8, 80, 58)


class PaletteFinder:
    """Finds the palette on a screenshot by its look, as taken from the program on a bare X
    display: a Wayland client cannot tell where the compositor put its window."""

    def __init__(self, display, processes, program):
        run = processes.start("program-reference", [program, "--one-window"],
                              dict(display.env, QT_QPA_PLATFORM="xcb"))
        try:
            window = wait_for("the program's window on the bare display", lambda: next(iter(
                display.run("xdotool", "search", "--onlyvisible", "--pid", str(run.pid),
                            check=False).split()), None))
            info = lambda: display.run("xwininfo", "-id", window, check=False)
            text = settled("the reference window", info, still=0.5)
            field = lambda name: int(re.search(name + r":\s+(-?\d+)", text).group(1))
            client = Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                          field("Width"), field("Height"))
            # Below the menu bar, the column; the maze's area is lower than the column.
            self.menus = client.h - COLUMN[1]
            shot = settled("the reference window to be painted", lambda: (
                lambda s: s if colours_in(s, client) >= 4 else None)(display.screenshot()),
                still=0.5)
        finally:
            processes.stop(run)
        area = Rect(client.x + TEMPLATE.x, client.y + self.menus + TEMPLATE.y, TEMPLATE.w,
                    TEMPLATE.h)
        self.rows = [crop(shot, Rect(area.x, y, area.w, 1)) for y in range(area.y, area.bottom)]
        # The row searched for first: the one with the most colours.
        self.key = max(range(len(self.rows)), key=lambda i: len(set(
            self.rows[i][j:j + 3] for j in range(0, len(self.rows[i]), 3))))

    def find(self, shot):
        """The palette's top left corner on the screenshot, or None."""
        width, height, pixels = shot
        key = self.rows[self.key]
        for y in range(self.key, height - len(self.rows) + self.key + 1):
            row = pixels[y * width * 3:(y + 1) * width * 3]
            at = row.find(key)
            while at >= 0:
                if at % 3 == 0:
                    x, top = at // 3, y - self.key
                    if all(crop(shot, Rect(x, top + i, TEMPLATE.w, 1)) == self.rows[i]
                           for i in range(len(self.rows))):
                        return (x - TEMPLATE.x, top - TEMPLATE.y)
                at = row.find(key, at + 1)
        return None


class WaylandDesktop:
    """A Wayland compositor nested in an Xvfb display: its output is one X window, so a
    screenshot of the display shows the Wayland desktop. The program runs on Qt's wayland
    platform."""

    def __init__(self, name, display, processes, work):
        self.name, self.display, self.processes = name, display, processes
        # A socket's path has at most 107 bytes, which a run's own temporary folders, nested
        # in the tests' own, may pass: the runtime folder is a short one of its own.
        runtime = tempfile.mkdtemp(prefix="mdr-", dir="/tmp")
        self.runtime = runtime
        socket = "wayland-0"
        env = dict(display.env, XDG_RUNTIME_DIR=runtime)
        if name == "weston":
            config = os.path.join(work, "weston.ini")
            with open(config, "w") as out:
                # No panel (its clock would change the screen) and no screen locking.
                out.write("[core]\nidle-time=0\n\n[shell]\npanel-position=none\n"
                          "background-color=0xff204060\nlocking=false\n")
            command = ["weston", f"--config={config}", "--backend=x11-backend.so",
                       "--use-pixman", f"--width={SCREEN[0]}", f"--height={SCREEN[1]}",
                       f"--socket={socket}"]
        elif name == "mutter-wayland":
            env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{SCREEN[0]}x{SCREEN[1]}"
            command = ["mutter", "--nested", "--wayland", "--no-x11", "--sm-disable",
                       f"--wayland-display={socket}"]
        else:
            # Debian's binary carries a file capability that a container may refuse to exec;
            # a copy carries none.
            binary = os.path.join(work, "kwin_wayland")
            shutil.copy(shutil.which("kwin_wayland"), binary)
            command = [binary, "--x11-display", f":{display.number}", "--width",
                       str(SCREEN[0]), "--height", str(SCREEN[1]), "--socket", socket,
                       "--no-lockscreen", "--no-global-shortcuts"]
        self.compositor = processes.start(name, command, env)
        wait_for(f"{name}'s socket", lambda: os.path.exists(os.path.join(runtime, socket)),
                 timeout=30)
        self.program_env = dict(env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
        self.program_env.pop("DISPLAY")
        self.park_pointer()
        self.empty = settled(f"the empty {name} desktop", lambda: (
            lambda shot: shot if colours(shot) >= 1 else None)(self.shot()), still=1.0,
            timeout=30)

    def shot(self):
        return self.display.screenshot()

    def park_pointer(self):
        # Weston's pointer follows the X pointer's moves from the top left corner; the others
        # follow it where it is. It waits at the bottom right, away from the windows.
        self.display.run("xdotool", "mousemove", "0", "0", "sleep", "0.2", "mousemove",
                         str(SCREEN[0] - 1), str(SCREEN[1] - 1), "sleep", "0.2")

    def click(self, point, repeat=1):
        self.display.run("xdotool", "mousemove", "0", "0", "sleep", "0.2", "mousemove",
                         str(point[0]), str(point[1]), "sleep", "0.3", "click", "--repeat",
                         str(repeat), "--delay", "80", "1", "sleep", "0.2")
        self.park_pointer()

    def maximise(self, window):
        """The maximise gesture on a window's decoration: Qt draws its own where the
        compositor draws none; KWin's title bar maximises on a double click."""
        if self.name == "kwin_wayland":
            self.click((window.x + window.w // 2, window.y + 12), repeat=2)
        else:
            self.click((window.right - MAXIMISE_FROM_RIGHT, window.y + MAXIMISE_FROM_TOP))

    def windows(self, program):
        if program.poll() is not None:
            raise Failure(f"the program ended (status {program.returncode}): "
                          f"{open(program.log_path, errors='replace').read()[-2000:]}")
        return changed_regions(self.empty, self.shot())


def colours_in(shot, area):
    """How many different colours an area of a screenshot shows."""
    pixels = crop(shot, area)
    return len({pixels[i:i + 3] for i in range(0, len(pixels), 3)})


def changed_in(before, after):
    """How many pixels differ between two crops of one area."""
    return sum(1 for i in range(0, len(before), 3) if before[i:i + 3] != after[i:i + 3])


def run_wayland_start(desktop, finder, args, start, log):
    """One start on Wayland: one window, the palette a column of it, apart from the maze and
    wholly in sight; the drawer widens the window and hides nothing; « Tracer » draws."""
    program = desktop.processes.start(f"program-{start}", [
        args.program, "--seed", "1", "--duration", GROWTH_SECONDS], desktop.program_env)
    when = f"start {start}"
    try:
        def layout(check=lambda window, palette: True):
            regions = desktop.windows(program)
            if len(regions) != 1:
                return None
            shot = desktop.shot()
            palette = finder.find(shot)
            if not palette:
                return None
            window = regions[0]
            return (window, palette, shot) if check(window, palette) else None

        window, palette = settled("one window showing the palette", lambda: (
            lambda found: found[:2] if found else None)(layout()), still=1.5)
        shot = desktop.shot()
        column = Rect(palette[0], palette[1], *COLUMN)
        canvas = Rect(column.right + COLUMN_EDGE + CANVAS_MARGIN, column.y + CANVAS_MARGIN,
                      *CANVAS)
        log(f"{when}: window {window}, palette column {column}, canvas {canvas}")
        for name, part in (("palette", column), ("maze canvas", canvas)):
            if not part.on_screen():
                raise Failure(f"{when}: the {name} is not wholly on the screen ({part})")
        if column.overlaps(canvas):
            raise Failure(f"{when}: the palette and the maze canvas overlap")
        if colours_in(shot, window) < 4:
            raise Failure(f"{when}: the window is not painted")
        blank = crop(shot, canvas)

        if start == 1:
            # Without a maze the window is resizable: it maximises and comes back.
            desktop.maximise(window)
            wait_for("the window to be maximised", lambda: any(
                r.w >= SCREEN[0] - 10 and r.h >= SCREEN[1] - 100 for r in desktop.windows(program)))
            big = desktop.windows(program)[0]
            desktop.maximise(big)
            settled("the window to be restored", lambda: layout(
                lambda w, p: (w.w, w.h) == (window.w, window.h)))
            log(f"{when}: the window maximises and comes back")

        desktop.click((column.x + REGLAGES[0], column.y + REGLAGES[1]))
        opened, where = settled("the window to widen", lambda: (
            lambda found: found[:2] if found else None)(layout(
                lambda w, p: w.w > window.w + 300)), still=1.0)
        widening = opened.w - window.w
        column_open = Rect(where[0], where[1], COLUMN[0] + widening, COLUMN[1])
        canvas_open = Rect(canvas.x + widening + where[0] - column.x,
                           canvas.y + where[1] - column.y, *CANVAS)
        when = f"start {start}, settings drawer open"
        for name, part in (("palette and its drawer", column_open),
                           ("maze canvas", canvas_open)):
            if not part.on_screen():
                raise Failure(f"{when}: the {name} is not wholly on the screen ({part})")
        if column_open.overlaps(canvas_open):
            raise Failure(f"{when}: the drawer covers the maze canvas")
        if crop(desktop.shot(), canvas_open) != blank:
            raise Failure(f"{when}: the maze canvas is not wholly in sight beside the drawer")
        log(f"{when}: window {opened}, the canvas in sight at {canvas_open}")

        desktop.click((where[0] + TRACER[0], where[1] + TRACER[1]))
        # The drawing puts the drawer away: the canvas is back beside the column.
        def drawn():
            found = layout(lambda w, p: w.w < window.w + 100)
            if not found:
                return None
            _, at, shot = found
            now = Rect(canvas.x + at[0] - column.x, canvas.y + at[1] - column.y, *CANVAS)
            return changed_in(blank, crop(shot, now)) > 2000
        wait_for("« Tracer » to draw in the maze canvas", drawn)
        when = f"start {start}, while the maze grows"
        log(f"{when}: « Tracer » draws")
        if start == 1:
            # Only the program sizes the window while a maze grows in it, and a maximise
            # request leaves it as it is, and the program running.
            growing = desktop.windows(program)[0]
            desktop.maximise(growing)
            time.sleep(1.5)
            now = settled("the window after the maximise gesture",
                          lambda: (lambda r: r[0] if len(r) == 1 else None)(
                              desktop.windows(program)), still=1.0)
            if (now.w, now.h) != (growing.w, growing.h):
                raise Failure(f"{when}: the maximise gesture made the window {now}, not "
                              f"{growing}")
            log(f"{when}: the window keeps its size after the maximise gesture")
        errors = wayland_errors(program, desktop.compositor)
        if errors:
            raise Failure(f"{when}: Wayland errors: {errors[:5]}")
    except Failure:
        desktop.display.save_screen(os.path.join(args.work, f"failed-start-{start}.png"))
        raise
    finally:
        desktop.processes.stop(program)


def run_wayland_big(desktop, finder, args, log):
    """A maze larger than the screen, opened from a file: the window fits the screen, the
    palette stays in sight beside the maze, drawer open or closed."""
    program = desktop.processes.start("program-big", [args.program, args.maze],
                                      desktop.program_env)
    when = "big maze"
    try:
        def found():
            regions = desktop.windows(program)
            if len(regions) != 1 or regions[0].w < SCREEN[0] // 2:
                return None
            at = finder.find(desktop.shot())
            return (regions[0], at) if at else None

        window, at = settled("the fitted window showing the palette", found, still=1.5,
                             timeout=30)
        # Fitted to the screen, it is placed where the screen shows it whole.
        if window.w < SCREEN[0] * 9 // 10 and window.h < SCREEN[1] * 9 // 10:
            raise Failure(f"{when}: the window fitted to the screen shows only {window} of "
                          f"itself")
        column = Rect(at[0], at[1], *COLUMN)
        if not column.on_screen():
            raise Failure(f"{when}: the palette is not wholly on the screen ({column})")
        log(f"{when}: window {window}, palette column {column}")
        beside = Rect(column.right + COLUMN_EDGE, column.y, 300, 200)
        before = crop(desktop.shot(), beside)
        desktop.click((column.x + REGLAGES[0], column.y + REGLAGES[1]))
        when = "big maze, settings drawer open"
        # The drawer shows beside the column, where the maze was.
        wait_for("the drawer to open",
                 lambda: changed_in(before, crop(desktop.shot(), beside)) > 1000)
        opened, at = settled("the window with its drawer open", found, still=1.0)
        if not Rect(opened.x, opened.y, opened.w, opened.h).on_screen():
            raise Failure(f"{when}: the window is not wholly on the screen ({opened})")
        column = Rect(at[0], at[1], *COLUMN)
        if not column.on_screen():
            raise Failure(f"{when}: the palette is not wholly on the screen ({column})")
        log(f"{when}: window {opened}, palette column {column}")
        errors = wayland_errors(program, desktop.compositor)
        if errors:
            raise Failure(f"{when}: Wayland errors: {errors[:5]}")
    except Failure:
        desktop.display.save_screen(os.path.join(args.work, "failed-big.png"))
        raise
    finally:
        desktop.processes.stop(program)


def run_wayland(name, args, processes, log):
    display = Display(processes, args.work, args.first_display)
    log(f"display :{display.number}")
    finder = PaletteFinder(display, processes, args.program)
    desktop = WaylandDesktop(name, display, processes, args.work)
    try:
        run_each(name, [lambda start=start: run_wayland_start(desktop, finder, args, start, log)
                        for start in range(1, args.starts + 1)]
                 + [lambda: run_wayland_big(desktop, finder, args, log)])
    finally:
        processes.stop_all()
        shutil.rmtree(desktop.runtime, ignore_errors=True)


X11_DESKTOPS = list(X11Desktop.COMMANDS)
WAYLAND_DESKTOPS = ["weston", "mutter-wayland", "kwin_wayland"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("desktop", choices=X11_DESKTOPS + WAYLAND_DESKTOPS)
    parser.add_argument("--program", required=True)
    parser.add_argument("--maze", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--starts", type=int, default=3)
    parser.add_argument("--first-display", type=int, default=150)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    def log(text):
        if args.verbose:
            print(f"  {args.desktop}: {text}", flush=True)

    # Ended from outside: the processes started here go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(130))
    processes = Processes(args.work)
    try:
        if args.desktop in WAYLAND_DESKTOPS:
            run_wayland(args.desktop, args, processes, log)
        else:
            run_x11(args.desktop, args, processes, log)
    except Failure as failure:
        print(f"  {args.desktop}: {failure}", flush=True)
        return 1
    finally:
        processes.stop_all()
    return 0


if __name__ == "__main__":
    sys.exit(main())
