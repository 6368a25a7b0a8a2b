"""A day with the program from the keyboard alone, checked as a screen
reader's user hears it (over AT-SPI): enter the ID and the password, Tab to
"Minimize to System Tray" and Start with Enter; hide the window from its own
menu and bring it back as a launcher does; open the list of new mails from
the window's menu and close it with Esc at once; open it again, Tab to a
mail, mark it read from the page's own menu (Menu key), Tab to the other
and read it with Enter, close it with Esc; pause the notifications and
resume them from the window's menu; Tab to Stop and press it, the keyboard
then on Start; Start and Stop again from the window's menu; end the
program with the menu's Exit. No pointer is used.

    desktop.sh keyboard-day.py PROGRAM STANDIN [LANGUAGE]
"""
import os
import re
import subprocess
import sys

import pyatspi

from atspi_rig import (APP_FOLDER, MAIN_WINDOW, PROGRAM, activate, choose_from_menu, close_menu, Language, Program,
                       find, focused, keys, menu_items_heard, menu_up_items, on_screen, open_menu_by_key,
                       open_window_menu, press_and_hear, standin_requests, type_text, wait_until, walk, window)


def mnemonic(text):
    """The key that chooses a menu item: the letter after its "&"."""
    return text[text.index("&") + 1].lower()


# The time in the status line, between its isolates.
TIME = "\u2068" + r"\d{1,2}:\d\d" + "\u2069"


class Day:
    def __init__(self, code):
        self.language = Language(code)
        self.tr = self.language.tr
        self.program = Program(code)
        self.app = self.program.app
        self.problems = []

    def fail(self, problem):
        print("FAIL:", problem)
        self.problems.append(problem)

    def status(self):
        bar = find(self.app, lambda n: n.getRoleName() == "status bar")
        return bar.name if bar is not None else ""

    def hears(self):
        """What a reader says of the control that has the keyboard."""
        node = focused(self.app)
        return (node.getRoleName(), node.name) if node is not None else (None, None)

    def step(self, what):
        print(f"--- {what}: {self.hears()}")

    def run(self):
        tr = self.tr
        viewer_title = tr("CMailDlg", "Mail — Larkspur Mail Checker")
        main = window(self.app, "frame", MAIN_WINDOW, 20)
        if main is None:
            return self.fail("no main window")
        # A new window has the keyboard; its first field takes it.
        if not wait_until(lambda: self.hears() == ("text", tr("CCheckerDlg", "Larkspur ID:")), 10):
            return self.fail(f"the ID field does not have the keyboard at start: {self.hears()}")

        # Tab runs through every control that takes input, in reading
        # order, and comes back to the first (Stop and the automatic login
        # are greyed while stopped with no saved password).
        order = [("text", tr("CCheckerDlg", "Larkspur ID:")), ("password text", tr("CCheckerDlg", "Password:")),
                 ("text", tr("CCheckerDlg", "Interval:")),
                 ("check box", tr("CCheckerDlg", "Minimize to System Tray")),
                 ("check box", tr("CCheckerDlg", "Start With Windows")),
                 ("check box", tr("CCheckerDlg", "Save Password")),
                 ("push button", tr("CCheckerDlg", "Donate")), ("push button", tr("CCheckerDlg", "Start"))]
        heard = [self.hears()]
        for _ in order:
            heard.append(press_and_hear(self.app, "Tab"))
        if heard != order + order[:1]:
            return self.fail(f"Tab does not run through the window in order: {heard}")

        type_text("demo")
        if press_and_hear(self.app, "Tab") != ("password text", tr("CCheckerDlg", "Password:")):
            return self.fail(f"Tab from the ID does not reach the password: {self.hears()}")
        type_text("demo")
        press_and_hear(self.app, "Tab")
        if press_and_hear(self.app, "Tab") != ("check box", tr("CCheckerDlg", "Minimize to System Tray")):
            return self.fail(f"Tab does not reach 'Minimize to System Tray': {self.hears()}")
        # Ticked from the start: Space would untick it; left as it is.
        if not focused(self.app).getState().contains(pyatspi.STATE_CHECKED):
            return self.fail("'Minimize to System Tray' is not ticked at first")
        keys("Return")
        self.step("started")
        last_check = re.escape(tr("WatchStatus", "Last check at %1: %n new mails", 2)).replace("%1", TIME)
        if not wait_until(lambda: re.fullmatch(last_check, self.status()), 40):
            return self.fail(f"Enter did not start a check that found the two mails: {self.status()!r}")
        if not any(line.startswith("POST ") for line in standin_requests()):
            return self.fail("no login reached the service")

        # Hidden from the window's own menu (Shift+F10): to the tray where
        # the desktop has one, else minimized.
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        keys(mnemonic(tr("CheckerMenus", "Mi&nimize")))
        if not wait_until(lambda: not on_screen(MAIN_WINDOW), 10):
            return self.fail("the window's menu did not minimize it")
        # Back as a launcher brings it: the program started again shows it.
        subprocess.run([PROGRAM], env=dict(os.environ, LANGUAGE=self.language.code), timeout=30,
                       capture_output=True)
        if not wait_until(lambda: on_screen(MAIN_WINDOW), 10):
            return self.fail("starting the program again did not bring the window back")
        activate(MAIN_WINDOW)

        # The list of new mails from the window's menu; Esc closes it while
        # the list itself has the keyboard.
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        keys(mnemonic(tr("CheckerMenus", "Sho&w new mails")))
        viewer = window(self.app, "dialog", viewer_title, 15)
        if viewer is None:
            return self.fail(f"'Show new mails' did not open the list in a window named {viewer_title!r}")
        if not wait_until(lambda: find(viewer, lambda n: n.getRoleName() == "link"), 15):
            return self.fail("the list's window shows no links")
        if not wait_until(lambda: viewer.getState().contains(pyatspi.STATE_ACTIVE), 10):
            return self.fail("the list's window did not get the keyboard")
        # Its columns are named by their headers.
        for header in (tr("NewMailsPage", "From:"), tr("NewMailsPage", "Subject:")):
            if not find(viewer, lambda n: n.getRoleName() == "table column header" and n.name == header, 5):
                roles = [r for r, n, _, _ in walk(viewer) if n == header]
                return self.fail(f"the list has no column header {header!r}: {roles}")
        keys("Escape")
        if not wait_until(lambda: not on_screen(viewer_title), 10):
            return self.fail("Esc did not close the list's window")

        # Again; the first mail marked read from the page's own menu.
        activate(MAIN_WINDOW)
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        keys(mnemonic(tr("CheckerMenus", "Sho&w new mails")))
        viewer = window(self.app, "dialog", viewer_title, 15)
        if viewer is None or not wait_until(lambda: find(viewer, lambda n: n.getRoleName() == "link"), 15):
            return self.fail("'Show new mails' did not open the list a second time")
        if not wait_until(lambda: viewer.getState().contains(pyatspi.STATE_ACTIVE), 10):
            return self.fail("the list's window did not get the keyboard")
        keys("Tab")
        if not wait_until(lambda: self.hears()[0] == "link", 5):
            return self.fail(f"Tab in the list does not reach a mail's link: {self.hears()}")
        self.step("a mail's link")
        if not open_menu_by_key("Menu"):
            return self.fail("the Menu key on a mail's link brought no menu")
        items = [name for _, name, _ in menu_up_items()]
        wanted = [tr("PageMenu", "Copy &link address").replace("&", ""), tr("CNewMailsDlg", "Mark as &read").replace("&", "")]
        if items != wanted:
            close_menu()
            return self.fail(f"the page's menu on a link is not the program's own: {items}, not {wanted}")
        if not choose_from_menu(mnemonic(tr("CNewMailsDlg", "Mark as &read"))):
            return self.fail("'Mark as read' did not close the page's menu")
        marked = re.escape(tr("WatchStatus", "Last check at %1: 1 new mail")).replace("%1", TIME) + re.escape(
            "; " + tr("WatchStatus", "1 mail marked as read"))
        if not wait_until(lambda: re.fullmatch(marked, self.status()), 40):
            return self.fail(f"'Mark as read' did not mark the mail read: {self.status()!r}")

        # The other mail read with Enter (the marking opened the first on
        # the service already), closed with Esc.
        mails = [line for line in standin_requests() if line.startswith("GET /msg/")]
        activate(viewer_title)
        keys("Tab")
        if not wait_until(lambda: self.hears()[0] == "link", 5):
            return self.fail(f"Tab in the list does not reach a mail's link: {self.hears()}")
        keys("Return")
        if not wait_until(lambda: len([l for l in standin_requests() if l.startswith("GET /msg/")]) > len(mails), 15):
            return self.fail("Enter on the link did not open the mail")
        # The mail's page read in the same window: its subject a heading.
        if not wait_until(lambda: find(viewer, lambda n: n.getRoleName() == "heading" and n.name), 15):
            return self.fail("the mail's page did not come up in its window")
        self.step("the mail")
        keys("Tab")
        keys("Escape")
        if not wait_until(lambda: not on_screen(viewer_title), 10):
            return self.fail("Esc did not close the mail's window once Tab was in its page")

        # The notifications paused for 30 minutes, then resumed, from the
        # window's menu: Resume is offered only while paused.
        activate(MAIN_WINDOW)
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        if resume_offered(self.app, tr):
            close_menu()
            return self.fail("Resume is offered before any pause")
        keys(mnemonic(tr("CheckerMenus", "&Pause notifications")))
        first = ("menu item", tr("CheckerMenus", "30 minutes"))
        if not wait_until(lambda: first in menu_items_heard(), 5):
            close_menu()
            return self.fail(f"the pause's submenu does not open on its first choice: {menu_items_heard()}")
        if not choose_from_menu("Return"):
            return self.fail("the pause's choice did not close the menu")
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        if not resume_offered(self.app, tr):
            close_menu()
            return self.fail("the pause did not take: Resume is not offered")
        if not choose_from_menu(mnemonic(tr("CheckerMenus", "&Resume notifications"))):
            return self.fail("Resume did not close the menu")
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        offered = resume_offered(self.app, tr)
        close_menu()
        if offered:
            return self.fail("Resume did not end the pause")

        # Stop: Tab until the reader says it, then Space.
        activate(MAIN_WINDOW)
        stop = ("push button", tr("CCheckerDlg", "Stop"))
        if not wait_until(lambda: main.getState().contains(pyatspi.STATE_ACTIVE), 10):
            return self.fail("the main window did not get the keyboard back")
        for _ in range(12):
            if self.hears() == stop:
                break
            press_and_hear(self.app, "Tab")
        if self.hears() != stop:
            return self.fail(f"Tab never reaches Stop: {self.hears()}")
        keys("space")
        if not wait_until(lambda: self.status() == tr("WatchStatus", "Stopped"), 10):
            return self.fail(f"Space on Stop did not stop: {self.status()!r}")
        # The keyboard goes to Start, not to what follows Stop (Donate).
        start = ("push button", tr("CCheckerDlg", "Start"))
        if not wait_until(lambda: self.hears() == start, 5):
            return self.fail(f"after Stop the keyboard is not on Start: {self.hears()}")

        # Start and Stop from the window's menu.
        for item, status in (("&Start", None), ("S&top", tr("WatchStatus", "Stopped"))):
            if not open_window_menu(MAIN_WINDOW):
                return self.fail("Shift+F10 did not open the window's menu")
            if not choose_from_menu(mnemonic(tr("CheckerMenus", item))):
                return self.fail(f"{item} did not close the window's menu")
            if status is None:
                running = re.escape(tr("WatchStatus", "Last check at %1: 1 new mail")).replace("%1", TIME)
                if not wait_until(lambda: re.fullmatch(running, self.status()), 40):
                    return self.fail(f"Start from the menu did not start a check: {self.status()!r}")
            elif not wait_until(lambda: self.status() == status, 10):
                return self.fail(f"Stop from the menu did not stop: {self.status()!r}")

        # Exit from the window's menu ends the program, its settings saved.
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        keys(mnemonic(tr("CheckerMenus", "&Exit")))
        try:
            code = self.program.process.wait(20)
        except subprocess.TimeoutExpired:
            return self.fail("Exit did not end the program")
        if code != 0:
            self.fail(f"the program ended with {code}")
        settings = open(os.path.join(APP_FOLDER, "config.dat")).read()
        if not settings.startswith("1,") or ",demo," not in settings:
            self.fail(f"the settings were not saved: {settings!r}")


def resume_offered(app, tr):
    """Whether the open window menu's Resume can be chosen."""
    name = tr("CheckerMenus", "&Resume notifications").replace("&", "")
    return any(n == name and node.getState().contains(pyatspi.STATE_SENSITIVE) for _, n, node in menu_up_items())


def main():
    code = sys.argv[1] if len(sys.argv) > 1 else "en"
    day = Day(code)
    if day.app is None:
        print("FAIL: the program is not on the accessibility bus")
        return 1
    day.run()
    day.program.end()
    if day.problems:
        day.program.print_log()
    print(f"keyboard day ({code}): {'FAIL' if day.problems else 'ok'}")
    return 1 if day.problems else 0


sys.exit(main())
