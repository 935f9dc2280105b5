"""Measures, from screenshots, how well every text of the window reads under desktop palettes.

Usage: contrast.py PROGRAM PALETTE [DOCS_SCREENSHOT]
PALETTE is one of default (Qt's own light palette), qt6ct-darker (qt6ct's "darker" colour
scheme), adwaita-dark (the Adwaita-Dark style), high-contrast (a black high-contrast qt6ct
scheme) and gnome (the default palette under GNOME). Under it the program is played to the
README's screenshot: a word placed by the finder, AFT placed, ERG picked. Then each control's
text is measured against its background as WCAG computes contrast, and must reach 4.5:1;
Memo1's selection and the board's current cell, and the text in them, must stand out from what
is around them at 3:1. Under the default and gnome palettes the window must equal
DOCS_SCREENSHOT pixel for pixel. The screenshot is left in the working directory as
contrast-PALETTE.png.
"""

import os
import subprocess
import sys
from collections import Counter

from desktop import QT_PLUGINS, Desktop, Failure, Screenshot, check, check_equal, require_tools
from play import BOARD_ORIGIN, CELL_PITCH, CLIENT_SIZE, play_a_few_moves

TEXT_CONTRAST = 4.5
# A selection, and the text in it, in the desktop's selection colours: WCAG's ratio for the
# parts of a control that show its state. Qt's own light palette, which the README's
# screenshot shows, puts white on #308cc6 there, 3.7:1.
SELECTION_CONTRAST = 3.0
SELECTIONS = ("Board current cell", "Memo1 selection")

# qt6ct colour scheme roles, in its order: WindowText, Button, Light, Midlight, Dark, Mid,
# Text, BrightText, ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link,
# LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText. A black
# high-contrast scheme: white text on black, a cyan selection with black text, yellow links.
HIGH_CONTRAST = ("#ffffffff, #ff000000, #ffffffff, #ffc0c0c0, #ff808080, #ffa0a0a0, #ffffffff, "
                 "#ffffffff, #ffffffff, #ff000000, #ff000000, #ff000000, #ff1aebff, #ff000000, "
                 "#ffffff00, #ffffff00, #ff000000, #ff000000, #ff000000, #ffffffff, #80ffffff")
DARKER = "/usr/share/qt6ct/colors/darker.conf"

# Each palette: what the program's environment adds, and the qt6ct colour scheme or None. A
# desktop chooses the style through the environment; the program ignores Qt's -style.
PALETTES = {
    "default": ({}, None),
    "qt6ct-darker": ({}, DARKER),
    "adwaita-dark": ({"QT_STYLE_OVERRIDE": "Adwaita-Dark"}, None),
    "high-contrast": ({}, "high-contrast"),
    "gnome": ({}, None),
}
# What each palette needs of the desktop's theme and styles, beside the program's own.
QT6CT = f"{QT_PLUGINS}/platformthemes/libqt6ct.so"
NEEDS = {"qt6ct-darker": [QT6CT, DARKER], "adwaita-dark": [f"{QT_PLUGINS}/styles/adwaita.so"],
         "high-contrast": [QT6CT]}
# The desktop each palette is shown on, where it is not a plain X session; under GNOME's light
# style the window must still give the README's screenshot.
DESKTOP_ENVIRONMENTS = {"gnome": {"XDG_CURRENT_DESKTOP": "GNOME"}}
SCREENSHOT_PALETTES = ("default", "gnome")


def cell_interior(col, row):
    left = BOARD_ORIGIN[0] + CELL_PITCH * col
    top = BOARD_ORIGIN[1] + CELL_PITCH * row
    return (left + 1, top + 1, CELL_PITCH - 3, CELL_PITCH - 3)  # inside the grid lines


# Each control's text, as areas of the client area holding only that text on its background.
# The board's current cell is (1, 0), holding F; Memo1's selection, ERG, is measured apart.
TEXTS = [
    ("Memo1 instructions", [(38, 18, 357, 220)]),
    ("Memo1 block list", [(38, 320, 60, 110)]),
    ("Board endings", [cell_interior(col, row) for col in range(6, 9) for row in range(6)]),
    ("Board blocks", [cell_interior(col, 4) for col in range(6)] + [cell_interior(0, 0)]),
    ("Board current cell", [cell_interior(1, 0)]),
    ("Memo2", [(459, 235, 227, 107)]),
    ("Label1", [(456, 384, 259, 57)]),
    ("SearchBtn", [(470, 457, 203, 17)]),
    ("StaticText1", [(100, 543, 577, 18)]),
]


def write_qt6ct(desktop, scheme):
    folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "qt6ct")
    os.makedirs(folder, exist_ok=True)
    if scheme == "high-contrast":
        scheme = os.path.join(folder, "high-contrast.conf")
        with open(scheme, "w") as conf:
            conf.write("[ColorScheme]\n" + "".join(f"{group}_colors={HIGH_CONTRAST}\n"
                       for group in ("active", "inactive", "disabled")))
    with open(os.path.join(folder, "qt6ct.conf"), "w") as conf:
        conf.write(f"[Appearance]\ncolor_scheme_path={scheme}\ncustom_palette=true\nstyle=Fusion\n")
    return {"QT_QPA_PLATFORMTHEME": "qt6ct"}


def linear(channel):
    value = channel / 255
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


def luminance(colour):
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def text_and_background(shot, areas):
    """The background is the areas' commonest colour; the text the colour in them that
    contrasts with it most, as the full-strength middle of a stroke does."""
    pixels = [colour for area in areas for colour in shot.colours(area)]
    background = Counter(pixels).most_common(1)[0][0]
    inked = [colour for colour in pixels if colour != background]
    check(len(inked) >= 10, f"no text seen in {areas}: all {background}")
    return max(inked, key=lambda colour: contrast(colour, background)), background


def hex_of(colour):
    return "#%02x%02x%02x" % colour


def measure(desktop, geometry, selected_line_y):
    shot = Screenshot(desktop, geometry, origin=(0, 0))  # in the window's coordinates
    # The selected block's line, within its highlight.
    texts = TEXTS + [("Memo1 selection", [(42, selected_line_y - geometry[1] - 5, 22, 11)])]
    figures, faults = {}, []
    for name, areas in texts:
        text, background = text_and_background(shot, areas)
        ratio = contrast(text, background)
        figures[name] = (ratio, text, background)
        if ratio < (SELECTION_CONTRAST if name in SELECTIONS else TEXT_CONTRAST):
            faults.append(f"{name}: {hex_of(text)} on {hex_of(background)} is {ratio:.2f}:1")
    # A selection is seen against the background beside it.
    for name, around in (("Memo1 selection", figures["Memo1 block list"][2]),
                         ("Board current cell", figures["Board blocks"][2])):
        highlight = figures[name][2]
        ratio = contrast(highlight, around)
        figures[name + " against its surroundings"] = (ratio, highlight, around)
        if ratio < SELECTION_CONTRAST:
            faults.append(f"{name}: {hex_of(highlight)} beside {hex_of(around)} is {ratio:.2f}:1")
    return figures, faults


def run(program, palette, style_env, scheme, docs_screenshot):
    with Desktop(workdir=os.getcwd()) as desktop:
        env = dict(style_env, **(write_qt6ct(desktop, scheme) if scheme else {}),
                   **DESKTOP_ENVIRONMENTS.get(palette, {}))
        process, window, app = desktop.start_game(program, env=env)
        geometry = desktop.geometry(window)
        check_equal(geometry[2:], CLIENT_SIZE, "client area")
        line_point = play_a_few_moves(desktop, app, geometry)
        shot = desktop.screenshot(f"contrast-{palette}.png", geometry)
        selected_line = app.memo_lines("Blocks").index("ERG")
        figures, faults = measure(desktop, geometry, line_point(selected_line)[1])
        if docs_screenshot:
            differing = subprocess.run(["compare", "-metric", "AE", docs_screenshot, shot,
                                        "null:"], capture_output=True, text=True).stderr.strip()
            if differing != "0":
                faults.append(f"{shot} differs from {docs_screenshot} in {differing} pixels")
        process.terminate()
    print(f"{palette}:")
    for name, (ratio, text, background) in figures.items():
        print(f"  {name:44} {ratio:6.2f}:1  {hex_of(text)} on {hex_of(background)}")
    return [f"{palette}: {fault}" for fault in faults]


def main(program, palette, docs_screenshot=None):
    require_tools("compare", *NEEDS.get(palette, []))
    style_env, scheme = PALETTES[palette]
    faults = run(program, palette, style_env, scheme,
                 docs_screenshot if palette in SCREENSHOT_PALETTES else None)
    if faults:
        raise Failure("\n".join(faults))
    print(f"{palette}: every text reads at {TEXT_CONTRAST}:1 or more, every selection stands out "
          f"at {SELECTION_CONTRAST}:1 or more")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or sys.argv[2] not in PALETTES:
        sys.exit(__doc__)
    main(os.path.abspath(sys.argv[1]), sys.argv[2], *map(os.path.abspath, sys.argv[3:]))
