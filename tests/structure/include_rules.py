#!/usr/bin/env python3
"""Checks the includes of src/ against the table of docs/architecture.md: a folder includes only the folders its
row's "May include" names, and no two classes (a .h/.cpp pair) include each other in a circle.

Usage: include_rules.py <repository folder>. Prints each broken rule and exits 1 when there is one."""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# Short names the table uses for the editor's shared folders.
SHORT = {"kit": "editor/kit", "state": "editor/state", "frame": "editor/frame"}


def folder_of(path: str, folders: set) -> str:
    parts = path.split("/")
    if parts[0] == "editor" and len(parts) > 2:
        return "editor/" + parts[1]
    return parts[0] if parts[0] in folders else ""


def read_table(architecture: Path) -> list:
    rows = []
    for line in architecture.read_text(encoding="utf-8").splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) >= 4 and cells[0].startswith("`") and cells[0].endswith("/`"):
            for name in re.findall(r"`([^`]+)/`", cells[0]):
                rows.append((name, cells[2], cells[3]))
    return rows


def allowed_folders(rows: list, src: Path) -> dict:
    folders = {p.name for p in src.iterdir() if p.is_dir() and p.name != "editor"}
    folders |= {"editor/" + p.name for p in (src / "editor").iterdir() if p.is_dir()}
    named = {name for name, _, _ in rows}
    generic = [name for name in folders if name.startswith("editor/") and name not in named]
    allowed = {}
    above = set()
    for name, may, _ in rows:
        words = {word.strip() for word in re.split(r",| and ", may)}
        targets = set()
        if "everything above" in may:
            targets |= above
        if "the page folders above" in may:
            targets |= {f for f in above if f.startswith("editor/") and f not in SHORT.values()}
        for word in words:
            if word in SHORT:
                targets.add(SHORT[word])
            elif word in folders:
                targets.add(word)
            elif "editor/" + word in folders and word not in folders:
                targets.add("editor/" + word)
        if name == "editor/<page>":
            for page in generic:
                allowed[page] = targets
            above |= set(generic)
        else:
            allowed[name] = targets
            above.add(name)
    return allowed, folders


def main() -> int:
    top = Path(sys.argv[1])
    src = top / "src"
    rows = read_table(top / "docs" / "architecture.md")
    allowed, folders = allowed_folders(rows, src)
    faults = []
    edges = {}
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(src).as_posix()
        own = folder_of(relative, folders)
        if own not in allowed:
            faults.append(f"{relative}: its folder has no row in docs/architecture.md")
            continue
        unit = relative.rsplit(".", 1)[0]
        for included in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            target = included if (src / included).exists() else (file.parent / included).relative_to(src).as_posix()
            if not (src / target).exists():
                continue
            other = folder_of(target, folders)
            if other and other != own and other not in allowed[own]:
                faults.append(f"{relative} includes {included}: {own}/ may not include {other}/")
            target_unit = target.rsplit(".", 1)[0]
            if target_unit != unit:
                edges.setdefault(unit, set()).add(target_unit)

    # Circles between classes: a unit that reaches itself again through the includes.
    state = {}
    stack = []

    def visit(unit):
        state[unit] = 1
        stack.append(unit)
        for nxt in sorted(edges.get(unit, ())):
            if state.get(nxt) == 1:
                faults.append("circle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[unit] = 2

    sys.setrecursionlimit(10000)
    for unit in sorted(edges):
        if unit not in state:
            visit(unit)

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
