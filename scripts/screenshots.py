#!/usr/bin/env python3
"""Takes the README's screenshots with the real program on real desktops: on X11 under
GNOME's window manager, with its frames and its desktop behind them, and on Wayland in
GNOME's compositor.

    screenshots.py PROGRAM DOCS_FOLDER

PROGRAM is the built meandrolith, with meandrolith-cli beside it. Writes DOCS_FOLDER/
screenshot.png (the palette, its settings drawer and a maze with its solution),
screenshot-palette.png, screenshot-settings.png, screenshot-play.png (a maze being played),
print-window.png and screenshot-wayland.png (the one-window layout)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "desktop"))
import desktop_check as dc  # noqa: E402

# Controls of the palette and of the print layout window, in their client windows.
SOLUTION = (20, 201)
PRINT_SOLUTION = (25, 462)
PRINT_TITLE = (28, 555)
# Drags of the solution's and the maze's boxes on the page's preview, from and to.
PRINT_DRAG_SOLUTION = ((75, 82), (110, 215))
PRINT_DRAG_MAZE = ((120, 120), (135, 135))
MARGIN = 24


def union(*rects):
    left = min(r.x for r in rects)
    top = min(r.y for r in rects)
    right = max(r.right for r in rects)
    bottom = max(r.bottom for r in rects)
    return dc.Rect(left, top, right - left, bottom - top)


def save(display, area, path):
    """A PNG of `area` of the screen, with a margin of desktop around it."""
    box = dc.Rect(max(0, area.x - MARGIN), max(0, area.y - MARGIN), area.w + 2 * MARGIN,
                  area.h + 2 * MARGIN)
    box.w = min(box.w, dc.SCREEN[0] - box.x)
    box.h = min(box.h, dc.SCREEN[1] - box.y)
    shot = os.path.join(display.work, "screen.png")
    display.save_screen(shot)
    subprocess.run(["convert", shot, "-crop", f"{box.w}x{box.h}+{box.x}+{box.y}", "+repage",
                    "-strip", path], check=True)
    print(f"wrote {path} ({box.w} x {box.h})")


def route_of(cli, maze_file, work):
    """The arrow keys that lead from the entrance to the exit, read off the solved maze's
    picture at one pixel a cell: its path cells are the solution's colour."""
    picture = os.path.join(work, "route.ppm")
    subprocess.run([cli, "solve", maze_file, "--thickness", "1", "-o",
                    os.path.join(work, "route.png")], check=True, capture_output=True)
    subprocess.run(["convert", os.path.join(work, "route.png"), "-depth", "8", picture],
                   check=True)
    width, height, pixels = dc.read_ppm(open(picture, "rb").read())
    colour = lambda x, y: pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
    walls = colour(0, 0)
    entrance = next((x, 0) for x in range(width) if colour(x, 0) != walls)
    exit_cell = next((x, height - 1) for x in range(width) if colour(x, height - 1) != walls)
    path = {(x, y) for y in range(height) for x in range(width)
            if colour(x, y) == colour(entrance[0], 1)} | {entrance, exit_cell}
    keys, here, came = [], entrance, None
    moves = {"Up": (0, -1), "Down": (0, 1), "Left": (-1, 0), "Right": (1, 0)}
    while here != exit_cell:
        for key, (dx, dy) in moves.items():
            step = (here[0] + dx, here[1] + dy)
            if step in path and step != came:
                keys.append(key)
                came, here = here, step
                break
        else:
            break
    return keys


def painted(display, layout):
    for key in layout:
        dc.wait_for(f"the {key} window to be painted",
                    lambda key=key: dc.colours(display.screenshot(layout[key]["id"])) >= 4,
                    timeout=10)


def x11(program, cli, docs, work, processes):
    display = dc.Display(processes, work, 240)
    display.work = work
    desktop = dc.X11Desktop("mutter-x11", display, processes)
    env = dict(display.env, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")

    # The palette and a grown maze with its solution, then the drawer open.
    run = processes.start("program", [program, "--seed", "8", "--duration", "0"], env)
    layout = dc.settled("the two windows", lambda: desktop.layout(run.pid))
    painted(display, layout)
    palette, maze = layout["palette"], layout["maze"]
    desktop.click(palette["id"], dc.TRACER)
    time.sleep(1.5)
    desktop.click(palette["id"], SOLUTION)
    time.sleep(1.5)
    desktop.display.run("xdotool", "mousemove", "1590", "990")
    layout = dc.settled("the maze with its solution", lambda: desktop.layout(run.pid))
    save(display, union(layout["palette"]["frame"], layout["maze"]["frame"]),
         os.path.join(docs, "screenshot-palette.png"))
    desktop.click(palette["id"], dc.REGLAGES)
    opened = dc.settled("the drawer to open", lambda: (
        lambda now: now if now and now["palette"]["client"].w > 400 else None)(
            desktop.layout(run.pid)))
    desktop.display.run("xdotool", "mousemove", "1590", "990")
    time.sleep(1.0)
    save(display, union(opened["palette"]["frame"], opened["maze"]["frame"]),
         os.path.join(docs, "screenshot.png"))
    save(display, opened["palette"]["frame"], os.path.join(docs, "screenshot-settings.png"))
    desktop.click(opened["palette"]["id"], dc.REGLAGES)
    time.sleep(1.0)

    # The print layout window, the maze, its solution and the title on the page.
    desktop.display.run("xdotool", "windowactivate", "--sync", str(maze["id"]))
    desktop.display.run("xdotool", "key", "ctrl+p")
    window = dc.wait_for("the print layout window", lambda: next(iter(desktop.titled("^Imprimer$")),
                                                                 None))
    time.sleep(1.0)
    desktop.click(window, PRINT_SOLUTION)
    desktop.click(window, PRINT_TITLE)
    time.sleep(1.0)
    # The title at the top of the page, the maze below it, its solution at the bottom.
    for start, end in (PRINT_DRAG_SOLUTION, PRINT_DRAG_MAZE):
        desktop.display.run("xdotool", "mousemove", "--window", str(window), str(start[0]),
                            str(start[1]), "sleep", "0.3", "mousedown", "1", "sleep", "0.3",
                            "mousemove", "--window", str(window), str(end[0]), str(end[1]),
                            "sleep", "0.3", "mouseup", "1", "sleep", "0.5")
    desktop.display.run("xdotool", "mousemove", "1590", "990")
    time.sleep(1.5)
    info = desktop.info(window)
    save(display, desktop.frame(window, info["rect"]), os.path.join(docs, "print-window.png"))
    processes.stop(run)

    # A maze being played: the trail from the entrance, a few corridors long.
    maze_file = os.path.join(work, "jeu.mndr")
    subprocess.run([cli, "generate", "--cells", "36x26", "--thickness", "12", "--seed", "5",
                    "-o", maze_file], check=True, capture_output=True)
    run = processes.start("program-play", [program, maze_file], env)
    layout = dc.settled("the two windows", lambda: (
        lambda now: now if now and now["maze"]["client"].w > 400 else None)(
            desktop.layout(run.pid)))
    painted(display, layout)
    maze = layout["maze"]
    desktop.display.run("xdotool", "windowactivate", "--sync", str(maze["id"]))
    # Half of the way to the exit, step by step.
    route = route_of(cli, maze_file, work)
    keys = ["ctrl+j"] + route[:len(route) // 2]
    for key in keys:
        desktop.display.run("xdotool", "key", key)
        time.sleep(0.05)
    desktop.display.run("xdotool", "mousemove", "1590", "990")
    time.sleep(1.0)
    layout = desktop.layout(run.pid)
    save(display, union(layout["palette"]["frame"], layout["maze"]["frame"]),
         os.path.join(docs, "screenshot-play.png"))
    processes.stop(run)


def wayland(program, docs, work, processes):
    display = dc.Display(processes, work, 250)
    display.work = work
    finder = dc.PaletteFinder(display, processes, program)
    desktop = dc.WaylandDesktop("mutter-wayland", display, processes, work)
    env = dict(desktop.program_env, LANG="C.UTF-8")
    run = processes.start("program-wayland", [program, "--seed", "8", "--duration", "0"], env)

    def found():
        regions = desktop.windows(run)
        at = finder.find(desktop.shot()) if len(regions) == 1 else None
        return (regions[0], at) if at else None

    window, at = dc.settled("the one window", found, still=1.5, timeout=30)
    desktop.click((at[0] + dc.TRACER[0], at[1] + dc.TRACER[1]))
    time.sleep(1.5)
    desktop.click((at[0] + SOLUTION[0], at[1] + SOLUTION[1]))
    time.sleep(1.0)
    desktop.click((at[0] + dc.REGLAGES[0], at[1] + dc.REGLAGES[1]))
    window, at = dc.settled("the drawer to open", lambda: (
        lambda f: f if f and f[0].w > 700 else None)(found()), still=1.0)
    save(display, window, os.path.join(docs, "screenshot-wayland.png"))
    processes.stop_all()
    shutil.rmtree(desktop.runtime, ignore_errors=True)


def main():
    program, docs = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    cli = os.path.join(os.path.dirname(program), "meandrolith-cli")
    with tempfile.TemporaryDirectory() as work:
        processes = dc.Processes(work)
        try:
            os.makedirs(os.path.join(work, "x11"), exist_ok=True)
            x11(program, cli, docs, os.path.join(work, "x11"), processes)
        finally:
            processes.stop_all()
        processes = dc.Processes(work)
        try:
            os.makedirs(os.path.join(work, "wayland"), exist_ok=True)
            wayland(program, docs, os.path.join(work, "wayland"), processes)
        finally:
            processes.stop_all()


if __name__ == "__main__":
    main()
