"""Reads the main window as a screen reader does, over AT-SPI, and fails on
a control a user acts on that has no name, or on what a reader is not told."""
import sys
import time

import pyatspi

APP = "Larkspur Mail Checker"
# Roles of the controls a user acts on: each needs a name.
ACTED_ON = {"push button", "check box", "text", "password text", "radio button", "combo box",
            "spin button", "menu item", "check menu item", "link"}


def find_app():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app and app.name == APP:
                return app
        time.sleep(0.2)
    return None


def walk(node, found):
    found.append((node.getRoleName(), node.name or "", node.description or ""))
    for child in node:
        walk(child, found)


def main():
    app = find_app()
    if app is None:
        print(f"no application named {APP!r} on the accessibility bus")
        return 1
    found = []
    walk(app, found)
    for role, name, description in found:
        print(f"{role} {name!r} {description!r}")
    problems = []
    unnamed = [role for role, name, _ in found if role in ACTED_ON and not name.strip()]
    if unnamed:
        problems.append(f"controls without a name: {unnamed}")
    expected = [("text", "Larkspur ID:"), ("password text", "Password:"), ("text", "Interval:"),
                ("check box", "Minimize to System Tray"), ("push button", "Start"),
                ("status bar", "Stopped"), ("animation", "Mail check animation")]
    for role, name in expected:
        if not any(r == role and n == name for r, n, _ in found):
            problems.append(f"no {role} named {name!r}")
    if not any(r == "animation" and d == "Not checking" for r, _, d in found):
        problems.append("the animation does not say it is not checking")
    if any(role == "filler" for role, _, _ in found):
        problems.append("an unnamed filler is left")
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


sys.exit(main())
