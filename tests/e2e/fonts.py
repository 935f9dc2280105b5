"""The window on desktops without the layout's fonts: every text whole, every block in reach.

Usage: fonts.py PROGRAM FONTS DOCS_SCREENSHOT
FONTS is dejavu or urw-bookman: a private fontconfig configuration (FONTCONFIG_FILE) lets the
program see only DejaVu, or only URW Bookman, with the system's rendering rules. The
program is played to the README's screenshot (the finder's word, AFT placed, ERG picked, each
block line found by its ink and clicked) and must equal DOCS_SCREENSHOT pixel for pixel: every
line of text where, and as whole as, the layout's own fonts draw it. Then every block still
listed is picked by a click on its line and the finder places a word; after each step the
twelve blocks are there once each and the results are a recount.
"""

import os
import sys

from desktop import Desktop, Failure, check, check_equal, require_tools, wait_for
from desktop_input import BUTTON, MEMO1, Game
from play import CLIENT_SIZE, play_a_few_moves

FONT_SETS = {
    "dejavu": ["/usr/share/fonts/truetype/dejavu"],
    "urw-bookman": [f"/usr/share/fonts/opentype/urw-base35/URWBookman-{face}.otf"
                    for face in ("Light", "LightItalic", "Demi", "DemiItalic")],
}
PACKAGES = {"/usr/share/fonts/truetype/dejavu": "fonts-dejavu-core",
            "/usr/share/fonts/opentype/urw-base35": "fonts-urw-base35"}


def write_fontconfig(desktop, name, sources):
    """A fontconfig configuration that sees only the given fonts; returns its path."""
    entries = []
    for source in sources:
        package = PACKAGES[source if os.path.isdir(source) else os.path.dirname(source)]
        check(os.path.exists(source), f"{source} is missing: install the Debian package {package}")
        # A file of its own is not a directory fontconfig scans: link it into one.
        if os.path.isdir(source):
            entries.append(source)
        else:
            folder = os.path.join(desktop.scratch, "fonts", name)
            os.makedirs(folder, exist_ok=True)
            os.symlink(source, os.path.join(folder, os.path.basename(source)))
            if folder not in entries:
                entries.append(folder)
    path = os.path.join(desktop.scratch, name + ".conf")
    dirs = "".join(f"  <dir>{entry}</dir>\n" for entry in entries)
    with open(path, "w") as conf:
        conf.write('<?xml version="1.0"?>\n'
                   '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                   f"<fontconfig>\n{dirs}"
                   f"  <cachedir>{os.path.join(desktop.scratch, 'fontconfig-cache')}</cachedir>\n"
                   '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n'
                   "</fontconfig>\n")
    return path


def families_seen(desktop, conf):
    listed = desktop.run("env", f"FONTCONFIG_FILE={conf}", "fc-list", ":", "family")
    return sorted({line.split(",")[0] for line in listed.splitlines() if line})


def run(program, docs_screenshot, name, sources):
    import subprocess

    require_tools("fc-list", "compare")
    with Desktop(workdir=os.getcwd()) as desktop:
        conf = write_fontconfig(desktop, name, sources)
        families = families_seen(desktop, conf)
        check(families and not any("Liberation" in f or f == "Arial" for f in families),
              f"the configuration for {name} sees {families}")
        print(f"{name}: fontconfig sees {', '.join(families)}")
        process, window, app = desktop.start_game(program, env={"FONTCONFIG_FILE": conf})
        geometry = desktop.geometry(window)
        check_equal(geometry[2:], CLIENT_SIZE, "client area")

        import reader

        line_point = play_a_few_moves(desktop, app, geometry)
        game = Game(desktop, process, app, geometry, line_point)
        game.check_whole(f"the README's moves with {name}")
        shot = desktop.screenshot(f"fonts-{name}.png", geometry)
        differing = subprocess.run(["compare", "-metric", "AE", docs_screenshot, shot, "null:"],
                                   capture_output=True, text=True).stderr.strip()
        if differing != "0":
            raise Failure(f"with {name}, {shot} differs from {docs_screenshot} in {differing} "
                          "pixels")
        print(f"{name}: the window equals {os.path.basename(docs_screenshot)} pixel for pixel")

        # Every block still listed, picked by a click where the layout's lines stand.
        first = app.memo_lines(MEMO1).index("-----") + 1
        for line in range(first, len(app.block_list()) + first):
            game.pick(line)
        button = app.control(BUTTON)
        left, top, width, height = reader.extents(button)
        rows = app.board_rows()
        desktop.click(left + width // 2, top + height // 2)
        wait_for("the finder's next word", lambda: app.board_rows() != rows)
        game.check_whole(f"a finder press with {name}")
        print(f"{name}: every block listed picked by a click on its line; the finder placed a "
              "word")


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[2] not in FONT_SETS:
        sys.exit(__doc__)
    run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[3]), sys.argv[2],
        FONT_SETS[sys.argv[2]])
