"""What the desktop rig's scripts share: the program started as its own
process, its translations, and reading it over AT-SPI as Orca does."""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import time
import xml.etree.ElementTree as ET

import pyatspi
from gi.repository import GLib

APP = "Larkspur Mail Checker"
MAIN_WINDOW = "Larkspur Mail Checker"
# Roles of the controls a user acts on: each needs a name.
ACTED_ON = {"push button", "check box", "text", "password text", "radio button", "combo box",
            "spin button", "menu item", "check menu item", "link"}
APP_FOLDER = os.environ["RIG_APP"]
PROGRAM = os.path.join(APP_FOLDER, "larkspur-mail-checker")


class Language:
    """The shipped translation of one language (none for English)."""

    def __init__(self, code):
        self.code = code
        self.texts = {}
        if code == "en":
            return
        root = ET.parse(f"{os.environ['RIG_TRANSLATIONS']}/larkspur-mail-checker_{code}.ts").getroot()
        for context in root.iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                translation = message.find("translation")
                forms = [form.text for form in translation.iter("numerusform")]
                self.texts[(name, message.findtext("source"))] = forms or translation.text

    def tr(self, context, source, count=None):
        text = self.texts.get((context, source), source)
        if isinstance(text, list):
            # Every shipped language gives 2 (Polish's "few", 2 to 4) the
            # second form.
            text = text[0 if count == 1 else 1]
        return text.replace("%n", str(count)) if count is not None else text

    def leftovers(self, names):
        """The English texts among `names` that this language translates."""
        # A menu item is read without its "&".
        translated = {source.replace("&", "") for (_, source), text in self.texts.items()
                      if isinstance(text, str) and text.replace("&", "") != source.replace("&", "")}
        return sorted(set(names) & translated)


class Program:
    """The built program as its own process, from fresh settings: none, or
    the one line of config.dat given."""

    def __init__(self, language="en", settings=None):
        scratch = os.environ["RIG_SCRATCH"]
        for folder in ("config", "data"):
            shutil.rmtree(os.path.join(scratch, folder), ignore_errors=True)
            os.makedirs(os.path.join(scratch, folder))
        config = os.path.join(APP_FOLDER, "config.dat")
        if os.path.exists(config):
            os.remove(config)
        if settings is not None:
            with open(config, "w") as file:
                file.write(settings)
        env = dict(os.environ, LANGUAGE=language, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_DATA_HOME=os.path.join(scratch, "data"))
        self.log = open(os.path.join(scratch, f"app-{language}.log"), "w")
        self.process = subprocess.Popen([PROGRAM], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.app = find(pyatspi.Registry.getDesktop(0),
                        lambda n: n.getRoleName() == "application" and n.name == APP and n.get_process_id() == self.process.pid,
                        30)

    def command(self, *arguments):
        """The command line's answer (it speaks to the running copy)."""
        return subprocess.run([PROGRAM, *arguments], capture_output=True, text=True, timeout=20)

    def end(self):
        if self.process.poll() is None:
            self.command("--quit")
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.log.close()

    def print_log(self):
        print("--- the program's log")
        print(open(self.log.name).read())


def find(parent, predicate, timeout=0.0):
    """The first node under `parent` (itself included) for which `predicate`
    holds, looked for until `timeout` seconds have passed."""
    deadline = time.time() + timeout
    while True:
        stack = [parent]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                if predicate(node):
                    return node
                stack.extend(node[i] for i in range(node.childCount))
            except Exception:
                continue
        if time.time() >= deadline:
            return None
        time.sleep(0.2)


def walk(node):
    """(role, name, description, node) of `node` and all under it; a part
    that goes while it is read (a page loading) is left out."""
    try:
        found = [(node.getRoleName(), node.name or "", node.description or "", node)]
        children = [node[i] for i in range(node.childCount)]
    except Exception:
        return []
    for child in children:
        if child is not None:
            found += walk(child)
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, role, name, timeout):
    return find(app, lambda n: n.getRoleName() == role and n.name == name and showing(n), timeout)


def focused(app):
    """What has the keyboard focus in `app`: the deepest focused node of its
    active window."""
    for i in range(app.childCount):
        top = app[i]
        if top is not None and top.getState().contains(pyatspi.STATE_ACTIVE):
            nodes = [node for _, _, _, node in walk(top) if node.getState().contains(pyatspi.STATE_FOCUSED)]
            return nodes[-1] if nodes else None
    return None


def show(title, found):
    print(f"--- {title}")
    for role, name, description, _ in found:
        print(f"    {role} {name!r} {description!r}")


def unnamed(found):
    return [role for role, name, _, _ in found if role in ACTED_ON and not name.strip()]


def keys(*names):
    """Keys pressed on the keyboard, into whatever has the focus."""
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def activate(title):
    """The window `title` given the keyboard, as a window manager does. One
    that is active already is left as it is: the window manager would take
    the focus away and give it back, and a key sent meanwhile is lost."""
    active = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
    if active.stdout.rstrip("\n") == title:
        return
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$", "windowactivate", "--sync"],
                   check=False, capture_output=True, timeout=20)


def on_screen(title):
    """Whether a window of that title is mapped on the X screen (not
    withdrawn, hidden in the tray or minimized)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True, text=True)
    return bool(found.stdout.strip())


def pump_events(seconds):
    """AT-SPI events delivered to the listeners for `seconds`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)


def wait_until(condition, timeout):
    deadline = time.time() + timeout
    while not condition():
        if time.time() >= deadline:
            return False
        pump_events(0.2)
    return True


# An option of a menu is a check box.
MENU_ITEMS = ("menu item", "check menu item", "check box")
_focus_heard = []
_menus_shown = []  # True when a menu came up, False when it went
_menu_up = []  # the menu that came up last


def _hear_focus(event):
    try:
        if event.detail1:
            _focus_heard.append((event.source.getRoleName(), event.source.name))
    except Exception:
        pass  # gone before it was read


def _hear_menu(event):
    try:
        if event.source.getRoleName() == "popup menu":
            _menus_shown.append(bool(event.detail1))
            if event.detail1:
                _menu_up[:] = [event.source]
    except Exception:
        pass


pyatspi.Registry.registerEventListener(_hear_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(_hear_menu, "object:state-changed:showing")


def menu_items_heard():
    """The menu items a reader was told of, in order, since the last
    open_window_menu()."""
    return [heard for heard in _focus_heard if heard[0] in MENU_ITEMS]


_xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XDefaultRootWindow.restype = ctypes.c_ulong
_xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
_xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_display = _xlib.XOpenDisplay(None)


def keyboard_free():
    """Whether no client holds the keyboard (an open menu does, and lets go
    some time after it is told to close): a grab tried and let go at once."""
    root = _xlib.XDefaultRootWindow(_display)
    grabbed = _xlib.XGrabKeyboard(_display, root, 0, 1, 1, 0)  # GrabModeAsync, CurrentTime
    if grabbed == 0:  # GrabSuccess
        _xlib.XUngrabKeyboard(_display, 0)
    _xlib.XSync(_display, 0)
    return grabbed == 0


def open_window_menu(title):
    """Shift+F10 in the window `title`; true once the menu is up (keys sent
    sooner would reach the control under it)."""
    _focus_heard.clear()
    _menus_shown.clear()
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$", "windowactivate", "--sync",
                    "key", "shift+F10"], check=False, capture_output=True, timeout=20)
    return wait_until(lambda: True in _menus_shown, 10)


def open_menu_by_key(*names):
    """Keys that open a menu where the keyboard is (the Menu key, say);
    true once the menu is up."""
    _focus_heard.clear()
    _menus_shown.clear()
    keys(*names)
    return wait_until(lambda: True in _menus_shown, 10)


def choose_from_menu(letter):
    """A menu item chosen by its letter; true once the menu is gone and the
    keyboard free again."""
    _menus_shown.clear()
    keys(letter)
    return wait_until(lambda: False in _menus_shown and keyboard_free(), 10)


def menu_up_items():
    """The items of the menu that came up last, as (role, name, node)."""
    if not _menu_up:
        return []
    menu = _menu_up[0]
    return [(menu[i].getRoleName(), menu[i].name, menu[i]) for i in range(menu.childCount)
            if menu[i] is not None and menu[i].getRoleName() in MENU_ITEMS]


def close_menu():
    """Esc in an open menu; true once it is gone and the program has let the
    keyboard go (keys sent sooner would reach the menu)."""
    _menus_shown.clear()
    keys("Escape")
    # The accessibility bus tells of the menu's end before the program has
    # let the keyboard go on the X server: a key sent in between goes to
    # the menu's window, gone already, and is lost.
    return wait_until(lambda: False in _menus_shown and keyboard_free(), 10)


def press_and_hear(app, key, timeout=3):
    """A key pressed, then what a reader says of the control that has the
    keyboard once the focus has moved (or `timeout` has passed)."""
    before = focused(app)
    keys(key)
    wait_until(lambda: focused(app) != before, timeout)
    node = focused(app)
    return (node.getRoleName(), node.name) if node is not None else (None, None)


def standin_requests():
    """The request lines the stand-in logged."""
    return [line for line in open(os.environ["RIG_STANDIN_LOG"]) if line.startswith(("GET ", "POST "))]
