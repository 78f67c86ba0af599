#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Holds the studio's layers: includes run one way, and no source is built into two libraries.

    check_layers.py includes <source dir>
    check_layers.py libraries <build dir> <source dir>
    check_layers.py planted <source dir>

Includes: the toolkit's core includes only the core, its widgets the core and the widgets, its
desktop layer any of the toolkit; the toolkit includes no subsystem; a subsystem's models (the
sources of its pelmora_<name>_model library) include only the toolkit's core and models;
windows use the desktop layer only through the program's entry (shell/main.cpp); the studio's
context (studio/) includes only itself; an editor (frames, map editor, active object, events)
includes neither the shell nor another editor, its forms included, and learns of the studio
through studio/ alone; the shell stands on top and may include every editor; test support
follows the same order (core, widgets, studio). Libraries: the listing the top CMakeLists
writes at configure time (library-sources.txt in the build). Planted: a copy of the tree with
upward includes planted in it must fail, each for its reason.
"""
import pathlib
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SUBSYSTEMS = ("shell", "frames", "mapeditor", "activeobject", "events")
EDITORS = ("frames", "mapeditor", "activeobject", "events")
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


def form_owners(root):
    """The subsystem each form's generated header (ui_<form>.h) belongs to: its class's folder."""
    owners = {}
    for subsystem in SUBSYSTEMS:
        for source in (root / subsystem).glob("*.cpp"):
            owners[f"ui_{source.stem}.h"] = subsystem
    return owners


def forbidden(path, target, models):
    """Why `path` may not include `target`, or None when it may."""
    parts = path.split("/")
    top = target.split("/")[0]
    if parts[0] == "studio":
        if top != "studio":
            return "the studio's context includes only itself and Qt"
        return None
    if parts[0] in EDITORS and path not in models:
        if top == "shell":
            return "an editor includes no shell: it asks the studio's context (studio/)"
        if top in EDITORS and top != parts[0]:
            return "an editor includes no other editor"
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
    forms = form_owners(root)
    problems = []
    folders = ("toolkit", "studio") + SUBSYSTEMS + ("tests/support",)
    for folder in folders:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            path = source.relative_to(root).as_posix()
            for target in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if "/" not in target:
                    # The uic output of a form: it belongs to the subsystem of its window.
                    owner = forms.get(target)
                    if owner and path.split("/")[0] in EDITORS and owner != path.split("/")[0]:
                        problems.append(f"{path}: includes {target}: an editor includes no "
                                        f"form of {owner}/")
                    continue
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


# Upward includes planted into a copy of the tree, and the reason each must be caught for.
PLANTS = (
    ("activeobject/tfmcreateactive.cpp", '#include "shell/tmainform.h"', "includes no shell"),
    ("events/tfmnewevent.cpp", '#include "ui_tmainform.h"', "no form of shell/"),
    ("mapeditor/tfmnewfon.cpp", '#include "activeobject/tfmcreateactive.h"',
     "includes no other editor"),
    ("studio/studiocontext.cpp", '#include "toolkit/widgets/tform.h"', "includes only itself"),
    ("mapeditor/fragments.cpp", '#include "mapeditor/tfmnewfon.h"', "a model includes no window"),
)


def check_planted(root):
    """Each planted include is caught, and the tree before planting is clean."""
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch)
        for folder in ("toolkit", "studio") + SUBSYSTEMS + ("tests/support",):
            shutil.copytree(root / folder, copy / folder)
        before = check_includes(copy)
        if before:
            problems.append(f"the copy fails before any plant: {before}")
        for source, include, reason in PLANTS:
            planted = copy / source
            original = planted.read_text(encoding="utf-8")
            planted.write_text(original + include + "\n", encoding="utf-8")
            found = [p for p in check_includes(copy) if p.startswith(source) and reason in p]
            if not found:
                problems.append(f"{source}: the planted {include} went unnoticed")
            planted.write_text(original, encoding="utf-8")
    return problems


def main():
    mode, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    if mode == "includes":
        problems = check_includes(folder)
    elif mode == "planted":
        problems = check_planted(folder)
    else:
        problems = check_libraries(folder, pathlib.Path(sys.argv[3]))
    for problem in problems:
        print(problem)
    print(f"{mode}: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
