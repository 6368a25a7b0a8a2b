"""The keyboard day as a screen reader's user hears it, with the real Orca:
speech through speech-dispatcher and espeak-ng (the sound to ALSA's null
device), and what Orca says read from its debug log. From a fresh start:
the ID and the password typed, Start pressed, the new mail heard with its
count; the window's menu read, an option that is off heard as "not
checked"; the list of new mails opened, a mail reached and marked read
from the page's menu, the next link opened; the notifications paused; the
program ended from its menu. Each step waits for what Orca says of it; no
pointer is used.

    desktop.sh orca-day.py PROGRAM STANDIN [LANGUAGE]

Skipped (exit status 77) where Orca, speech-dispatcher or espeak-ng is not
installed.
"""
import gettext
import os
import re
import shutil
import subprocess
import sys
import threading
import time
import tty

REQUIRED = ("orca", "speech-dispatcher", "espeak-ng")
if not all(shutil.which(tool) for tool in REQUIRED):
    print(f"skipped: needs {', '.join(REQUIRED)}")
    sys.exit(77)

from atspi_rig import (MAIN_WINDOW, Language, Program, activate, find, focused, keyboard_free, keys,  # noqa: E402
                       open_window_menu, standin_requests, type_text, wait_until)

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*(\{.*\})?\s*$")


def mnemonic(text):
    return text[text.index("&") + 1].lower()


def plain(text):
    return text.replace("&", "")


class Orca:
    """Orca started on the rig's desktop, speaking in `code`'s language
    through a speech-dispatcher of its own; what it says read from its
    debug log."""

    def __init__(self, code):
        self.folder = os.path.join(os.environ["RIG_SCRATCH"], f"orca-{code}")
        shutil.rmtree(self.folder, ignore_errors=True)
        config = os.path.join(self.folder, "config")
        os.makedirs(os.path.join(self.folder, "prefs"))
        # The system's speech-dispatcher set-up, its sound to ALSA, whose
        # default device here is the null one: nothing is played, all of
        # the synthesis runs.
        shutil.copytree("/etc/speech-dispatcher", os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
        with open(os.path.join(os.environ["HOME"], ".asoundrc"), "w") as alsa:
            alsa.write("pcm.!default { type null }\n")
        self.env = dict(os.environ, XDG_CONFIG_HOME=config, LANGUAGE=code)
        self.speech = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
             os.path.join(config, "speech-dispatcher"), "--log-dir", self.folder, "--log-level", "3"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.log = os.path.join(self.folder, "orca.log")
        self.lines = []
        self.lock = threading.Lock()
        self.process = None
        if not wait_until(lambda: os.path.exists(socket) or self.speech.poll() is not None, 20) \
                or self.speech.poll() is not None:
            raise RuntimeError("speech-dispatcher did not start")
        # Orca writes its debug log through a buffer that it never flushes,
        # except to a terminal, whose lines go out as they are written: the
        # log goes to one, read here as Orca speaks.
        self.terminal, answering = os.openpty()
        tty.setraw(answering)
        threading.Thread(target=self._read_log, daemon=True).start()
        # Orca will not start beside another Orca of the same user, and
        # --replace kills every other one: in a process namespace of its
        # own it sees none (another test's, another user's session) and
        # ends none. It ends with the namespace.
        alone = ["unshare", "--pid", "--mount-proc", "--kill-child"]
        if os.getuid() != 0:
            alone[1:1] = ["--user", "--map-root-user"]
        self.process = subprocess.Popen([*alone, "orca", "-u", os.path.join(self.folder, "prefs"),
                                         f"--debug-file={os.ttyname(answering)}"],
                                        env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
        self.answering = answering
        self.orca_text = gettext.translation("orca", "/usr/share/locale", languages=[code], fallback=True)

    def says(self, context, text):
        """Orca's own words (a state, a role) in its language."""
        return self.orca_text.pgettext(context, text) if context else self.orca_text.gettext(text)

    def _read_log(self):
        pending = b""
        with open(self.log, "wb") as copy:
            while True:
                try:
                    chunk = os.read(self.terminal, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                copy.write(chunk)
                copy.flush()
                *whole, pending = (pending + chunk).split(b"\n")
                spoken = [match.group(1) for match in
                          map(SPOKEN.search, (line.decode(errors="replace").rstrip("\r") for line in whole)) if match]
                with self.lock:
                    self.lines += spoken

    def spoken(self):
        """What Orca said so far, an utterance a line."""
        with self.lock:
            return list(self.lines)

    def mark(self):
        return len(self.spoken())

    def wait_for(self, since, *words, timeout=20):
        """The utterances from `since` on, once one of them or their run
        holds all `words`; None when Orca did not say them in `timeout`."""
        found = []

        def heard():
            found[:] = self.spoken()[since:]
            return bool(found) and (any(all(word in line for word in words) for line in found)
                                    or all(word in " ".join(found) for word in words))

        return found if wait_until(heard, timeout) else None

    def end(self):
        for process in (self.process, self.speech):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        if self.process is not None:
            os.close(self.answering)


class Day:
    def __init__(self, code):
        self.code = code
        self.language = Language(code)
        self.tr = self.language.tr
        self.orca = Orca(code)
        self.program = None
        self.problems = []
        self.heard = []  # (step, what Orca said for it)

    def fail(self, problem):
        print("FAIL:", problem)
        self.problems.append(problem)

    def step(self, what, since, *words, timeout=20):
        """True once Orca has said `words` since `since`."""
        said = self.orca.wait_for(since, *words, timeout=timeout)
        if said is None:
            self.fail(f"{what}: Orca did not say {words!r}; it said {self.orca.spoken()[since:]}")
            return False
        self.heard.append((what, said))
        print(f"--- {what}: {said}")
        return True

    def run(self):
        tr = self.tr
        orca = self.orca
        if not self.step("Orca starts", 0, orca.says(None, "Screen reader on."), timeout=40):
            return

        # A fresh start: the window comes up with the keyboard in the ID.
        since = orca.mark()
        self.program = Program(self.code)
        app = self.program.app
        if app is None:
            return self.fail("the program is not on the accessibility bus")
        if not self.step("the window", since, tr("CCheckerDlg", "Larkspur ID:")):
            return
        type_text("demo")
        since = orca.mark()
        keys("Tab")
        if not self.step("Tab to the password", since, tr("CCheckerDlg", "Password:")):
            return
        type_text("demo")
        since = orca.mark()
        keys("Tab", "Tab")
        if not self.step("Tab to the first option", since, tr("CCheckerDlg", "Minimize to System Tray"),
                         orca.says("checkbox", "checked")):
            return

        # Enter starts; the check finds the two mails, and Orca says so.
        since = orca.mark()
        keys("Return")
        count = tr("MailText", "%n new mails", 2)
        if not self.step("new mail", since, count, timeout=40):
            return
        # Twice: the status line's news, and the popup as it rises.
        if not wait_until(lambda: sum(count in line for line in orca.spoken()[since:]) >= 2, 20):
            return self.fail(f"the popup's news was not heard: {orca.spoken()[since:]}")

        # The window's menu: it comes up on its first item; going up from
        # there reaches the options (both off at first), the one reached
        # said to be off.
        since = orca.mark()
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        if not self.step("the window's menu", since, plain(tr("CheckerMenus", "Mi&nimize"))):
            return
        options = [tr("CheckerMenus", "Tell me about each mail once"), tr("CheckerMenus", "Desktop notifications")]
        off = orca.says("checkbox", "not checked")
        since = orca.mark()
        for _ in range(8):
            before = orca.mark()
            keys("Up")
            said = orca.wait_for(before, "", timeout=5) or []
            reached = [option for option in options if any(option in line for line in said)]
            if reached:
                break
        if not reached:
            return self.fail(f"going up the window's menu never reached an option: {orca.spoken()[since:]}")
        if not self.step("an option that is off", since, reached[0], off, timeout=5):
            return
        keys("Escape")
        if not wait_until(keyboard_free, 10):
            return self.fail("Esc did not close the window's menu")

        # The list of new mails from the window's menu, a mail reached with
        # Tab and marked read from the page's menu.
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        since = orca.mark()
        keys(mnemonic(tr("CheckerMenus", "Sho&w new mails")))
        if not self.step("the list of new mails", since, tr("CMailDlg", "Mail — Larkspur Mail Checker")):
            return
        since = orca.mark()
        keys("Tab")
        if not wait_until(lambda: focused(app) is not None and focused(app).getRoleName() == "link", 10):
            return self.fail("Tab in the list does not reach a mail")
        mail = focused(app).name
        if not self.step("a mail in the list", since, mail):
            return
        since = orca.mark()
        keys("Menu")
        if not self.step("the page's menu", since, plain(tr("PageMenu", "Copy &link address"))):
            return
        since = orca.mark()
        keys(mnemonic(tr("CNewMailsDlg", "Mark as &read")))
        if not self.step("marked read", since, tr("WatchStatus", "1 mail marked as read"), timeout=40):
            return

        # A mail opened with Enter from the next link: its page is told as
        # it comes.
        opened = len([line for line in standin_requests() if line.startswith("GET /msg/")])
        activate(tr("CMailDlg", "Mail — Larkspur Mail Checker"))
        since = orca.mark()
        keys("Tab")
        if not wait_until(lambda: focused(app) is not None and focused(app).getRoleName() == "link", 10):
            return self.fail("Tab in the list does not reach the next link")
        link = focused(app).name
        if not self.step("the next link in the list", since, link):
            return
        since = orca.mark()
        keys("Return")
        if not wait_until(lambda: len([l for l in standin_requests() if l.startswith("GET /msg/")]) > opened, 20):
            return self.fail("Enter on the link did not open the mail")
        heading = find(app, lambda n: n.getRoleName() == "heading" and n.name, 20)
        if heading is None:
            return self.fail("the mail's page did not come up")
        if not self.step("the mail opened", since, heading.name):
            return
        keys("Escape")

        # The notifications paused from the window's menu.
        activate(MAIN_WINDOW)
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        since = orca.mark()
        keys(mnemonic(tr("CheckerMenus", "&Pause notifications")))
        if not self.step("the pause's choices", since, tr("CheckerMenus", "30 minutes")):
            return
        keys("Return")
        if not wait_until(keyboard_free, 10):
            return self.fail("the pause's choice did not close the menu")

        # Exit from the window's menu.
        if not open_window_menu(MAIN_WINDOW):
            return self.fail("Shift+F10 did not open the window's menu")
        keys(mnemonic(tr("CheckerMenus", "&Exit")))
        try:
            code = self.program.process.wait(20)
        except subprocess.TimeoutExpired:
            return self.fail("Exit did not end the program")
        if code != 0:
            self.fail(f"the program ended with {code}")

    def end(self):
        if self.program is not None:
            self.program.end()
        self.orca.end()


def main():
    code = sys.argv[1] if len(sys.argv) > 1 else "en"
    started = time.monotonic()
    day = Day(code)
    try:
        day.run()
    finally:
        day.end()
    if day.problems:
        if day.program is not None:
            day.program.print_log()
        print("--- what Orca said")
        for line in day.orca.spoken():
            print(f"    {line}")
    print(f"Orca's keyboard day ({code}, {time.monotonic() - started:.0f} s): {'FAIL' if day.problems else 'ok'}")
    return 1 if day.problems else 0


sys.exit(main())
