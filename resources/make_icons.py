#!/usr/bin/env python3
"""Generate the application icon of Meandrolith: the hicolor PNG sizes and a scalable SVG.

The icon is a rounded tile holding a small maze and its yellow solution from the entrance
(red, top) to the exit (green, bottom). One description of its shapes feeds both the PNG
renderer of make_artwork.py (standard library only, supersampled) and the SVG writer, so
the sizes and the SVG show the same drawing. Small sizes get a maze with fewer, bolder
cells so that it still reads as one. Running the script twice gives identical files.

    python3 make_icons.py [output_directory]     # default: icons/ beside this script
"""
import os
import random
import sys

from make_artwork import Canvas, carve_maze, lerp, solve_maze

SIZES = (16, 32, 48, 64, 128, 256, 512)
# Icons are named after the program's AppStream id, as its desktop entry names them.
NAME = "io.github.meandrolith.Meandrolith"
SVG_SIZE = 256

TILE_EDGE = (92, 106, 128)
FACE_TOP, FACE_BOTTOM = (252, 250, 244), (236, 232, 220)
WALL = (58, 70, 92)
ROUTE = (244, 192, 36)
DOT_RIM = (40, 40, 48)
ENTRANCE, EXIT = (214, 48, 44), (46, 164, 80)


def wall_segments(passages, cols, rows, door_top, door_bottom):
    """Walls of a maze in cell units, as (ax, ay, bx, by); the doors stay open."""
    segments = []
    for r in range(rows):
        for c in range(cols):
            if r == 0 and c != door_top:
                segments.append((c, 0, c + 1, 0))
            if c == 0:
                segments.append((0, r, 0, r + 1))
            if c == cols - 1 or frozenset(((c, r), (c + 1, r))) not in passages:
                segments.append((c + 1, r, c + 1, r + 1))
            if (r == rows - 1 and c != door_bottom) or (
                    r < rows - 1 and frozenset(((c, r), (c, r + 1))) not in passages):
                segments.append((c, r + 1, c + 1, r + 1))
    return segments


def pick_maze(n, door, shortest, longest):
    """First seed whose solution wanders enough to look like a maze."""
    seed = 1
    while True:
        passages = carve_maze(n, n, random.Random(seed), start=(door, 0))
        route = solve_maze(passages, (door, 0), (door, n - 1))
        if shortest <= len(route) <= longest:
            return passages, route
        seed += 1


def icon_shapes(size):
    """The icon at `size` pixels as a list of shapes in pixel units, drawn in order:
    ("round_rect", x0, y0, x1, y1, radius, fill), ("polyline", points, width, colour),
    ("line", ax, ay, bx, by, width, colour), ("circle", cx, cy, radius, colour).
    A fill is a colour or ("vertical", top colour, bottom colour, y0, y1)."""
    k = size / 256.0
    small = size <= 32
    shapes = []
    if not small:   # a soft drop shadow, invisible at the smallest sizes
        for i, alpha in enumerate((16, 14, 12, 10)):
            g = (i + 1) * 2.0   # in 256-pixel units, like every coordinate below
            shapes.append(("round_rect", (10 - g) * k, (14 - g) * k, (246 + g) * k,
                           (250 + g) * k, (44 + g) * k, (20, 30, 45, alpha)))
    x0, y0, x1, y1 = (10 * k, 8 * k, 246 * k, 244 * k) if not small else (0.5, 0.5, size - 0.5,
                                                                          size - 0.5)
    radius = 44 * k
    shapes.append(("round_rect", x0, y0, x1, y1, radius, TILE_EDGE))
    rim = max(1.0, 3 * k)
    shapes.append(("round_rect", x0 + rim, y0 + rim, x1 - rim, y1 - rim, radius - rim,
                   ("vertical", FACE_TOP, FACE_BOTTOM, 0.0, float(size))))

    if small:   # fewer cells, bolder lines, so that 16 pixels still show a maze
        n, door = (4, 1) if size <= 16 else (5, 2)
        passages, route = pick_maze(n, door, n + 3, 2 * n + 2)
        margin = 3.0 * size / 16
        cell = (size - 2 * margin) / n
        wall, dot, dot_rim = max(1.0, size / 14), size / 12, 0.0
    else:
        n, door = 7, 3
        passages, route = pick_maze(n, door, 17, 25)
        margin = 38 * k
        cell = 180 * k / n
        wall, dot, dot_rim = max(1.6, 7 * k), max(2.4, 10 * k), max(0.8, 2 * k)
    ox, oy = margin, (36 * k if not small else margin)

    top = (ox + (door + 0.5) * cell, oy)
    bottom = (ox + (door + 0.5) * cell, oy + n * cell)
    points = [top] + [(ox + (c + 0.5) * cell, oy + (r + 0.5) * cell) for c, r in route] + [bottom]
    shapes.append(("polyline", points, 0.36 * cell if not small else 0.45 * cell, ROUTE))
    for ax, ay, bx, by in wall_segments(passages, n, n, door, door):
        shapes.append(("line", ox + ax * cell, oy + ay * cell, ox + bx * cell, oy + by * cell,
                       wall, WALL))
    for (x, y), colour in ((top, ENTRANCE), (bottom, EXIT)):
        if dot_rim > 0:
            shapes.append(("circle", x, y, dot + dot_rim, DOT_RIM))
        shapes.append(("circle", x, y, dot, colour))
    return shapes


def render_png(path, size):
    cv = Canvas(size, size, ss=4)
    for shape in icon_shapes(size):
        kind = shape[0]
        if kind == "round_rect":
            _, x0, y0, x1, y1, radius, fill = shape
            if fill[0] == "vertical":
                _, c0, c1, g0, g1 = fill
                fill = (lambda c0, c1, g0, g1: lambda x, y: lerp(c0, c1, (y - g0) / (g1 - g0)))(
                    c0, c1, g0, g1)
            cv.round_rect(x0, y0, x1, y1, radius, fill)
        elif kind == "polyline":
            _, points, width, colour = shape
            cv.polyline(points, width, colour)
        elif kind == "line":
            _, ax, ay, bx, by, width, colour = shape
            cv.line(ax, ay, bx, by, width, colour)
        elif kind == "circle":
            _, cx, cy, radius, colour = shape
            cv.circle(cx, cy, radius, colour)
    cv.save(path)


def _svg_colour(colour):
    return "#%02x%02x%02x" % tuple(int(round(v)) for v in colour[:3])


def _svg_opacity(colour):
    return ' fill-opacity="%.4g"' % (colour[3] / 255.0) if len(colour) > 3 else ""


def write_svg(path):
    size = SVG_SIZE
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (size, size, size, size)]
    gradients = 0
    body = []
    walls = []
    for shape in icon_shapes(size):
        kind = shape[0]
        if kind == "round_rect":
            _, x0, y0, x1, y1, radius, fill = shape
            if fill[0] == "vertical":
                _, c0, c1, g0, g1 = fill
                gradients += 1
                out.append('  <defs><linearGradient id="face%d" gradientUnits="userSpaceOnUse" '
                           'x1="0" y1="%.3f" x2="0" y2="%.3f"><stop offset="0" stop-color="%s"/>'
                           '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
                           % (gradients, g0, g1, _svg_colour(c0), _svg_colour(c1)))
                body.append('  <rect x="%.3f" y="%.3f" width="%.3f" height="%.3f" rx="%.3f" '
                            'fill="url(#face%d)"/>' % (x0, y0, x1 - x0, y1 - y0, radius, gradients))
            else:
                body.append('  <rect x="%.3f" y="%.3f" width="%.3f" height="%.3f" rx="%.3f" '
                            'fill="%s"%s/>' % (x0, y0, x1 - x0, y1 - y0, radius,
                                               _svg_colour(fill), _svg_opacity(fill)))
        elif kind == "polyline":
            _, points, width, colour = shape
            body.append('  <polyline points="%s" fill="none" stroke="%s" stroke-width="%.3f" '
                        'stroke-linecap="round" stroke-linejoin="round"/>'
                        % (" ".join("%.3f,%.3f" % p for p in points), _svg_colour(colour), width))
        elif kind == "line":
            _, ax, ay, bx, by, width, colour = shape
            walls.append("M%.3f %.3fL%.3f %.3f" % (ax, ay, bx, by))
            wall_style = (_svg_colour(colour), width)
        elif kind == "circle":
            if walls:   # the walls go under the entrance and exit dots
                body.append('  <path d="%s" fill="none" stroke="%s" stroke-width="%.3f" '
                            'stroke-linecap="round"/>' % (("".join(walls),) + wall_style))
                walls = []
            _, cx, cy, radius, colour = shape
            body.append('  <circle cx="%.3f" cy="%.3f" r="%.3f" fill="%s"/>'
                        % (cx, cy, radius, _svg_colour(colour)))
    out += body
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "icons")
    for size in SIZES:
        folder = os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        render_png(os.path.join(folder, NAME + ".png"), size)
        print("wrote", os.path.relpath(os.path.join(folder, NAME + ".png"), out))
    folder = os.path.join(out, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    write_svg(os.path.join(folder, NAME + ".svg"))
    print("wrote hicolor/scalable/apps/%s.svg" % NAME)


if __name__ == "__main__":
    main()
