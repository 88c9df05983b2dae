#!/usr/bin/python3
"""Reads the program's accessible objects as a screen reader does (AT-SPI)
and checks that the controls it draws itself carry the expected names and
roles. Arguments: the application's name, then ROLE=NAME pairs; waits up to
20 s for them all. Prints what is missing and the tree it read, and exits 1
when anything is missing."""
import sys
import time

import pyatspi


def walk(node, found):
    try:
        found.add((node.getRoleName(), node.name))
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # an object that went away while it was read
        return
    for child in children:
        if child is not None:
            walk(child, found)


def read(application):
    found = set()
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == application:
            walk(app, found)
    return found


def main():
    application = sys.argv[1]
    expected = {tuple(pair.split("=", 1)) for pair in sys.argv[2:]}
    found = set()
    for _ in range(40):
        found = read(application)
        if expected <= found:
            return 0
        time.sleep(0.5)
    for role, name in sorted(expected - found):
        print(f"missing: {role} named {name!r}")
    print("read:", sorted(found))
    return 1


if __name__ == "__main__":
    sys.exit(main())
