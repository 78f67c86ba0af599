#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Holds the studio's layers: includes run one way, and no source is built into two libraries.

    check_layers.py includes <source dir>
    check_layers.py libraries <build dir> <source dir>

Includes: the toolkit's core includes only the core, its widgets the core and the widgets, its
desktop layer any of the toolkit; the toolkit includes no subsystem; a subsystem's models (the
sources of its pelmora_<name>_model library) include only the toolkit's core and models;
windows use the desktop layer only through the program's entry (shell/main.cpp); test support
follows the same order (core, widgets, studio). Libraries: the listing the top CMakeLists
writes at configure time (library-sources.txt in the build).
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SUBSYSTEMS = ("shell", "frames", "mapeditor", "activeobject", "events")
TOOLKIT_ORDER = ("core", "widgets", "desktop")


def model_units(root):
    """Paths (relative to root) of every source a pelmora_*_model library lists."""
    units = set()
    for subsystem in SUBSYSTEMS:
        cmake = root / subsystem / "CMakeLists.txt"
        text = cmake.read_text()
        for block in re.findall(r"add_library\(pelmora_\w+_model\s+STATIC([^)]*)\)", text):
            units.update(f"{subsystem}/{name}" for name in block.split())
    return units


def forbidden(path, target, models):
    """Why `path` may not include `target`, or None when it may."""
    parts = path.split("/")
    top = target.split("/")[0]
    if parts[0] == "toolkit":
        layer = parts[1]
        if top != "toolkit":
            return "the toolkit includes only itself and Qt"
        target_layer = target.split("/")[1]
        if TOOLKIT_ORDER.index(target_layer) > TOOLKIT_ORDER.index(layer):
            return f"toolkit/{layer} may not include the higher layer toolkit/{target_layer}"
        return None
    if path in models:
        if target.startswith("toolkit/") and not target.startswith("toolkit/core/"):
            return "a model includes only the toolkit's core"
        if top in SUBSYSTEMS and target not in models:
            return "a model includes no window"
        return None
    if parts[0] in SUBSYSTEMS:
        if top == "tests":
            return "the studio includes no test code"
        if target.startswith("toolkit/desktop/") and path != "shell/main.cpp":
            return "only the program's entry installs the desktop layer"
        return None
    if parts[:2] == ["tests", "support"]:
        order = ("core", "widgets", "studio")
        own = order.index(parts[2])
        if target.startswith("tests/support/") and order.index(target.split("/")[2]) > own:
            return "test support of a lower layer includes a higher one"
        if target.startswith("toolkit/"):
            allowed = {"core": ("core",), "widgets": ("core", "widgets"),
                       "studio": TOOLKIT_ORDER}[parts[2]]
            if target.split("/")[1] not in allowed:
                return "test support includes only the toolkit layers its tests link"
        if top in SUBSYSTEMS:
            return "test support includes no window"
    return None


def check_includes(root):
    models = model_units(root)
    problems = []
    folders = ("toolkit",) + SUBSYSTEMS + ("tests/support",)
    for folder in folders:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            path = source.relative_to(root).as_posix()
            for target in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if "/" not in target:
                    continue  # the uic output of a form, next to its window
                if not (root / target).exists():
                    problems.append(f"{path}: includes {target}, which is not in the tree")
                    continue
                why = forbidden(path, target, models)
                if why:
                    problems.append(f"{path}: includes {target}: {why}")
    if any((root / "toolkit").glob("*.cpp")) or any((root / "toolkit").glob("*.h")):
        problems.append("toolkit/ holds sources at its top; each belongs to one layer's folder")
    return problems


def check_libraries(build, root):
    listing = build / "library-sources.txt"
    if not listing.exists():
        return [f"{listing} is missing: configure the build again"]
    owners = {}
    for line in listing.read_text().splitlines():
        library, source = line.split("\t")
        owners.setdefault(source, set()).add(library)
    if not owners:
        return ["the build lists no library sources"]
    return [f"{pathlib.Path(source).relative_to(root.resolve())} is built into "
            f"{', '.join(sorted(names))}"
            for source, names in sorted(owners.items()) if len(names) > 1]


def main():
    mode, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    if mode == "includes":
        problems = check_includes(folder)
    else:
        problems = check_libraries(folder, pathlib.Path(sys.argv[3]))
    for problem in problems:
        print(problem)
    print(f"{mode}: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
