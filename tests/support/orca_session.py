"""A screen reader of the test's own: the AT-SPI bus and Orca on the desktop session the test runs in
(tests/support/desktop_session.sh gives the display, the window manager, the session bus and the private
HOME and runtime folder), Orca's speech going to its debug log only.

Orca talks to speech-dispatcher; here the server it would start is a command that fails (SPEECHD_CMD), so
Orca has no voice at all, and every utterance it would have spoken is still written to its debug log as
a line `SPEECH OUTPUT: '...'`. Tests read those lines: what Orca said is what a blind person would hear.

Everything started here ends when the session is closed (also when a test fails or the run is ended by a
signal), last started first. Nothing leaves the session's folders, so two runs at once never meet.
"""
import atexit
import os
import re
import signal
import subprocess
import sys
import pty
import tempfile
import termios
import threading
import time

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Orca, started as /usr/bin/orca starts it, but only ever meeting this session (see the launcher).
ORCA_LAUNCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_launch.py")
# A spoken line: the words in quotes (over several lines when they hold line breaks), then the voice (a
# dict, or None), e.g.
#   15:31:53.733296 - SPEECH OUTPUT: 'Screen reader on.'{'established': False}
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?(?:\{[^{}\n]*\}|None)$", re.MULTILINE | re.DOTALL)
# What Orca's log says as it begins to listen to the AT-SPI bus (after its first words, "Screen reader on.").
READY_LINE = "ORCA: Starting registry"


def wait_for(predicate, seconds, step=0.05):
    """The first true value of `predicate` within `seconds`, else its last value."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


class SessionError(RuntimeError):
    pass


class ScreenReaderSession:
    """The AT-SPI bus on the session bus of the environment, and Orca once `start_orca` is called.

    `language` is "en" or "ru": Orca's own words (role names, "Screen reader on.") follow LANGUAGE and
    LC_MESSAGES as a person's do.
    """

    def __init__(self, language):
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_RUNTIME_DIR"):
            if not os.environ.get(name):
                raise SessionError(f"{name} is not set: run inside tests/support/desktop_session.sh")
        self.folder = tempfile.mkdtemp(prefix="screen-reader.", dir=os.environ["XDG_RUNTIME_DIR"])
        # The program's environment, and that of the AT-SPI bus and Orca: these find their schemas and data
        # among the system's shared data, which the session hides from the program.
        self.program_env = dict(os.environ)
        self.program_env.pop("AT_SPI_BUS_ADDRESS", None)
        self.env = dict(self.program_env)
        self.env["XDG_DATA_DIRS"] = ":".join(
            [d for d in os.environ.get("XDG_DATA_DIRS", "").split(":") if d] + ["/usr/local/share", "/usr/share"])
        locale = "ru_RU.UTF-8" if language == "ru" else "en_US.UTF-8"
        self.env.update(LANGUAGE=language, LC_MESSAGES=locale if _has_locale(locale) else "C.UTF-8",
                        GSETTINGS_BACKEND="memory", SPEECHD_CMD="/bin/false",
                        SPEECHD_ADDRESS=f"unix_socket:{self.folder}/no-speech-dispatcher")
        self.procs = []
        self.orca = None
        self.log_path = os.path.join(self.folder, "orca.log")
        self._read = 0  # how many spoken lines the test has already seen
        atexit.register(self.close)
        for sig in (signal.SIGTERM, signal.SIGINT):
            signal.signal(sig, self._ended)
        self.procs.append(subprocess.Popen([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # The launcher owns org.a11y.Bus on the session bus once the AT-SPI bus (and its registry) runs.
        if not wait_for(lambda: self._bus_answers(), 30):
            self.close()
            raise SessionError("the AT-SPI bus did not start")

    def _ended(self, signum, frame):
        self.close()
        os._exit(128 + signum)

    def _bus_answers(self):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0

    def accessibility_enabled(self):
        """What the AT-SPI bus tells programs (org.a11y.Status IsEnabled): Orca switches it on as it starts."""
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                              "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                              "string:IsEnabled"], env=self.env, capture_output=True, text=True).stdout
        return "boolean true" in out

    def start_orca(self):
        """Starts Orca and waits until it has read the desktop and spoken its first words."""
        prefs = os.path.join(self.folder, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca writes its debug log through a buffer it never flushes, unless the file is a terminal: the
        # log goes to a pseudo-terminal, and a thread here copies each line to the log file as it comes.
        master, slave = pty.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[1] &= ~termios.ONLCR  # lines end in "\n" only
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        self.orca = subprocess.Popen(["/usr/bin/python3", ORCA_LAUNCH, "/dev/stdout", prefs], env=self.env,
                                     stdin=subprocess.DEVNULL, stdout=slave, stderr=slave)
        os.close(slave)
        self.procs.append(self.orca)
        self._copier = threading.Thread(target=self._copy_log, args=(master,), daemon=True)
        self._copier.start()
        if not wait_for(lambda: READY_LINE in self.log_text() or self.orca.poll() is not None, 30) \
                or self.orca.poll() is not None:
            raise SessionError("Orca did not start: " + self.log_tail())
        if not wait_for(self.accessibility_enabled, 20):
            raise SessionError("Orca runs but the AT-SPI bus does not say accessibility is on")

    def _copy_log(self, master):
        with open(self.log_path, "ab") as log:
            while True:
                try:
                    data = os.read(master, 65536)
                except OSError:  # the terminal's other side is closed: Orca has ended
                    data = b""
                if not data:
                    break
                log.write(data)
                log.flush()
        os.close(master)

    def log_text(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """Everything Orca has said so far, one utterance a line, in order."""
        return [" ".join(m.group(1).split("\n")) for m in SPEECH_LINE.finditer(self.log_text())]

    def mark(self):
        """Forgets what was said until now: `new_speech` and `wait_said` look only at what comes after."""
        self._read = len(self.spoken())

    def new_speech(self):
        return self.spoken()[self._read:]

    def wait_said(self, wanted, seconds=40):
        """Waits until an utterance since the last mark contains `wanted` (a string, or a function of the
        joined new speech). Returns the new speech, joined by " | ", or None when it never came."""
        test = wanted if callable(wanted) else (lambda text: wanted in text)
        said = wait_for(lambda: (lambda text: text if test(text) else None)(" | ".join(self.new_speech())),
                        seconds)
        return said

    def log_tail(self, lines=15):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except FileNotFoundError:
            return "(no log)"

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        self.procs = []


def _has_locale(name):
    out = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    return name.lower().replace("utf-8", "utf8") in out


def keys(env, *names):
    """Types keys on the session's display as a person does (xdotool), one after the other."""
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=env, check=True)
