#!/usr/bin/env python3
"""Stand-in appearance helper of Dock Vantrel for the stand-in Mac.

Each run appends its arguments, as one JSON array on one line, to
<root>/private/var/stand-in/appearance-helper.log. "--probe" prints the layout probe's reply; any other
command line is checked as the application builds it and answered with the success line, which names the
process identifier of the Dock (or, for "--target finder", of Finder) as launchd reports it.
"""

import hashlib
import json
import os
import re
import subprocess
import sys

TARGETS = ("Dock", "Finder")
WITH_VALUE = {
    "--glass", "--radius", "--dock-icon-directory", "--opacity", "--separator", "--border-width", "--border",
    "--indicator", "--indicator-size", "--badge", "--shadow", "--shadow-radius", "--image", "--trash-empty",
    "--trash-full", "--target",
}
INTEGERS = {"--radius", "--opacity", "--separator", "--shadow"}
REALS = {"--border-width", "--indicator-size", "--shadow-radius"}
COLOURS = {"--border", "--indicator", "--badge"}
FILES = {"--image", "--trash-empty", "--trash-full"}


def mac_root():
    configured = os.environ.get("DOCK_VANTREL_ROOT")
    if configured:
        return os.path.normpath(configured)
    data = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(data, "dock-vantrel", "mac")


def in_root(root, mac_path):
    return os.path.join(root, mac_path.lstrip("/"))


def executable(target):
    return "/System/Library/CoreServices/%s.app/Contents/MacOS/%s" % (target, target)


def record(root, arguments):
    folder = in_root(root, "/private/var/stand-in")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "appearance-helper.log"), "a", encoding="utf-8") as log:
        log.write(json.dumps(arguments, ensure_ascii=False) + "\n")


def probe(root):
    reply = {}
    for target in TARGETS:
        try:
            with open(in_root(root, executable(target)), "rb") as binary:
                digest = hashlib.sha256(binary.read()).hexdigest()
            reply[target] = {"status": "resolved", "sha256": digest, "executable": executable(target)}
        except OSError:
            reply[target] = {"status": "missing", "executable": executable(target)}
    print(json.dumps(reply))
    return 0


def fail(text, status=2):
    print("dock.py: " + text, file=sys.stderr)
    return status


def parse(arguments):
    """The options as (name, values) pairs; raises ValueError with the reason for a command line it refuses."""
    options = []
    index = 0
    while index < len(arguments):
        name = arguments[index]
        count = 2 if name == "--dock-icon" else 1 if name in WITH_VALUE else 0 if name == "--hide-labels" else -1
        if count < 0:
            raise ValueError("unknown option " + name)
        values = arguments[index + 1:index + 1 + count]
        if len(values) < count:
            raise ValueError(name + " needs a value")
        options.append((name, values))
        index += 1 + count
    for name, values in options:
        value = values[0] if values else ""
        if name == "--glass" and value not in ("system", "clear", "opaque"):
            raise ValueError("unknown glass " + value)
        if name == "--target" and value not in ("dock", "finder"):
            raise ValueError("unknown target " + value)
        if name in INTEGERS and not re.fullmatch(r"-?[0-9]+", value):
            raise ValueError(name + " takes a whole number, not " + value)
        if name in REALS and not re.fullmatch(r"-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?", value):
            raise ValueError(name + " takes a number, not " + value)
        if name in COLOURS and not re.fullmatch(r"[0-9A-Fa-f]{6}", value):
            raise ValueError(name + " takes six hexadecimal digits, not " + value)
        if name in FILES and not os.path.isfile(value):
            raise ValueError("can’t read " + value)
        if name == "--dock-icon" and not os.path.isfile(values[1]):
            raise ValueError("can’t read " + values[1])
        if name == "--dock-icon-directory" and not os.path.isdir(value):
            raise ValueError("can’t read the folder " + value)
    return options


def current_pid(root, label):
    launchctl = in_root(root, "/bin/launchctl")
    try:
        printed = subprocess.run([launchctl, "print", "gui/%d/%s" % (os.getuid(), label)], capture_output=True,
                                 text=True, timeout=30, check=True).stdout
    except (OSError, subprocess.SubprocessError):
        return None
    for line in printed.splitlines():
        match = re.fullmatch(r"\s*pid = ([0-9]+)\s*", line)
        if match:
            return int(match.group(1))
    return None


def main(arguments):
    root = mac_root()
    record(root, arguments)
    if arguments == ["--probe"]:
        return probe(root)
    try:
        options = dict(parse(arguments))
    except ValueError as refusal:
        return fail(str(refusal))
    if not options:
        return fail("nothing to apply")
    try:
        with open(in_root(root, "/private/var/stand-in/sip"), encoding="utf-8") as sip:
            protected = sip.read().strip() != "disabled"
    except OSError:
        protected = False
    if protected:
        return fail("System Integrity Protection keeps the Dock and Finder from being changed.", 1)
    finder = options.get("--target") == ["finder"]
    pid = current_pid(root, "com.apple.Finder" if finder else "com.apple.Dock.agent")
    line = "Finder selection corners updated" if finder else "Dock appearance applied"
    print(line + ("." if pid is None else " (PID %d)." % pid))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
