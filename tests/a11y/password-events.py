"""No character of a password leaves the program on the accessibility bus.

A listener on the bus, as any program there can be, hears every event of
the built program while a saved password is read into the password box at
start, and while another is typed over it, partly deleted and typed again:
no event may carry a character of either password. The box still reads as
a password field, and its edits are still told (masked), so a reader can
say that a character was typed or deleted.

    desktop.sh password-events.py PROGRAM STANDIN
"""
import sys

import pyatspi

from atspi_rig import MAIN_WINDOW, Program, activate, find, focused, keys, press_and_hear, type_text, wait_until, window

SAVED = "Qv7Xw9"   # read from the settings at start (the older, plain field)
TYPED = "Kj8Yz3"   # typed by the user
SECRET_CHARACTERS = set(SAVED + TYPED)

heard = []  # (event type, role of its source, what it carries)


def hear(event):
    try:
        role = event.source.getRoleName()
    except Exception:
        role = None
    data = event.any_data
    heard.append((event.type, role, data if isinstance(data, str) else ""))


for kind in ("object:text-changed", "object:property-change", "object:text-caret-moved",
             "object:text-selection-changed", "object:state-changed", "object:children-changed",
             "object:text-attributes-changed", "object:active-descendant-changed"):
    pyatspi.Registry.registerEventListener(hear, kind)


def box_events(kind):
    return [data for event_type, role, data in heard if role == "password text" and event_type.startswith(kind)]


def main():
    program = Program("en", f"0,0,1,0,4,demo,{SAVED}")
    problems = []
    try:
        app = program.app
        if app is None or window(app, "frame", MAIN_WINDOW, 20) is None:
            program.print_log()
            return "the main window never showed"
        box = find(app, lambda n: n.getRoleName() == "password text", 10)
        if box is None:
            return "no password field on the accessibility bus"
        # The saved password is in the box: its length, never its characters.
        if not wait_until(lambda: box.queryText().characterCount == len(SAVED), 10):
            problems.append(f"the box does not hold the saved password's {len(SAVED)} characters")

        activate(MAIN_WINDOW)
        for _ in range(10):
            if focused(app) is not None and focused(app).getRoleName() == "password text":
                break
            press_and_hear(app, "Tab")
        if focused(app) is None or focused(app).getRoleName() != "password text":
            return "Tab never reached the password box"
        inserted_before = len(box_events("object:text-changed:insert"))
        keys("ctrl+a")
        type_text(TYPED)
        keys("BackSpace")
        # Each typed character is told by an event of its own; the box then
        # holds all but the deleted last one.
        told = wait_until(lambda: len(box_events("object:text-changed:insert")) >= inserted_before + len(TYPED)
                          and len(box_events("object:text-changed:delete")) >= 2
                          and box.queryText().characterCount == len(TYPED) - 1, 15)
        if not told:
            problems.append("the edits were not told on the bus: "
                            f"{box_events('object:text-changed')!r}, {box.queryText().characterCount} characters held")

        leaks = [(event_type, role, data) for event_type, role, data in heard if SECRET_CHARACTERS & set(data)]
        if leaks:
            problems.append(f"events carried the password's characters: {leaks!r}")
        print(f"--- {len(heard)} events heard; the password box's text events: {box_events('object:text-changed')!r}")
        # What the box itself says of its text: masked as well.
        shown = box.queryText().getText(0, -1)
        if SECRET_CHARACTERS & set(shown):
            problems.append(f"the box's text reads {shown!r}")
    finally:
        program.end()
    return "; ".join(problems) if problems else None


if __name__ == "__main__":
    problem = main()
    if problem:
        print("FAIL:", problem)
        sys.exit(1)
    print("PASS: no character of a password on the accessibility bus")
