#!/usr/bin/env python3
"""Runs the real program with the Orca screen reader and checks what Orca says.

    orca_check.py --program PATH --work DIR [--first-display N] [--verbose]

On an Xvfb display with a session bus and an accessibility bus of its own, under metacity,
Orca runs with its debug log, where every sentence it speaks is a line "SPEECH OUTPUT: '...'"
(whether or not a speech synthesiser can be reached). The program opens a small maze written
by meandrolith-cli (taken from beside the program); keys sent with xdotool, as a user's keys,
then play it to its exit, draw a maze and stop another, show and hide the solution and open
and close the settings drawer. After each key the sentence it must bring is awaited in the
log, in order. Every process started here runs in a process group of its own and is ended,
whatever happens. Exit status: 0 when Orca said everything, 1 otherwise.
"""

import argparse
import collections
import os
import re
import signal
import site
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop_check import Display, Failure, Processes  # noqa: E402
from desktop_check import wait_for as waited  # noqa: E402

SCREEN = (1280, 1024)
# How long one sentence may take to be heard: Orca and the program share two busy cores.
HEARD_WITHIN = 15.0
# The growth of a drawn maze, long enough to stop one while it grows.
GROWTH_SECONDS = "4"
# "SPEECH OUTPUT: 'Solution affichée.' {'established': False}": the sentence, then the voice.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")


def wait_for(what, probe, timeout=HEARD_WITHIN, step=0.05):
    """Returns probe()'s first true value; fails with `what` once `timeout` has passed."""
    return waited(what, probe, timeout=timeout, step=step)


class Session:
    """Xvfb, a session bus, the accessibility bus, metacity and Orca."""

    def __init__(self, processes, work, first_display):
        self.processes = processes
        self.work = work
        base = dict(os.environ)
        # Orca's own words in English, whatever the machine's language; the program's are
        # French anyway.
        base.update(LANG="C.UTF-8", LANGUAGE="", LC_ALL="C.UTF-8")
        base.pop("GSETTINGS_BACKEND", None)
        # The accessibility bus is started on the session bus.
        display = Display(processes, work, first_display, screen=SCREEN, env=base, services=True)
        self.env = dict(display.env)
        for name in ("AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE"):
            self.env.pop(name, None)
        self._start_accessibility_bus()
        processes.start("metacity", ["metacity"], self.env)
        wait_for("metacity to manage the screen", lambda: "window id" in self.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), timeout=20)
        self.speech_log = os.path.join(work, "orca-debug.log")
        self._flush_orca_log_by_line()
        processes.start("orca", ["orca", "--replace", "--debug-file", self.speech_log,
                                 "-d", "braille", "-d", "mouse-review"], self.env)
        self.heard_upto = 0
        self.expect("Screen reader on", timeout=30)

    def _flush_orca_log_by_line(self):
        """Orca writes its debug log through a buffer of several kilobytes, so that a sentence
        it has spoken may reach the file only much later. Python loads `usercustomize` from the
        user's site folder (the sandbox's home here) at start: there, Orca's debug log is opened
        line-buffered. What Orca says is untouched."""
        folder = site.getusersitepackages()
        if not folder.startswith(self.env["HOME"]):
            raise Failure(f"the user site folder {folder} is outside the sandbox's home")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "usercustomize.py"), "w") as out:
            out.write(f"""import builtins

_open = builtins.open


def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == {self.speech_log!r} and "w" in mode and buffering == -1:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _line_buffered
""")

    def _start_accessibility_bus(self):
        launcher = next((path for path in ("/usr/libexec/at-spi-bus-launcher",
                                           "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                         if os.path.exists(path)), None)
        if not launcher:
            raise Failure("at-spi-bus-launcher is missing (package at-spi2-core)")
        self.processes.start("at-spi-bus", [launcher, "--launch-immediately"], self.env)
        wait_for("the accessibility bus", lambda: "unix:" in self.run(
            "dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
            "org.a11y.Bus.GetAddress", check=False), timeout=20)

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=20)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def spoken(self):
        """Every sentence Orca has spoken so far, in order."""
        try:
            with open(self.speech_log, encoding="utf-8", errors="replace") as log:
                return [match.group(1) for match in map(SPEECH.search, log) if match]
        except FileNotFoundError:
            return []

    def expect(self, pattern, timeout=HEARD_WITHIN):
        """Waits until Orca says a sentence that matches `pattern` (a regular expression,
        searched) after the last one expected; returns it."""
        wanted = re.compile(pattern)

        def heard():
            sentences = self.spoken()
            for index in range(self.heard_upto, len(sentences)):
                if wanted.search(sentences[index]):
                    self.heard_upto = index + 1
                    return sentences[index]
            return None

        try:
            return wait_for(f"Orca to say /{pattern}/", heard, timeout=timeout)
        except Failure as failure:
            recent = self.spoken()[self.heard_upto:][-12:]
            raise Failure(f"{failure}; heard since the last expected sentence: {recent}")

    def expect_all(self, patterns, timeout=HEARD_WITHIN):
        """Waits until Orca has said, after the last sentence expected, one sentence for each
        of `patterns`, in any order; returns them in the order of `patterns`."""
        wanted = [re.compile(pattern) for pattern in patterns]

        def heard():
            sentences = self.spoken()
            found = []
            for pattern in wanted:
                index = next((i for i in range(self.heard_upto, len(sentences))
                              if pattern.search(sentences[i])), None)
                if index is None:
                    return None
                found.append(index)
            self.heard_upto = max(found) + 1
            return [sentences[i] for i in found]

        try:
            return wait_for(f"Orca to say {patterns}", heard, timeout=timeout)
        except Failure as failure:
            recent = self.spoken()[self.heard_upto:][-12:]
            raise Failure(f"{failure}; heard since the last expected sentence: {recent}")

    def settle(self, quiet=1.0, timeout=HEARD_WITHIN):
        """Waits until Orca has said nothing new for `quiet` seconds; what it said until then
        is not awaited any more."""
        last, since = len(self.spoken()), time.monotonic()
        end = since + timeout
        while time.monotonic() - since < quiet:
            if time.monotonic() > end:
                raise Failure(f"Orca never fell quiet within {timeout:.0f} s")
            time.sleep(0.1)
            count = len(self.spoken())
            if count != last:
                last, since = count, time.monotonic()
        self.heard_upto = last

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "60", *keys)


def small_maze(cli, work):
    """A small maze written by meandrolith-cli, and the way from its entrance to its exit:
    (path of the .mndr, entrance cell, list of (key, cell after the key))."""
    maze = os.path.join(work, "petit.mndr")
    old = os.path.join(work, "petit.mn")
    for args in (["generate", "--cells", "9x7", "--seed", "11", "-o", maze],
                 ["convert", maze, "-o", old]):
        result = subprocess.run([cli] + args, capture_output=True, timeout=60)
        if result.returncode != 0:
            raise Failure(f"meandrolith-cli {' '.join(args)}: {result.stderr.decode().strip()}")
    # The version-1 file holds the walls plainly: four big-endian integers, then one byte a
    # cell at twice the resolution, column by column (0 passage, 1 wall, 2 entrance or exit).
    with open(old, "rb") as data:
        raw = data.read()
    last_column, last_row = struct.unpack(">ii", raw[:8])
    cells = raw[16:]
    columns, rows = last_column // 2 + 1, last_row // 2 + 1

    def code(x, y):
        return cells[(2 * x) * (last_row + 1) + 2 * y]

    ends = [(x, y) for x in range(columns) for y in (0, rows - 1) if code(x, y) == 2]
    entrance = next(cell for cell in ends if cell[1] == 0)
    exit_cell = next(cell for cell in ends if cell[1] == rows - 1)
    steps = {"Up": (0, -1), "Down": (0, 1), "Left": (-1, 0), "Right": (1, 0)}
    came_from = {entrance: None}
    queue = collections.deque([entrance])
    while queue:
        cell = queue.popleft()
        if cell == exit_cell:
            break
        for key, (dx, dy) in steps.items():
            nxt = (cell[0] + dx, cell[1] + dy)
            if (0 <= nxt[0] < columns and 0 <= nxt[1] < rows and nxt not in came_from
                    and code(*nxt) != 1):
                came_from[nxt] = (cell, key)
                queue.append(nxt)
    if exit_cell not in came_from:
        raise Failure("the small maze has no way to its exit")
    route = []
    cell = exit_cell
    while came_from[cell]:
        before, key = came_from[cell]
        route.append((key, cell))
        cell = before
    return maze, entrance, list(reversed(route))


def place(cell):
    x, y = cell
    return f"ligne {y + 1}, colonne {x + 1}"


def scenario(session, program, maze, entrance, route, processes, log):
    env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    processes.start("meandrolith", [program, "--duration", GROWTH_SECONDS, maze], env)
    # A window of the program comes up with the keyboard in it.
    session.expect(r"^(Labyrinthe|Palette)", timeout=30)
    session.settle()

    log("playing the small maze to its exit")
    session.key("ctrl+j")
    session.expect("^" + re.escape(place(entrance) + ", entrée"))
    for number, (key, cell) in enumerate(route, start=1):
        session.key(key)
        if number < len(route):
            heard = session.expect("^" + re.escape(place(cell)) + r"\b")
            log(f"  {key}: {heard}")
            if "sortie" in heard:
                raise Failure(f"heard the exit before the end of the way: {heard}")
    # The last step and the win message, which comes in a window of its own: a screen reader
    # may say the window first.
    heard, _ = session.expect_all([
        "^" + re.escape(place(route[-1][1]) + ", sortie"),
        r"Bravo ! Sortie atteinte en %d cases? et \d+ s\." % len(route)])
    log(f"  {route[-1][0]}: {heard}")
    session.key("Return")
    # Keys pressed before a window of the program has the keyboard back would be lost.
    session.expect(r"^Labyrinthe")
    session.settle()

    log("drawing a maze over the one shown, which the alert asks about")
    session.key("ctrl+n")
    session.expect(r"Voulez vous vraiment effacer ce labyrinthe\?")
    session.key("Return")
    session.expect(r"^Labyrinthe de \d+ × \d+ cases en cours de tracé")
    session.expect(r"^Labyrinthe de \d+ × \d+ cases terminé", timeout=30)

    log("the solution, shown and hidden")
    session.key("ctrl+f")
    session.expect(r"^Solution affichée")
    session.key("ctrl+f")
    session.expect(r"^Solution masquée")

    log("the settings drawer, from the palette's keys")
    palette = session.run("xdotool", "search", "--name", "^Palette$").split()
    if not palette:
        raise Failure("the palette window is not found")
    session.run("xdotool", "windowactivate", "--sync", palette[0])
    session.settle()
    # Tab by Tab, as a blind user goes, until Orca names the drawer's button.
    for _ in range(15):
        session.key("Tab")
        if session.expect(r"(button|check box)").startswith("Réglages >"):
            break
    else:
        raise Failure("Tab never reached « Réglages > » on the palette")
    session.key("space")
    session.expect(r"^Réglages ouverts")
    session.key("space")
    session.expect(r"^Réglages fermés")

    log("a maze stopped while it grows")
    session.key("ctrl+n")
    session.expect(r"Voulez vous vraiment effacer ce labyrinthe\?")
    session.key("Return")
    session.expect(r"^Labyrinthe de \d+ × \d+ cases en cours de tracé")
    session.key("ctrl+period")
    session.expect(r"^Labyrinthe de \d+ × \d+ cases arrêté avant la fin")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--first-display", type=int, default=180)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    def log(text):
        if args.verbose:
            print(f"  orca: {text}", flush=True)

    # Ended from outside: the processes started here go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(130))
    processes = Processes(args.work)
    session = None
    try:
        cli = os.path.join(os.path.dirname(args.program), "meandrolith-cli")
        maze, entrance, route = small_maze(cli, args.work)
        log(f"the small maze's way: {len(route)} steps from {place(entrance)}")
        session = Session(processes, args.work, args.first_display)
        scenario(session, args.program, maze, entrance, route, processes, log)
    except Failure as failure:
        print(f"  orca: {failure}", flush=True)
        return 1
    finally:
        processes.stop_all()
        if session and args.verbose:
            print("  orca said:", flush=True)
            for sentence in session.spoken():
                print(f"    {sentence}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
