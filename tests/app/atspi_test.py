#!/usr/bin/python3
"""The running main window read by a real AT-SPI client, as Orca reads it.

A desktop of the test's own (Xvfb, openbox, a private session bus and the AT-SPI bus that
at-spi-bus-launcher starts on it) runs the program's window (app_atspi_host) for a fixed moment in each
language, with Qt's AT-SPI bridge on. The host writes what its widgets paint and the Tab order; this client
walks the accessible tree through pyatspi and checks that the seven titles and percents (on the strip and
the dial), every advice row, the points of luck and the favourable time are there; that a strip button
pressed through AT-SPI's action interface changes the chosen type (read back from the points list in the
tree); and that Tab, typed with xdotool, gives the focus to every control in the host's order.

Run as root, the whole desktop runs as the ordinary account "nobody" (dbus-daemon needs an account for its
uid, so a throw-away uid without one cannot hold the bus): the session bus only lets its own user in, and
the program runs as a person's program does.

    atspi_test.py HOST
"""
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Two moments in each language: the percents, the advice and the favourable time differ between them.
RUNS = [("en", "2024-03-10T14:30"), ("ru", "2024-03-10T14:30"), ("en", "2031-11-02T06:05"),
        ("ru", "2031-11-02T06:05")]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, flush=True)
    return condition


def ordinary_user():
    """The account "nobody": dbus-daemon refuses to run for a uid without an account, so a throw-away uid
    cannot hold the session bus."""
    account = pwd.getpwnam("nobody")
    return account.pw_uid, account.pw_gid


def wait_for(predicate, seconds, step=0.1):
    """Polls until `predicate` holds; the deadline is generous because a loaded machine is slow, not wrong."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class Desktop:
    """Xvfb, openbox, a session bus and the AT-SPI bus, in `home`; stopped in reverse order."""

    def __init__(self, home):
        self.procs = []
        self.env = dict(os.environ)
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        for name, sub in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache")):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
            self.env[name] = os.path.join(home, sub)
        self.env.update(HOME=home, XDG_RUNTIME_DIR=runtime, TMPDIR=home)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.procs.append(xvfb)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.procs.append(bus)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        if not self.env["DBUS_SESSION_BUS_ADDRESS"]:
            raise RuntimeError("the session bus did not start")
        self.procs.append(subprocess.Popen([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=self.env))
        # The launcher owns org.a11y.Bus on the session bus once the AT-SPI bus runs.
        ok = wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0, 120)
        if not ok:
            raise RuntimeError("the AT-SPI bus did not start")
        # pyatspi reads the session bus from the environment when it is imported.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                                       "HOME")})

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


def walk(node, depth=0, parent=None, out=None):
    """Every accessible object below `node`: (object, name, role, parent)."""
    if out is None:
        out = []
    if node is None or depth > 40:
        return out
    try:
        out.append((node, node.name or "", node.getRole(), parent))
        count = node.childCount
    except Exception:  # an object gone while walking
        return out
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        walk(child, depth + 1, node, out)
    return out


def application(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def focused_name(pyatspi, app):
    """The name of the control with the focus: a list's, when one of its rows has it."""
    found = None
    for node, name, role, parent in walk(app):
        try:
            states = node.getState()
        except Exception:
            continue
        if states.contains(pyatspi.STATE_FOCUSED) and role not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW,
                                                                   pyatspi.ROLE_APPLICATION):
            found = parent.name if role == pyatspi.ROLE_LIST_ITEM and parent is not None else name
    return found


def rows_read(pyatspi, nodes, rows):
    """The painted `rows` that the lists of the tree do not read: a row by its text, a title row within
    the reading of its row."""
    items = [name for node, name, role, parent in nodes if role == pyatspi.ROLE_LIST_ITEM]
    missing = []
    for row in rows:
        found = any(row["text"] in item for item in items) if row["title"] else row["text"] in items
        if not found:
            missing.append(row["text"])
    return missing


def list_items(pyatspi, app):
    return [n for n in walk(app) if n[2] == pyatspi.ROLE_LIST_ITEM]


def read_run(pyatspi, desktop, host, folder, language, moment):
    tag = f"{language} {moment}: "
    dump_path = os.path.join(folder, f"dump-{language}-{moment}.json")
    env = dict(desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
               QT_FONT_DPI="96", QT_SCALE_FACTOR="1", ZENTROVA_BIN_DIR=folder)
    program_folder = tempfile.mkdtemp(dir=folder)
    proc = subprocess.Popen([host, language, moment, program_folder, dump_path], env=env)
    try:
        if not check(wait_for(lambda: os.path.exists(dump_path) or proc.poll() is not None, 180) and
                     os.path.exists(dump_path), tag + f"the window did not start (the host's status: {proc.poll()})"):
            return
        with open(dump_path, encoding="utf-8") as f:
            dump = json.load(f)
        app = wait_for(lambda: application(pyatspi, proc.pid), 120)
        if not check(app is not None, tag + "the program is not on the AT-SPI bus"):
            return
        nodes = wait_for(lambda: [n for n in walk(app) if n[2] == pyatspi.ROLE_PUSH_BUTTON], 120) and walk(app)
        names = [name for node, name, role, parent in nodes]

        # The strip: seven buttons with title and percent; the dial: the seven types with their percents.
        buttons = {}
        for k, t in enumerate(dump["types"]):
            strip = [n for n in nodes if n[2] == pyatspi.ROLE_PUSH_BUTTON and n[1].startswith(t["title"])
                     and f"{t['percent']}%" in n[1]]
            check(len(strip) == 1, tag + f"no strip button reads {t['title']} {t['percent']}%")
            if strip:
                buttons[k] = strip[0][0]
            on_dial = [n for n in nodes if n[2] == pyatspi.ROLE_PROGRESS_BAR and n[1] == t["title"]]
            check(len(on_dial) == 1, tag + f"the dial has no {t['title']}")
            if on_dial:
                check(round(on_dial[0][0].queryValue().currentValue) == t["percent"],
                      tag + f"the dial reads another percent for {t['title']}")
        # Every advice row, every point of luck, the favourable time.
        for what, rows in (("advice", dump["advice_rows"]), ("point", dump["point_rows"][dump["chosen"]])):
            check(len(rows) > 0, tag + f"the window paints no {what} row")
            for row in rows_read(pyatspi, nodes, rows):
                check(False, tag + f"the {what} row {row!r} is not in the tree")
        if dump["favourable"]:
            texts = names + [node.description or "" for node, name, role, parent in nodes]
            check(any(dump["favourable"] in text for text in texts),
                  tag + f"the favourable time {dump['favourable']!r} is not in the tree")

        # A strip button pressed through AT-SPI chooses its type: the points list reads that type's rows.
        target = next((k for k in range(7) if dump["point_rows"][k] != dump["point_rows"][dump["chosen"]]), None)
        if check(target is not None and target in buttons, tag + "no strip button to press"):
            action = buttons[target].queryAction()
            press = next((i for i in range(action.nActions) if action.getName(i).lower() == "press"), None)
            if check(press is not None, tag + "the strip button has no press action"):
                action.doAction(press)
                expected = dump["point_rows"][target]

                check(bool(rows_read(pyatspi, nodes, expected)), tag + "the rows to come are read before the press")
                check(wait_for(lambda: not rows_read(pyatspi, list_items(pyatspi, app), expected), 120),
                      tag + f"pressing {dump['types'][target]['title']} did not choose it")

        # Tab visits every control in the window's order.
        order = dump["tab_order"]
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)], env=env,
                                capture_output=True, text=True).stdout.split()
        if check(bool(window), tag + "xdotool finds no window"):
            subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], env=env, capture_output=True)
            seen = []
            previous = focused_name(pyatspi, app)
            for _ in range(len(order) + 1):
                subprocess.run(["xdotool", "key", "--clearmodifiers", "Tab"], env=env, check=True)
                now = wait_for(lambda: (lambda n: n if n is not None and n != previous else None)(
                    focused_name(pyatspi, app)), 60)
                seen.append(now)
                previous = now
            if check(seen and seen[0] in order, tag + f"Tab went to {seen[:1]}, no control of the window"):
                start = order.index(seen[0])
                expected = [order[(start + i) % len(order)] for i in range(len(seen))]
                check(seen == expected, tag + f"Tab order {seen} is not {expected}")
        print(tag + f"{len(dump['advice_rows'])} advice rows, {len(dump['point_rows'][dump['chosen']])} point rows, "
              f"{len(order)} controls in Tab order read", flush=True)
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def run(host, work):
    desktop = Desktop(work)
    try:
        import pyatspi  # after the buses exist: it connects when imported
        for language, moment in RUNS:
            read_run(pyatspi, desktop, host, work, language, moment)
    finally:
        desktop.stop()
    return 1 if failures else 0


def main():
    if len(sys.argv) < 2:
        print("usage: atspi_test.py HOST", file=sys.stderr)
        return 64
    host = os.path.abspath(sys.argv[1])
    if len(sys.argv) == 4 and sys.argv[2] == "--in":
        return run(host, sys.argv[3])
    bin_dir = os.environ.get("ZENTROVA_BIN_DIR", os.path.dirname(host))
    work = tempfile.mkdtemp(prefix="zentrova-atspi.")
    try:
        shutil.copy(host, os.path.join(work, "app_atspi_host"))
        shutil.copy(os.path.join(bin_dir, "Zentrova.dat"), os.path.join(work, "Zentrova.dat"))
        # The ordinary user runs a copy of this script: the checkout may lie where only root can read
        # (/root on a fresh machine).
        shutil.copy(os.path.abspath(__file__), os.path.join(work, "atspi_test.py"))
        os.chmod(work, 0o755)
        command = [sys.executable, os.path.join(work, "atspi_test.py"), os.path.join(work, "app_atspi_host"), "--in", work]
        if os.geteuid() != 0:
            return subprocess.run(command).returncode
        uid, gid = ordinary_user()
        for root, dirs, files in os.walk(work):
            for name in [root] + [os.path.join(root, f) for f in dirs + files]:
                os.chown(name, uid, gid)
        return subprocess.run(command, user=uid, group=gid, extra_groups=[], cwd=work,
                              env={k: v for k, v in os.environ.items() if k not in ("HOME",)}).returncode
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
