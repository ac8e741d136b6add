#!/usr/bin/env python3
"""Runs the real program under one desktop and checks its windows as a user sees them.

    desktop_check.py DESKTOP --program PATH --maze BIG.mndr --work DIR [--starts N]

DESKTOP is xfwm4, openbox or metacity (each on its own Xvfb display), or weston (nested in
an Xvfb, the program on Wayland). Every process started here runs in a process group of its
own and is ended, whatever happens. Exit status: 0 when every check passed, 1 otherwise.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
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


def changed_regions(before, after, block=8, smallest=40):
    """Bounding boxes of the areas that changed between two screenshots, found on a grid of
    `block`-pixel squares; areas narrower or lower than `smallest` (the pointer) are left out."""
    width, height, a = before
    _, _, b = after
    columns, rows = (width + block - 1) // block, (height + block - 1) // block
    marked = [[False] * columns for _ in range(rows)]
    for y in range(height):
        start = y * width * 3
        row_a, row_b = a[start:start + width * 3], b[start:start + width * 3]
        if row_a == row_b:
            continue
        marks = marked[y // block]
        for column in range(columns):
            left, right = column * block * 3, min((column + 1) * block, width) * 3
            if not marks[column] and row_a[left:right] != row_b[left:right]:
                marks[column] = True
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
            box = exact_box(before, after, Rect(left * block, top * block,
                                                (right - left + 1) * block,
                                                (bottom - top + 1) * block))
            if box.w >= smallest and box.h >= smallest:
                regions.append(box)
    return sorted(regions, key=lambda r: (r.x, r.y))


def exact_box(before, after, box):
    """The smallest rectangle that holds every changed pixel of `box`."""
    width, height, a = before
    _, _, b = after
    left, right, top, bottom = None, None, None, None
    for y in range(box.y, min(box.bottom, height)):
        start, end = (y * width + box.x) * 3, (y * width + min(box.right, width)) * 3
        if a[start:end] == b[start:end]:
            continue
        first = next(i for i in range(start, end, 3) if a[i:i + 3] != b[i:i + 3])
        last = next(i for i in range(end - 3, start - 3, -3) if a[i:i + 3] != b[i:i + 3])
        x0, x1 = (first - start) // 3 + box.x, (last - start) // 3 + box.x
        left = x0 if left is None else min(left, x0)
        right = x1 if right is None else max(right, x1)
        top = y if top is None else top
        bottom = y
    return Rect(left, top, right - left + 1, bottom - top + 1)


class Display:
    """An Xvfb display with a session bus of its own."""

    def __init__(self, processes, work, first):
        self.processes = processes
        self.work = work
        self.number = None
        for number in range(first, first + 50):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            server = processes.start(f"xvfb-{number}", [
                "Xvfb", f":{number}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                "-nolisten", "tcp", "-noreset"], os.environ.copy())
            # Another display may have taken the number in between: the server then ends.
            if self._ready(number, server):
                self.number = number
                break
            processes.stop(server)
        if self.number is None:
            raise Failure("no free X display")
        self.env = dict(os.environ, DISPLAY=f":{self.number}", NO_AT_BRIDGE="1")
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
        self.display.run("xdotool", "mousemove", str(point[0]), str(point[1]), "sleep", "0.2",
                         "click", "--repeat", "2", "--delay", "80", "1")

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
    # Each start is a run of its own: one that fails does not hide what the others show.
    failures = []
    runs = [lambda start=start: run_x11_start(desktop, args, start, log)
            for start in range(1, args.starts + 1)]
    for run in runs + [lambda: run_x11_big(desktop, args, log)]:
        try:
            run()
        except Failure as failure:
            print(f"  {name}: {failure}", flush=True)
            failures.append(failure)
    if failures:
        raise Failure(f"{len(failures)} of {len(runs) + 1} runs failed")


WAYLAND_ERRORS = re.compile(r"protocol error|wayland connection|wl_[a-z_]+@\d+|"
                            r"error in client communication|fatal error", re.IGNORECASE)


def wayland_errors(*processes):
    found = []
    for process in processes:
        with open(process.log_path, errors="replace") as log:
            found += [line.strip() for line in log if WAYLAND_ERRORS.search(line)]
    return found


def run_weston(args, processes, log):
    display = Display(processes, args.work, args.first_display)
    log(f"display :{display.number}")
    runtime = os.path.join(args.work, "runtime")
    os.makedirs(runtime, exist_ok=True)
    os.chmod(runtime, 0o700)
    config = os.path.join(args.work, "weston.ini")
    with open(config, "w") as out:
        # No panel (its clock would change the screen) and no screen locking.
        out.write("[core]\nidle-time=0\n\n[shell]\npanel-position=none\n"
                  "background-color=0xff204060\nlocking=false\n")
    socket = "meandrolith-wayland"
    env = dict(display.env, XDG_RUNTIME_DIR=runtime)
    weston = processes.start("weston", [
        "weston", f"--config={config}", "--backend=x11-backend.so", "--use-pixman",
        f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", f"--socket={socket}"], env)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
    # Weston's pointer follows the X pointer from the top left corner; it then waits at the
    # bottom right, away from the windows.
    display.run("xdotool", "mousemove", "0", "0")
    time.sleep(0.2)
    display.run("xdotool", "mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
    shot = lambda: display.screenshot()
    empty = settled("the empty Wayland desktop", lambda: (lambda s: s if s[2] else None)(shot()),
                    still=0.5)

    program_env = dict(env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket)
    program_env.pop("DISPLAY")
    program = processes.start("program", [args.program, "--seed", "1", "--duration",
                                          GROWTH_SECONDS], program_env)

    def windows():
        if program.poll() is not None:
            raise Failure(f"the program ended (status {program.returncode}): "
                          f"{open(program.log_path, errors='replace').read()[-2000:]}")
        return changed_regions(empty, shot())

    palette_first = None  # known once the windows have come up: the palette is the narrower

    def two_windows(check=lambda palette, maze: True):
        """The palette's and the maze window's rectangles, once they show and `check` them."""
        regions = windows()  # from left to right
        if len(regions) != 2:
            return None
        first = regions[0].w < regions[1].w if palette_first is None else palette_first
        palette, maze = regions if first else reversed(regions)
        return (palette, maze) if check(palette, maze) else None

    def click(point):
        # Weston's pointer follows the X pointer's moves from the top left corner.
        display.run("xdotool", "mousemove", "0", "0", "sleep", "0.2", "mousemove",
                    str(point[0]), str(point[1]), "sleep", "0.3", "click", "1", "sleep", "0.2",
                    "mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))

    def maximise_button(window):
        return (window.right - MAXIMISE_FROM_RIGHT, window.y + MAXIMISE_FROM_TOP)

    def inside(window, point):
        return (window.x + DECORATION_LEFT + point[0], window.y + DECORATION_TOP + point[1])

    try:
        palette, maze = settled("two windows on the Wayland desktop", two_windows, still=1.5)
        palette_first = palette.x < maze.x
        log(f"palette at {palette}, maze window at {maze}")
        if palette.w > 200 or maze.w < 250:
            raise Failure(f"unexpected windows: {palette} and {maze}")

        # The maze window, resizable while it shows no maze, maximises and comes back.
        click(maximise_button(maze))
        wait_for("the maze window to be maximised", lambda: any(
            r.w >= SCREEN[0] - 10 and r.h >= SCREEN[1] - 10 for r in windows()))
        click(maximise_button(Rect(0, 0, *SCREEN)))
        settled("the maze window to be restored", lambda: two_windows(
            lambda p, m: p == palette and (m.w, m.h) == (maze.w, maze.h)))
        log("the maze window maximises and comes back")

        click(inside(palette, REGLAGES))
        opened, _ = settled("the palette to widen", lambda: two_windows(
            lambda p, m: p.w > 400 and p.x == palette.x))
        log(f"settings drawer open: palette at {opened}")

        before = shot()
        click(inside(palette, TRACER))
        wait_for("« Tracer » to draw in the maze window",
                 lambda: changed_pixels(before, shot(), maze) > 2000)
        log("« Tracer » draws")

        # The windows have a fixed size while a maze grows and once it is there: a maximise
        # request must leave them as they are, and the program running.
        def maximise(name, window, when):
            reference = two_windows()
            if not reference:
                raise Failure(f"{when}: the two windows are not both shown")
            click(maximise_button(window))
            time.sleep(1.5)
            now = settled(f"the {name} after its maximise button", two_windows, still=1.0)
            if [(r.w, r.h) for r in now] != [(r.w, r.h) for r in reference]:
                raise Failure(f"{when}: the windows changed size after the {name}'s maximise "
                              f"button: {reference[0]}, {reference[1]} then {now[0]}, {now[1]}")
            log(f"{when}: the {name} keeps its size after its maximise button")

        maximise("palette", palette, "while the maze grows")
        settled("the maze to be drawn", lambda: crop(shot(), maze), still=1.0, timeout=30)
        maximise("maze window", maze, "once the maze is drawn")
        maximise("palette", palette, "once the maze is drawn")
        errors = wayland_errors(program, weston)
        if errors:
            raise Failure(f"Wayland errors: {errors[:5]}")
    except Failure:
        display.save_screen(os.path.join(args.work, "failed-weston.png"))
        raise


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("desktop", choices=["xfwm4", "openbox", "metacity", "weston"])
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
        if args.desktop == "weston":
            run_weston(args, processes, log)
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
