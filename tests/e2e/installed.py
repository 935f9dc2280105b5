"""Installs the program the two ways a user gets it, checks the files, and runs the result.

Usage: installed.py BUILD_DIR CMAKE
1. `cmake --install` of the build tree into a scratch prefix: the program, the desktop entry,
   the icons and the metainfo in their standard places, each accepted by desktop-file-validate
   and `appstreamcli validate`.
2. The Debian package that CPack makes from the same tree: lintian finds neither error nor
   warning in it; unpacked with `dpkg -x` into a scratch root, its control fields and files,
   the program in /usr/games as Debian has games, and the program started from there, with
   no file of the build tree in use, until Alt+F4 closes it.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from desktop import Desktop, check, check_equal, require_tools

APP_ID = "io.github.quillaby.Quillaby"
FILES = {
    "program": "bin/quillaby",
    "desktop entry": f"share/applications/{APP_ID}.desktop",
    "metainfo": f"share/metainfo/{APP_ID}.metainfo.xml",
    "32 x 32 icon": f"share/icons/hicolor/32x32/apps/{APP_ID}.png",
    "scalable icon": f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    "manual page": "share/man/man6/quillaby.6.gz",
    "changelog": "share/doc/quillaby/changelog.gz",
    "copyright": "share/doc/quillaby/copyright",
}
# Debian's policy puts a game's programs in /usr/games; other installs keep bin/.
PACKAGED_PROGRAM = "games/quillaby"


def run(*command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({done.returncode}):\n"
                             f"{done.stdout}{done.stderr}")
    return done.stdout


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    check(header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", f"{path} is no PNG")
    return struct.unpack(">II", header[16:24])


def check_installed_files(prefix, program=FILES["program"]):
    for what, path in dict(FILES, program=program).items():
        check(os.path.isfile(os.path.join(prefix, path)), f"no {what} at {path} in {prefix}")
    check(os.access(os.path.join(prefix, program), os.X_OK), "the program is not executable")
    # The program brings no library of its own: a search path would only send the loader
    # looking for the Qt libraries in the program's folder before the system's.
    dynamic = run("readelf", "--dynamic", os.path.join(prefix, program))
    check("RPATH" not in dynamic and "RUNPATH" not in dynamic,
          "the program carries a library search path: "
          + " ".join(line.strip() for line in dynamic.splitlines() if "PATH" in line))
    check_equal(png_size(os.path.join(prefix, FILES["32 x 32 icon"])), (32, 32), "icon size")
    svg = ElementTree.parse(os.path.join(prefix, FILES["scalable icon"])).getroot()
    check_equal(svg.tag, "{http://www.w3.org/2000/svg}svg", "root of the scalable icon")

    entry = {}
    with open(os.path.join(prefix, FILES["desktop entry"])) as lines:
        for line in lines:
            key, _, value = line.strip().partition("=")
            entry.setdefault(key, value)
    check_equal(entry.get("Exec"), "quillaby", "the desktop entry's Exec")
    check_equal(entry.get("Icon"), APP_ID, "the desktop entry's Icon, named as the icon files")
    metainfo = ElementTree.parse(os.path.join(prefix, FILES["metainfo"])).getroot()
    check_equal(metainfo.findtext("id"), APP_ID, "the metainfo's id")
    check_equal(metainfo.findtext("launchable"), os.path.basename(FILES["desktop entry"]),
                "the metainfo's launchable")


def install_and_validate(build_dir, cmake, scratch):
    prefix = os.path.join(scratch, "prefix")
    run(cmake, "--install", build_dir, "--prefix", prefix)
    check_installed_files(prefix)
    run("desktop-file-validate", os.path.join(prefix, FILES["desktop entry"]))
    print(run("appstreamcli", "validate", "--no-net", os.path.join(prefix, FILES["metainfo"])))
    print("cmake --install: files in place and valid")


def build_package(build_dir, cmake, scratch):
    cpack = os.path.join(os.path.dirname(cmake), "cpack")
    if not os.access(cpack, os.X_OK):
        cpack = shutil.which("cpack")
    if not cpack:
        return None
    out = os.path.join(scratch, "package")
    run(cpack, "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out)
    packages = [name for name in os.listdir(out) if name.startswith("quillaby_")
                and name.endswith(".deb")]
    check_equal(len(packages), 1, f"quillaby_*.deb made in {out} ({os.listdir(out)})")
    return os.path.join(out, packages[0])


def owning_package(file_name, version=None):
    """The installed package that holds FILE_NAME (of that major version, for a font)."""
    for line in run("dpkg-query", "--search", f"*/{file_name}").splitlines():
        name, _, path = line.partition(": ")
        if version is not None:
            with open(path, "rb") as font:
                if f"Version {version}.".encode() not in font.read():
                    continue
        return name.split(":")[0]
    check(False, f"no installed package holds {file_name}")


def check_package(package, scratch, build_dir):
    fields = {}
    for line in run("dpkg-deb", "--field", package, "Package", "Section", "Depends",
                    "Recommends", "Maintainer").splitlines():
        key, _, value = line.partition(": ")
        fields[key] = value
    check_equal(fields.get("Package"), "quillaby", "package name")
    check_equal(fields.get("Section"), "games", "package section")
    check(fields.get("Maintainer"), "the package names no maintainer")
    # Each dependency is a group of alternatives; what this system has must satisfy one, by the
    # names this release gives its packages (libqt6core6 on Debian 12, libqt6core6t64 on 13;
    # Liberation 2 from fonts-liberation2 on 12, fonts-liberation on 13).
    groups = [{alternative.split()[0] for alternative in group.split(" | ")}
              for group in fields.get("Depends", "").split(", ")]
    needed = [owning_package(f"libQt6{library}.so.6") for library in ("Widgets", "Gui", "Core")]
    needed += ["qt6-qpa-plugins", owning_package("LiberationSans-Regular.ttf", version=2)]
    for name in needed:
        check(any(name in group for group in groups),
              f"the package does not depend on {name}: {fields.get('Depends')}")
    recommends = {name.split()[0] for name in fields.get("Recommends", "").split(", ") if name}
    check("qt6-wayland" in recommends,
          f"the package does not recommend qt6-wayland: {sorted(recommends)}")

    # Neither errors nor warnings; what lintian only notes or flags as pedantic may stay.
    linted = subprocess.run(["lintian", "--fail-on", "error,warning", package],
                            capture_output=True, text=True)
    tags = [line for line in linted.stdout.splitlines() if line[:2] in ("E:", "W:")]
    check(linted.returncode == 0 and not tags,
          f"lintian ({linted.returncode}) on {os.path.basename(package)}:\n"
          f"{linted.stdout}{linted.stderr}")
    noted = linted.stdout.strip()
    print(f"lintian: no error or warning{(': ' + noted) if noted else ''}")

    root = os.path.join(scratch, "root")
    run("dpkg", "-x", package, root)
    check_installed_files(os.path.join(root, "usr"), PACKAGED_PROGRAM)
    check(not os.path.exists(os.path.join(root, "usr", FILES["program"])),
          "the package has the program in /usr/bin too")
    print(f"{os.path.basename(package)}: fields and files in place; depends on {fields['Depends']}")

    # The unpacked program runs from its place in the scratch root.
    program = os.path.join(root, "usr", PACKAGED_PROGRAM)
    with Desktop(workdir=os.getcwd()) as desktop:
        process = desktop.launch(program, cwd=root)
        window = desktop.game_window(process)
        check_equal(desktop.geometry(window)[2:], (777, 563), "client area")
        with open(f"/proc/{process.pid}/maps") as maps:
            used = {line.split()[-1] for line in maps if "/" in line}
        build_files = sorted(path for path in used if path.startswith(os.path.realpath(build_dir)))
        check_equal(build_files, [], "files of the build tree in use by the installed program")
        check(program in used, "the process does not run the unpacked program")
        desktop.start_window_manager()
        check_equal(desktop.close_with_alt_f4(window, process), 0, "exit status after Alt+F4")
    print("the unpacked program ran from the scratch root and closed with Alt+F4")


def main(build_dir, cmake):
    require_tools("desktop-file-validate", "appstreamcli", "dpkg-deb", "dpkg", "lintian", "readelf")
    build_dir = os.path.realpath(build_dir)
    scratch = tempfile.mkdtemp(prefix="quillaby-install-")
    try:
        install_and_validate(build_dir, cmake, scratch)
        package = build_package(build_dir, cmake, scratch)
        if package is None:
            print("SKIP: cpack is not available, so the Debian package was not built")
            return 77
        check_package(package, scratch, build_dir)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
