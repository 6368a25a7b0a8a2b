"""Reads the program's windows as a screen reader does, over AT-SPI, in each
language given: the main window, the new-mail popup while it is up, the About
box (opened with F1, closed with Esc). Fails on a control a user acts on that
has no name, a name not in the language (where the language has a
translation), what a reader is not told (the status line's change, the
picture's state), and a popup whose mails are not a table of links.

    desktop.sh read-windows.py PROGRAM STANDIN LANGUAGE...
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

from atspi_rig import (MAIN_WINDOW, Language, activate, Program, close_menu, find, focused, menu_items_heard,
                       open_window_menu, pump_events, show, showing, unnamed, wait_until, walk, window)


def read_windows(language, app):
    """The problems a reader meets in `language`, one line each."""
    tr = language.tr
    problems = []

    # The status line's changes reach the reader: its name, and a
    # notification inside it that shows (a reader speaks that wherever the
    # keyboard is).
    announced = []
    pyatspi.Registry.registerEventListener(
        lambda event: announced.append(event.source.name) if event.source.getRoleName() == "status bar" else None,
        "object:property-change:accessible-name")
    news = []
    pyatspi.Registry.registerEventListener(
        lambda event: news.append(event.source.name)
        if event.detail1 and event.source.getRoleName() == "notification"
        and event.source.parent and event.source.parent.getRoleName() == "status bar" else None,
        "object:state-changed:showing")

    # The popup first: it stays up a few seconds only. To a reader it is a
    # notification that tells the count and the senders as it shows.
    summary = tr("MailText", "%n new mails", 2)
    popup = window(app, "notification", summary, 60)
    if popup is None:
        problems.append(f"the popup never came up as a notification named {summary!r}")
    else:
        if "Ada Example" not in popup.description or "Garden Club" not in popup.description:
            problems.append(f"the popup's notification does not name the senders: {popup.description!r}")
        table = find(popup, lambda n: n.getRoleName() == "table" and find(n, lambda c: c.getRoleName() == "link"), 10)
        found = walk(popup)
        show("popup", found)
        if table is None:
            problems.append("the popup's mails are not read as a table of links")
        else:
            cells = [name for role, name, _, _ in walk(table) if role == "table cell"]
            links = [name for role, name, _, _ in walk(table) if role == "link"]
            for header in (tr("NewMailsPage", "From:"), tr("NewMailsPage", "Subject:")):
                if header not in cells:
                    problems.append(f"the popup's table has no column {header!r}")
            if len(links) < 4 or not all(links):
                problems.append(f"the popup's links (two mails: sender and subject each): {links}")
        if not any(r == "panel" and n == tr("CNewMailsDlg", "New Larkspur Mails") for r, n, _, _ in found):
            problems.append("the popup's caption is not a panel named by its title")
        if not any(r == "push button" and n == tr("PopupCaption", "Close") for r, n, _, _ in found):
            problems.append("the popup's close button is not named")
        # The engine's view holds the page; any other filler is mute.
        mute = [n for r, n, _, node in found if r == "filler"
                and not find(node, lambda c: c.getRoleName() == "document web")]
        if mute:
            problems.append(f"the popup holds {len(mute)} unnamed filler(s)")
        if unnamed(found):
            problems.append(f"popup controls without a name: {unnamed(found)}")
        problems += [f"English left in the popup: {name!r}" for name in language.leftovers(n for _, n, _, _ in found)]

    main_window = window(app, "frame", MAIN_WINDOW, 10)
    if main_window is None:
        problems.append("no main window")
        main_window = app
    found = walk(main_window)
    show("main window", found)
    if unnamed(found):
        problems.append(f"main window controls without a name: {unnamed(found)}")
    expected = [("text", tr("CCheckerDlg", "Larkspur ID:")), ("password text", tr("CCheckerDlg", "Password:")),
                ("text", tr("CCheckerDlg", "Interval:")),
                ("check box", tr("CCheckerDlg", "Minimize to System Tray")),
                ("check box", tr("CCheckerDlg", "Start With Windows")),
                ("push button", tr("CCheckerDlg", "Start")), ("push button", tr("CCheckerDlg", "Stop")),
                ("animation", tr("CCheckerDlg", "Mail check animation"))]
    for role, name in expected:
        if not any(r == role and n == name for r, n, _, _ in found):
            problems.append(f"no {role} named {name!r}")
    if not any(r == "text" and d == tr("CCheckerDlg", "Minutes") for r, _, d, _ in found):
        problems.append("the interval does not say its unit")
    # Between checks the picture says so, not that it is checking.
    if not any(r == "animation" and d == tr("CCheckerDlg", "Waiting for the next check") for r, _, d, _ in found):
        problems.append("the animation does not say it waits for the next check")
    # "Last check at 09:05: 2 new mails", in the language, the time isolated.
    last_check = re.escape(tr("WatchStatus", "Last check at %1: %n new mails", 2)).replace(
        "%1", "\u2068" + r"\d{1,2}:\d\d" + "\u2069")
    if not any(r == "status bar" and re.fullmatch(last_check, n) for r, n, _, _ in found):
        problems.append(f"no status bar saying {tr('WatchStatus', 'Last check at %1: %n new mails', 2)!r}")
    if any(role == "filler" for role, _, _, _ in found):
        problems.append("an unnamed filler is left in the main window")
    problems += [f"English left in the main window: {name!r}"
                 for name in language.leftovers(n for _, n, _, _ in found)]

    # Stop, as a reader's user presses it: the status line says so.
    stop = find(main_window, lambda n: n.getRoleName() == "push button" and n.name == tr("CCheckerDlg", "Stop"))
    if stop is not None:
        stop.queryAction().doAction(0)
        stopped = tr("WatchStatus", "Stopped")
        deadline = time.time() + 10
        while stopped not in announced and time.time() < deadline:
            pump_events(0.1)
        if stopped not in announced:
            problems.append(f"the status line's change to {stopped!r} was not announced: {announced}")
        while stopped not in news and time.time() < deadline:
            pump_events(0.1)
        if stopped not in news:
            problems.append(f"the status line's change to {stopped!r} was not shown as its notification: {news}")

    # The window's own menu, from the keyboard (Shift+F10): a reader hears
    # each item as the keyboard goes down the menu (a menu that pops up is
    # not a child of the application: its items are told by their focus).
    if not open_window_menu(MAIN_WINDOW):
        problems.append("Shift+F10 did not open the window's menu")
    for _ in range(8):
        subprocess.run(["xdotool", "key", "Down"], check=False)
        pump_events(0.2)
    heard = menu_items_heard()
    if not close_menu():
        problems.append("Esc did not give the keyboard back to the window from its menu")
    items = list(dict.fromkeys(heard))
    show("window menu, as the keyboard goes down it", [(r, n, "", None) for r, n in items])
    if len(items) < 5 or not all(n.strip() for _, n in items):
        problems.append(f"the window's menu items are not all told by name: {items}")
    if not any(n == tr("CheckerMenus", "Sho&w new mails").replace("&", "") for _, n in items):
        problems.append("the window's menu does not tell 'Show new mails' in the language")
    problems += [f"English left in the window's menu: {name!r}" for name in language.leftovers(n for _, n in items)]

    # The About box, from the keyboard.
    activate(MAIN_WINDOW)
    pressed = subprocess.run(["xdotool", "key", "F1"], check=False, capture_output=True, text=True)
    about = window(app, "dialog", tr("CAboutDlg", "About LarkspurMailChecker"), 10)
    if about is None:
        active = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
        states = [str(state).split("_")[-1] for state in main_window.getState().getStates()]
        windows = [(app[i].getRoleName(), app[i].name, showing(app[i])) for i in range(app.childCount)]
        control = focused(app)
        shot = os.path.join(os.environ.get("LARKSPUR_TEST_ARTIFACTS", "/tmp"), f"about-not-up-{language.code}.png")
        subprocess.run(["import", "-window", "root", shot], check=False)
        # Said, not counted: whether the box was only late, the key lost, or
        # F1 does nothing.
        late = window(app, "dialog", tr("CAboutDlg", "About LarkspurMailChecker"), 20)
        again = None
        if late is None:
            subprocess.run(["xdotool", "key", "F1"], check=False)
            again = window(app, "dialog", tr("CAboutDlg", "About LarkspurMailChecker"), 10)
        if late or again:
            subprocess.run(["xdotool", "key", "Escape"], check=False)
        problems.append(f"F1 did not bring up the About box in 10 s; {'it came later' if late else 'it never came'}"
                        f"{'' if late else '; a second F1 ' + ('brought it' if again else 'did not')} "
                        f"(xdotool {pressed.returncode} {pressed.stderr.strip()!r}, active window {active.stdout.strip()!r}, "
                        f"the main window {states}, the keyboard on "
                        f"{(control.getRoleName(), control.name) if control else None}, windows {windows}, "
                        f"screen in {shot})")
    else:
        found = walk(about)
        show("About box", found)
        if unnamed(found):
            problems.append(f"About box controls without a name: {unnamed(found)}")
        for role, name in [("push button", tr("CAboutDlg", "OK")),
                           ("label", tr("CAboutDlg", "Tells you when new webmail has arrived.")),
                           ("link", "support@larkspur.example")]:
            if not any(r == role and n == name for r, n, _, _ in found):
                problems.append(f"no {role} named {name!r} in the About box")
        problems += [f"English left in the About box: {name!r}"
                     for name in language.leftovers(n for _, n, _, _ in found)]
        # Esc once the box has the keyboard (pressed sooner, it would reach
        # the main window, where Esc ends the program).
        if not wait_until(lambda: about.getState().contains(pyatspi.STATE_ACTIVE), 10):
            problems.append("the About box did not get the keyboard")
        # The box opens on OK; Tab reaches the support address, a link.
        if focused(app) is None or focused(app).getRoleName() != "push button":
            problems.append(f"the About box does not open on OK: {focused(app)}")
        subprocess.run(["xdotool", "key", "Tab"], check=False)
        if not wait_until(lambda: focused(app) is not None and (focused(app).getRoleName(), focused(app).name)
                          == ("link", "support@larkspur.example"), 5):
            problems.append(f"Tab in the About box does not reach the support address: {focused(app)}")
        subprocess.run(["xdotool", "key", "Escape"], check=False)
        if not wait_until(lambda: not showing(about), 10):
            problems.append("Esc did not close the About box")
    return problems


def main():
    failed = False
    for code in sys.argv[1:]:
        print(f"=== {code}")
        # Each language from its own settings: it logs in at start and
        # checks every minute.
        program = Program(code, "1,0,1,1,1,demo,demo")
        problems = ["the program is not on the accessibility bus"] if program.app is None \
            else read_windows(Language(code), program.app)
        for problem in problems:
            print("FAIL:", problem)
        print(f"{code}: {'FAIL' if problems else 'ok'}")
        if problems:
            failed = True
            program.end()
            program.print_log()
        else:
            program.end()
    return 1 if failed else 0


sys.exit(main())
