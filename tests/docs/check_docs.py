#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Holds the README, docs/*.md and bench/README.md to the tree they describe.

    check_docs.py citations <source dir> [<build dir>]
    check_docs.py keyboard <source dir>
    check_docs.py lintian <source dir>
    check_docs.py build-depends <source dir>

Citations: every path and link cited exists (placeholders <...> and * match any name); every
test name and label cited is one the tests' CMake files define; every option given to one of
our scripts is one it reads; every PELMORA_* name is a CMake option (when given with -D) or a
variable one of our scripts reads; docs/testing.md's label table has a row for every label;
dates appear only in docs/measurements.md, each paragraph of it naming an existing commit.
Given a build folder, every test its ctest lists must be one the sources define, so that what is
read from the sources stays true.

Keyboard: the key table of docs/keyboard.md, window by window, holds the keys the code declares
(shortcuts, and the keys the controls' handlers take), and the KEYBOARD sections of the manual
pages list the same keys. Lintian: tests/package/check_lintian.sh takes its explained tags from
docs/packaging.md and from nowhere else. Build-depends: debian/control names a package for every
find_package, find_program and pkg_check_modules that configure requires with the options
debian/rules gives.

Each check prints what is wrong, one line each, and exits 1; nothing needs compiling.
"""
import fnmatch
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

PAGES = ("README.md", "docs/*.md", "bench/README.md")
# Where our scripts put their builds: cited as places, never part of the tree.
BUILD_OUTPUT = re.compile(r"^(build|build-[\w-]+|obj-[\w-]+)(/|$)")
FILE_EXTENSIONS = re.compile(
    r"\.(py|sh|cpp|h|c|txt|md|bmp|png|soak|patch|dict|cmake|supp|xml|conf|deb|changes|ui|in|json|"
    r"svg|desktop|gz|1)$")


def fail(problems, message):
    problems.append(message)


def pages(root):
    found = []
    for pattern in PAGES:
        found.extend(sorted(root.glob(pattern)))
    return found


# --- reading the pages -----------------------------------------------------------------------


def page_parts(text):
    """(prose lines, code block lines) of a Markdown page, the SPDX comment left out."""
    text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
    prose, code = [], []
    fenced = False
    previous_blank = True
    in_indented = False
    for line in text.splitlines():
        if line.startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            code.append(line)
            continue
        if line.startswith("    ") and (previous_blank or in_indented) and line.strip():
            in_indented = True
            code.append(line)
        elif line.strip():
            in_indented = False
            prose.append(line)
        previous_blank = not line.strip()
        if previous_blank and in_indented:
            continue
    return prose, code


def code_spans(lines):
    spans = []
    for line in lines:
        spans.extend(re.findall(r"`([^`]+)`", line))
    return spans


def tokens(text):
    for token in text.split():
        token = token.strip(",;:!?\"'«»").rstrip(".")
        token = token.lstrip("(").rstrip(")").rstrip(",;:.")
        if token:
            yield token


def glob_of(token):
    """A cited name with its placeholders turned into shell wildcards."""
    return re.sub(r"<[^>]*>", "*", token)


def brace_expand(path):
    match = re.search(r"\{([^{}]*)\}", path)
    if not match:
        return [path]
    return [expanded for choice in match.group(1).split(",")
            for expanded in brace_expand(path[:match.start()] + choice + path[match.end():])]


def slug(heading):
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    prose, _ = page_parts(path.read_text(encoding="utf-8"))
    return {slug(line.lstrip("#")) for line in prose if re.match(r"^#{1,6} ", line)}


# --- what the tree defines -------------------------------------------------------------------


def cmake_commands(text):
    """(name, arguments) of every command of a CMake file, comments left out."""
    text = re.sub(r"#[^\n]*", "", text)
    commands = []
    for match in re.finditer(r"\b(\w+)\s*\(", text):
        depth, position = 1, match.end()
        while depth and position < len(text):
            depth += {"(": 1, ")": -1}.get(text[position], 0)
            position += 1
        commands.append((match.group(1).lower(), text[match.end():position - 1]))
    return commands


def cmake_files(root):
    return [path for path in sorted(root.rglob("CMakeLists.txt"))
            if not BUILD_OUTPUT.match(path.relative_to(root).as_posix()) and
            ".git" not in path.parts]


def expand_loops(name, loops):
    """The name once for each value of the literal foreach loops it is made in."""
    expanded = [name]
    for variable, values in loops:
        if values is None:
            continue
        expanded = [one.replace("${" + variable + "}", value)
                    for one in expanded for value in values]
    return expanded


def wildcard_variables(name):
    return re.sub(r"\$\{[^}]*\}", "*", name)


def defined_tests(root):
    """(test name patterns, gtest targets, labels) as the tests' CMake files define them."""
    names, targets, labels = set(), set(), set()
    for cmake in cmake_files(root):
        text = cmake.read_text(encoding="utf-8")
        loops = []  # (variable, its values) of the foreach loops the command is in
        for command, arguments in cmake_commands(text):
            words = arguments.split()
            if command == "foreach":
                literal = len(words) > 1 and words[1] not in ("IN", "RANGE") and \
                    not any("$" in word for word in words[1:])
                loops.append((words[0], words[1:] if literal else None))
            elif command == "endforeach" and loops:
                loops.pop()
            elif command == "add_test" and words[:1] == ["NAME"]:
                names.update(wildcard_variables(name) for name in expand_loops(words[1], loops))
            elif command == "pelmora_add_test" and words:
                target = words[0]
                targets.add(target)
                names.add(target)
                sources, taking = [], False
                for word in words[1:]:
                    if word in ("SOURCES",):
                        taking = True
                    elif word in ("LIBS", "LABELS", "PRIVILEGED_CASES", "LAYER"):
                        taking = False
                    elif taking:
                        sources.append(word)
                for source in sources:
                    path = cmake.parent / source
                    if path.suffix == ".cpp" and path.exists():
                        names.update(gtest_names(target, path.read_text(encoding="utf-8")))
                if "PRIVILEGED_CASES" in words:
                    names.add(f"{target}.as-ordinary-user")
            elif command == "gtest_discover_tests":
                prefix = re.search(r'TEST_PREFIX\s+"([^"]+)"', arguments)
                if prefix and not prefix.group(1).startswith("${"):
                    names.add(wildcard_variables(prefix.group(1)) + "*")
            for label_match in re.finditer(r'\bLABELS\s+("([^"]*)"|([^\s)]+))', arguments):
                value = label_match.group(2) if label_match.group(2) is not None \
                    else label_match.group(3)
                labels.update(label for label in value.split(";") if label and "$" not in label)
    return names, targets, labels


def gtest_names(target, text):
    names = set()
    for kind, suite, case in re.findall(r"^\s*(TEST|TEST_F|TEST_P)\(\s*(\w+),\s*(\w+)\)", text,
                                        re.M):
        if kind == "TEST_P":
            names.add(f"{target}.*{suite}.{case}*")
        else:
            names.add(f"{target}.{suite}.{case}")
    return names


def name_matches(cited, known):
    """Whether a cited name (maybe with wildcards) meets a known name (maybe with wildcards)."""
    return (fnmatch.fnmatchcase(known.replace("*", "x"), cited) or
            fnmatch.fnmatchcase(cited.replace("*", "x"), known))


def cmake_options(root):
    options = set()
    for cmake in cmake_files(root):
        for command, arguments in cmake_commands(cmake.read_text(encoding="utf-8")):
            words = arguments.split()
            # A cache variable is set on the command line the same way as an option.
            if words and (command == "option" or (command == "set" and "CACHE" in words)):
                options.add(words[0])
    return options


def script_texts(root):
    texts = {}
    for pattern in ("scripts/**/*.sh", "tools/**/*.py", "tests/**/*.py", "tests/**/*.sh",
                    "bench/**/*.py", "packaging/*.in", "debian/rules", ".ci/run"):
        for path in root.glob(pattern):
            texts[path.relative_to(root).as_posix()] = path.read_text(encoding="utf-8")
    return texts


def script_options(script, texts):
    """Every --option the script parses, with those of the program it hands its arguments to:
    argparse's add_argument in Python, case labels and comparisons in shell."""
    text = texts.get(script, "")
    if script.endswith(".py"):
        return set(re.findall(r"add_argument\(\s*[\"'](--[a-z][\w-]*)", text))
    text = "\n".join(line for line in text.replace("\\\n", " ").splitlines()
                     if not line.lstrip().startswith("#"))
    options = set(re.findall(r"(--[a-z][\w-]*)\s*(?:\)|\|)", text))
    options |= set(re.findall(r"(?:=|==)\s*(--[a-z][\w-]*)", text))
    for line in text.splitlines():
        if '"$@"' in line:
            for other in re.findall(r"\$root/([\w/.-]+\.(?:py|sh))", line):
                options |= script_options(other, texts)
    return options


def ctest_listing(build):
    try:
        result = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True,
                                text=True, timeout=300, check=True)
    except (OSError, subprocess.SubprocessError) as error:
        return None, f"ctest --show-only in {build} failed: {error}"
    listing = json.loads(result.stdout)
    names, labels = set(), set()
    for test in listing["tests"]:
        if test["name"].endswith("_NOT_BUILT"):
            continue
        names.add(test["name"])
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels.update(prop["value"])
    return (names, labels), None


# --- citations -------------------------------------------------------------------------------

SCRIPT_CALL = re.compile(r"(?:^|\s)((?:scripts|tools|tests|bench)/[\w/.-]+\.(?:sh|py)|pelmora)"
                         r"(?=\s|$)")


def check_citations(root, build):
    problems = []
    names, targets, labels = defined_tests(root)
    first_parts = {name.split(".")[0] for name in names if not name.startswith("*")} | targets
    options = cmake_options(root)
    texts = script_texts(root)
    all_script_text = "\n".join(texts.values())

    def known_test(cited):
        return any(name_matches(cited, name) for name in names)

    for page in pages(root):
        where = page.relative_to(root).as_posix()
        text = page.read_text(encoding="utf-8")
        prose, code = page_parts(text)
        spans = code_spans(prose)

        # Paths, in spans and code blocks alike.
        for chunk in spans + code:
            for token in tokens(chunk):
                token = token.split("=", 1)[1] if token.startswith("-") and "=" in token else token
                if "/" not in token or re.match(r"^(~|/|\$|\.\./|https?:|-)", token):
                    continue
                if BUILD_OUTPUT.match(token) or "::" in token or token.startswith("$("):
                    continue
                for path in brace_expand(glob_of(token)):
                    path = path.rstrip("/")
                    if not any(True for _ in root.glob(path)) and not (root / path).exists():
                        fail(problems, f"{where}: cites `{token}`, which is not in the tree")

        # Links and their anchors.
        for line in prose:
            for target in re.findall(r"\]\(([^)\s]+)\)", line):
                if re.match(r"^[a-z]+:", target):
                    continue
                path_part, _, anchor = target.partition("#")
                linked = (page.parent / path_part).resolve() if path_part else page
                if not linked.exists():
                    fail(problems, f"{where}: links to {target}, which is not in the tree")
                elif anchor and linked.suffix == ".md" and anchor not in anchors(linked):
                    fail(problems, f"{where}: links to {target}, a heading {linked.name} lacks")

        # Test names and labels.
        for span in spans:
            token = span.strip()
            if not re.fullmatch(r"[\w*<>.-]+", token) or FILE_EXTENSIONS.search(token):
                continue
            cited = glob_of(token)
            first = cited.split(".")[0]
            if first.startswith("*") and "_tests" not in first:
                continue
            if "." not in cited and "*" not in cited:
                if cited in labels or cited in targets or cited in names:
                    continue
                if cited in first_parts:
                    fail(problems, f"{where}: `{token}` is no label, test or test target")
                continue
            if first in first_parts or "_tests" in first:
                if not known_test(cited):
                    fail(problems, f"{where}: cites the test `{token}`, which no CMake file "
                                   "defines")
        for chunk in spans + code:
            if "ctest" not in chunk:
                continue
            for match in re.finditer(r"(?:^|\s)-LE?\s+(\S+)", chunk):
                for label in re.sub(r"[\^$()'\"]", "", match.group(1)).split("|"):
                    if label not in labels:
                        fail(problems, f"{where}: `ctest -L {label}`: no test has the label")
        for line in prose:
            for group in re.findall(r"\blabels?\s+((?:`[^`]+`(?:,\s*|\s+and\s+|\s+or\s+)?)+)",
                                    line):
                for label in re.findall(r"`([^`]+)`", group):
                    if label not in labels:
                        fail(problems, f"{where}: cites the label `{label}`, which no test has")

        # Options given to our scripts, and PELMORA_* names.
        for chunk in spans + code:
            call = SCRIPT_CALL.search(chunk)
            if call:
                script = call.group(1)
                script = "packaging/pelmora.sh.in" if script == "pelmora" else script
                known = script_options(script, texts)
                for option in re.findall(r"(?:^|\s)(--[a-z][\w-]*)", chunk[call.end():]):
                    if option not in known:
                        fail(problems, f"{where}: `{script} {option}`: the script reads no "
                                       f"{option}")
            elif re.fullmatch(r"--[a-z][\w-]*(\s+\S+)?", chunk.strip()):
                option = chunk.split()[0]
                if not any(option in script_options(script, texts) for script in texts):
                    fail(problems, f"{where}: `{option}`: no script of ours reads it")
        for line in prose + code:
            for given, name in re.findall(r"(?:(-D)|(?<![\w]))(PELMORA_[A-Z0-9_]+)", line):
                read = re.search(r"\$\{?" + name + r"\b|environ[^\n]{0,8}[\"']" + name,
                                 all_script_text)
                if given and name not in options:
                    fail(problems, f"{where}: -D{name} is no CMake option")
                elif not given and name not in options and not read:
                    fail(problems, f"{where}: {name} is neither a CMake option nor a variable a "
                                   "script reads")

        # Dated figures live in the measurements page alone, each naming its commit.
        dates = re.compile(r"\b\d{1,2} (January|February|March|April|May|June|July|August|"
                           r"September|October|November|December) \d{4}\b|\b20\d\d-\d\d-\d\d\b")
        paragraphs = re.split(r"\n\s*\n", re.sub(r"<!--.*?-->", "", text, flags=re.S))
        for paragraph in paragraphs:
            if not dates.search(paragraph):
                continue
            if where != "docs/measurements.md":
                fail(problems, f"{where}: a date ({dates.search(paragraph).group(0)}): dated "
                               "figures belong in docs/measurements.md")
            elif not re.search(r"`[0-9a-f]{7,40}`", paragraph):
                fail(problems, f"{where}: a dated paragraph names no commit: "
                               f"{paragraph.strip()[:60]}…")
        if where == "docs/measurements.md" and (root / ".git").exists():
            for commit in set(re.findall(r"`([0-9a-f]{7,40})`", text)):
                found = subprocess.run(["git", "-C", str(root), "cat-file", "-e",
                                        f"{commit}^{{commit}}"], capture_output=True)
                if found.returncode:
                    fail(problems, f"{where}: names the commit {commit}, which git does not know")

    # Every label has its row in the testing page's table.
    testing = root / "docs" / "testing.md"
    if testing.exists():
        rows = set(re.findall(r"^\| `([\w-]+)` \|", testing.read_text(encoding="utf-8"), re.M))
        for label in sorted(labels - rows):
            fail(problems, f"docs/testing.md: the label {label} has no row in the label table")
        for label in sorted(rows - labels):
            fail(problems, f"docs/testing.md: the label table has {label}, which no test has")

    # What the sources say is what ctest lists.
    if build:
        listing, error = ctest_listing(build)
        if error:
            fail(problems, error)
        else:
            listed_names, listed_labels = listing
            for name in sorted(listed_names):
                if not known_test(name):
                    fail(problems, f"ctest lists {name}, which this check does not find in the "
                                   "CMake files: teach it")
            for label in sorted(listed_labels - labels):
                fail(problems, f"ctest lists the label {label}, which this check does not find")
    return problems


# --- keyboard --------------------------------------------------------------------------------

KEY_NAMES = {"Return": "Enter", "Enter": "Enter", "Escape": "Esc", "PageUp": "PgUp",
             "PageDown": "PgDn", "Backtab": "Tab", "Tab": "Tab", "Space": "Space", "Menu": "Menu",
             "Home": "Home", "End": "End", "Left": "Left", "Right": "Right", "Up": "Up",
             "Down": "Down"}
ARROWS = ("Left", "Right", "Up", "Down")
BASE_KEY = re.compile(r"^(Esc|Enter|Tab|Space|Home|End|PgUp|PgDn|Menu|F\d+|Left|Right|Up|Down|"
                      r"[0-9A-Z])$")

# The rows of the key table and the code that declares their keys, window by window.
KEY_GROUPS = (
    (("main window",), ("shell/tmainform.cpp",)),
    (("object type chooser",), ("shell/tfmnewobject.cpp",)),
    (("active object dialog", "direction picker"), ("activeobject/tfmcreateactive.cpp",)),
    (("frame number dialog",), ("activeobject/tfmnumbercadre.cpp",)),
    (("working directory dialog",),
     ("shell/tfmworkdirectory.cpp", "toolkit/widgets/tdirectorylistbox.cpp")),
    # The image control hands Esc on to its window.
    (("every window but the main one",), ("toolkit/widgets/tform.cpp",
                                          "toolkit/widgets/timage.cpp")),
    (("number boxes",), ("toolkit/widgets/tspinedit.cpp",)),
    (("map editor",), ("toolkit/widgets/tpagecontrol.cpp",)),
    (("palettes and the field",), ("toolkit/widgets/tdrawgrid.cpp",)),
    (("slots", "events editor strip"), ("toolkit/widgets/tpanel.cpp",)),
    (("new condition dialog",), ("events/tfmnewevent.cpp",)),
)
# Qt's own keys, which no code of ours declares.
QT_KEYS = ("every window", {"Tab", "Shift+Tab"})
CODE_FOLDERS = ("toolkit", "shell", "mapeditor", "activeobject", "events", "frames", "studio")


def base(combo):
    return combo.split("+")[-1]


def key_words(text, problems, where):
    """The key combinations of a table cell or a manual page's tag line."""
    text = re.sub(r"\([^)]*\)", "", text)
    combos = set()
    for word in re.split(r"[,;]|\s+", text):
        word = word.strip()
        if not word:
            continue
        if word in ("arrows", "стрелки"):
            combos.update(ARROWS)
        elif all(BASE_KEY.match(part) or part in ("Ctrl", "Shift") for part in word.split("+")) \
                and BASE_KEY.match(word.split("+")[-1]):
            combos.add(word)
        else:
            fail(problems, f"{where}: `{word}` is not a key")
    return combos


def table_keys(root, problems):
    """[(where, keys)] of the table under "## Keys" in docs/keyboard.md."""
    text = (root / "docs" / "keyboard.md").read_text(encoding="utf-8")
    section = re.search(r"^## Keys\n(.*?)(?=^## )", text, re.S | re.M)
    rows, current = [], None
    for line in (section.group(1) if section else "").splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 3 or cells[0] == "where" or re.fullmatch(r"-+", cells[0]):
            continue
        current = cells[0] or current
        rows.append((current, key_words(cells[1], problems, "docs/keyboard.md")))
    if not rows:
        fail(problems, "docs/keyboard.md: no key table under \"## Keys\"")
    return rows


def code_keys(text):
    """(combinations of the QKeySequences, base keys of every Qt::Key_, modifiers used)."""
    full = set()
    for match in re.finditer(r"QKeySequence\(", text):
        depth, position = 1, match.end()
        while depth and position < len(text):
            depth += {"(": 1, ")": -1}.get(text[position], 0)
            position += 1
        inner = text[match.end():position - 1]
        key = re.search(r"Qt::Key_(\w+)", inner)
        if not key:
            continue
        mods = []
        if re.search(r"Qt::(CTRL|ControlModifier)\b", inner):
            mods.append("Ctrl")
        if re.search(r"Qt::(SHIFT|ShiftModifier)\b", inner) or key.group(1) == "Backtab":
            mods.append("Shift")
        full.add("+".join(mods + [KEY_NAMES.get(key.group(1), key.group(1))]))
    bases = {KEY_NAMES.get(name, name) for name in re.findall(r"Qt::Key_(\w+)", text)}
    modifiers = set()
    if re.search(r"Qt::(CTRL|ControlModifier)\b", text):
        modifiers.add("Ctrl")
    if re.search(r"Qt::(SHIFT|ShiftModifier)\b|Key_Backtab", text):
        modifiers.add("Shift")
    return full, bases, modifiers


def man_keys(path, problems):
    text = path.read_text(encoding="utf-8")
    section = re.search(r'^\.SH "?(KEYBOARD|КЛАВИАТУРА)"?\n(.*?)(?=^\.SH )', text, re.S | re.M)
    keys = set()
    if not section:
        fail(problems, f"{path.name}: no KEYBOARD section")
        return keys
    lines = section.group(2).splitlines()
    for index, line in enumerate(lines):
        if line == ".TP" and index + 1 < len(lines):
            tag = re.sub(r"^\.\w+\s*", "", lines[index + 1]).replace('"', " ")
            keys |= key_words(tag, problems, path.relative_to(path.parents[1]).as_posix())
    return keys


def check_keyboard(root):
    problems = []
    rows = table_keys(root, problems)
    mapped = set()
    for wheres, files in KEY_GROUPS:
        mapped.update(files)
        table = set().union(*[keys for where, keys in rows if where.startswith(wheres)] or [set()])
        if not table:
            fail(problems, f"docs/keyboard.md: no row for {' / '.join(wheres)}")
        full, bases, modifiers = set(), set(), set()
        for name in files:
            code_full, code_bases, code_modifiers = code_keys(
                (root / name).read_text(encoding="utf-8"))
            full |= code_full
            bases |= code_bases
            modifiers |= code_modifiers
        label = " / ".join(wheres)
        for combo in sorted(full - table):
            fail(problems, f"{label}: the code declares {combo}, the key table lacks it")
        for key in sorted(bases - {base(combo) for combo in table}):
            fail(problems, f"{label}: the code ({', '.join(files)}) takes {key}, the key table "
                           "lacks it")
        for key in sorted({base(combo) for combo in table} - bases):
            fail(problems, f"{label}: the key table has {key}, the code ({', '.join(files)}) "
                           "takes no such key")
        table_modifiers = {part for combo in table for part in combo.split("+")[:-1]}
        for modifier in sorted(table_modifiers ^ modifiers):
            fail(problems, f"{label}: {modifier} is in the "
                           f"{'key table' if modifier in table_modifiers else 'code'} only")
    for where, keys in rows:
        if where == QT_KEYS[0]:
            if keys != QT_KEYS[1]:
                fail(problems, f"every window: Qt gives {sorted(QT_KEYS[1])}, the table says "
                               f"{sorted(keys)}")
        elif not any(where.startswith(wheres) for wheres, _ in KEY_GROUPS):
            fail(problems, f"docs/keyboard.md: the row \"{where}\" belongs to no code this "
                           "check reads: add it to KEY_GROUPS")
    # Any other file that declares a shortcut or takes a key has to be in a group.
    for folder in CODE_FOLDERS:
        for path in sorted((root / folder).rglob("*.cpp")):
            name = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8")
            if name not in mapped and re.search(r"Qt::Key_|setShortcutKey\(QKeySequence", text):
                fail(problems, f"{name} takes keys the key table is not checked against: add it "
                               "to KEY_GROUPS")
    every = set().union(*[keys for _, keys in rows] or [set()])
    for man in ("man/pelmora.1", "man/ru/pelmora.1"):
        listed = man_keys(root / man, problems)
        for key in sorted(every - listed):
            fail(problems, f"{man}: lacks {key}, which docs/keyboard.md lists")
        for key in sorted(listed - every):
            fail(problems, f"{man}: lists {key}, which docs/keyboard.md lacks")
    return problems


# --- lintian ---------------------------------------------------------------------------------


def packaging_tags(text):
    """The tags the list under "Explained tags" names, each with its reason."""
    section = re.search(r"^#+ Explained tags\s*\n(.*?)(?=^#|\Z)", text, re.S | re.M)
    tags = {}
    for line in (section.group(1) if section else "").splitlines():
        item = re.match(r"^[-*] `([^`]+)`:?\s*(.*)", line)
        if item:
            tags[item.group(1)] = item.group(2).strip()
    return tags, bool(section)


def explained_by_script(root, source):
    result = subprocess.run(["bash", str(root / "tests/package/check_lintian.sh"), "--explained",
                             str(source)], capture_output=True, text=True, timeout=60)
    return set(result.stdout.split()) if result.returncode == 0 else None


def check_lintian(root):
    problems = []
    tags, found = packaging_tags((root / "docs/packaging.md").read_text(encoding="utf-8"))
    if not found:
        fail(problems, "docs/packaging.md: no \"Explained tags\" heading")
    for tag, reason in tags.items():
        if not reason:
            fail(problems, f"docs/packaging.md: the tag {tag} is given without its reason")
    if explained_by_script(root, root) != set(tags):
        fail(problems, "check_lintian.sh does not take the tags docs/packaging.md explains: "
                       f"{sorted(tags)} against {explained_by_script(root, root)}")
    # A tag explained in the packaging page counts; one named anywhere else does not.
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        (scratch / "docs").mkdir()
        planted = "docs-check-planted-tag"
        page = (root / "docs/packaging.md").read_text(encoding="utf-8")
        page = re.sub(r"^(#+ Explained tags\s*\n)", rf"\1\n- `{planted}`: planted\n", page,
                      flags=re.M)
        (scratch / "docs/packaging.md").write_text(page, encoding="utf-8")
        if planted not in (explained_by_script(root, scratch) or set()):
            fail(problems, "check_lintian.sh misses a tag explained in docs/packaging.md")
        (scratch / "docs/packaging.md").write_text(
            (root / "docs/packaging.md").read_text(encoding="utf-8"), encoding="utf-8")
        for elsewhere in ("README.md", "docs/testing.md", "debian/README"):
            (scratch / elsewhere).parent.mkdir(parents=True, exist_ok=True)
            (scratch / elsewhere).write_text(f"- `{planted}`: planted\n", encoding="utf-8")
        if planted in (explained_by_script(root, scratch) or set()):
            fail(problems, "check_lintian.sh takes a tag explained outside docs/packaging.md")
    return problems


# --- build dependencies ----------------------------------------------------------------------

# What each requirement of configure is in Debian 12; None where an essential package or the
# compiler's own gives it.
DEBIAN_PACKAGES = {
    ("package", "Qt6"): "qt6-base-dev",
    ("package", "GTest"): "libgtest-dev",
    ("package", "benchmark"): "libbenchmark-dev",
    ("package", "PkgConfig"): "pkgconf",
    ("package", "Threads"): None,
    ("program", "valgrind"): "valgrind",
    ("program", "setpriv"): None,  # util-linux, essential
    ("module", "xcb"): "libxcb1-dev",
}


def rules_options(root, defaults):
    """The options debian/rules configures with, the tests on (as a build that runs them)."""
    values = dict(defaults)
    rules = (root / "debian/rules").read_text(encoding="utf-8")
    for name, value in re.findall(r"-D(\w+)=(\$\(.*?\)\)|\S+)", rules):
        if value.startswith("$("):
            value = "ON" if name == "PELMORA_TESTS" else value.split(",")[-1].rstrip(")")
        values[name] = value.upper() in ("ON", "TRUE", "1", "YES")
    return values


def evaluate(condition, values):
    """True, False, or None when the condition is beyond this reader (taken as true)."""
    words = condition.replace("(", " ( ").replace(")", " ) ").split()
    if any(word in ("STREQUAL", "MATCHES", "EQUAL", "LESS", "GREATER", "EXISTS", "DEFINED",
                    "IS_DIRECTORY", "VERSION_LESS") for word in words):
        return None
    expression = []
    for word in words:
        if word in ("NOT", "AND", "OR"):
            expression.append(word.lower())
        elif word in ("(", ")"):
            expression.append(word)
        elif word in values:
            expression.append(str(bool(values[word])))
        elif word.upper() in ("ON", "TRUE", "1", "YES"):
            expression.append("True")
        elif word.upper() in ("OFF", "FALSE", "0", "NO"):
            expression.append("False")
        else:
            return None
    try:
        return bool(eval(" ".join(expression), {"__builtins__": {}}))  # noqa: S307, words above
    except SyntaxError:
        return None


def configure_requirements(root, values):
    """(kind, name, file) of everything configure requires under the given options."""
    required = []

    def walk(folder):
        cmake = folder / "CMakeLists.txt"
        if not cmake.exists():
            return
        stack = [True]
        for command, arguments in cmake_commands(cmake.read_text(encoding="utf-8")):
            if command == "if":
                stack.append(stack[-1] and evaluate(arguments, values) is not False)
            elif command == "elseif":
                stack[-1] = stack[-2] and evaluate(arguments, values) is not False
            elif command == "else":
                stack[-1] = stack[-2]
            elif command == "endif":
                stack.pop()
            elif not stack[-1]:
                continue
            elif command == "add_subdirectory":
                target = arguments.split()[0]
                target = target.replace("${CMAKE_SOURCE_DIR}", str(root)).replace(
                    "${CMAKE_CURRENT_SOURCE_DIR}", str(folder))
                if "${" in target:  # a folder glob: every subfolder with a CMakeLists.txt
                    for sub in sorted(folder.iterdir()):
                        if sub.is_dir() and (sub / "CMakeLists.txt").exists():
                            walk(sub)
                else:
                    walk((folder / target).resolve())
            elif "REQUIRED" in arguments.split():
                words = arguments.split()
                relative = cmake.relative_to(root).as_posix()
                if command == "find_package":
                    required.append(("package", words[0], relative))
                elif command == "find_program":
                    required.append(("program", words[1], relative))
                elif command == "pkg_check_modules":
                    modules = [word for word in words[1:]
                               if word not in ("REQUIRED", "IMPORTED_TARGET", "QUIET")]
                    required.extend(("module", module, relative) for module in modules)
    walk(root)
    return required


def build_depends(root):
    control = (root / "debian/control").read_text(encoding="utf-8")
    field = re.search(r"^Build-Depends:(.*?)(?=^\S)", control, re.S | re.M)
    packages = set()
    for entry in (field.group(1) if field else "").split(","):
        for alternative in entry.split("|"):
            name = re.sub(r"\(.*?\)|<.*?>|\[.*?\]", "", alternative).strip()
            if name:
                packages.add(name)
    return packages


def options_text(values):
    return ", ".join(f"{name}={'ON' if value else 'OFF'}" for name, value in sorted(values.items()))


def check_build_depends(root):
    problems = []
    defaults = {}
    for cmake in cmake_files(root):
        for command, arguments in cmake_commands(cmake.read_text(encoding="utf-8")):
            words = arguments.split()
            if command == "option" and words:
                defaults[words[0]] = words[-1].upper() == "ON"
    values = rules_options(root, defaults)
    named = build_depends(root)
    for kind, name, where in configure_requirements(root, values):
        if (kind, name) not in DEBIAN_PACKAGES:
            fail(problems, f"{where} requires the {kind} {name}, which this check cannot map to a "
                           "Debian package: add it to DEBIAN_PACKAGES")
            continue
        package = DEBIAN_PACKAGES[(kind, name)]
        if package and package not in named:
            fail(problems, f"{where} requires the {kind} {name} with the options of debian/rules "
                           f"({options_text(values)}), but Build-Depends lack {package}")
    return problems


def main(argv):
    if len(argv) < 3 or argv[1] not in ("citations", "keyboard", "lintian", "build-depends"):
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[2]).resolve()
    build = pathlib.Path(argv[3]) if len(argv) > 3 else None
    if argv[1] == "citations" and build and not shutil.which("ctest"):
        build = None
    problems = {"citations": lambda: check_citations(root, build),
                "keyboard": lambda: check_keyboard(root),
                "lintian": lambda: check_lintian(root),
                "build-depends": lambda: check_build_depends(root)}[argv[1]]()
    for problem in dict.fromkeys(problems):
        print(f"FAIL: {problem}")
    if not problems:
        print(f"docs {argv[1]}: the pages hold")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
