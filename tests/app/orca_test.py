#!/usr/bin/python3
"""What Orca, a real screen reader, says of the main window, typed at with real keys.

Runs inside tests/support/desktop_session.sh (Xvfb, openbox, a private session bus, HOME and runtime
folder); tests/support/orca_session.py adds the AT-SPI bus and Orca, whose speech goes to its debug log.
The window (app_orca_host) shows a fixed moment, 4 January 2027 at 10:47, in one language; keys are typed
with xdotool, and each check waits until Orca has said the words looked for (or a generous deadline).

    orca_test.py HOST CASE en|ru

CASE is one of: opening, tab, stepping, handle, strip, lists, dialogs, late.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orca_session  # noqa: E402

MOMENT = "2027-01-04T10:47"

# What the window says, in each language.
WORDS = {
    "en": {
        "title": "Solvanta",
        "advice_list": "Advice for each type",
        "list_with": "List with",
        "next_day": "Next day", "previous_day": "Previous day",
        "next_month": "Next month", "next_year": "Next year",
        "hour_later": "An hour later", "minute_earlier": "A minute earlier",
        "handle": "Time of day on the dial",
        "menu": "Menu", "user_item": "User", "user_window": "User", "name_field": "Name",
        "name_prompt": "Please enter your name.",
        "points_list": "Points of luck of the chosen type",
        "stepped": [("next_day", "5 January 2027"), ("previous_day", "4 January 2027"),
                    ("next_month", "4 February 2027"), ("next_year", "4 February 2028"),
                    ("hour_later", "Hour 11"), ("minute_earlier", "Minute 46"), ("minute_earlier", "Up", "Minute 47"),
                    ("minute_earlier", "Down", "Minute 46"), ("hour_later", "Down", "Hour 10")],
        "strip": "Motorical Type (SPORT): ",
        "moods": ("a good time", "an ordinary time", "a poor time"),
        "order": ["Advice to Word", "Menu", "Next day", "Previous day", "Next month", "Previous month", "Next year",
                  "Previous year", "An hour later", "An hour earlier", "A minute later", "A minute earlier", "Help",
                  "Motorical Type", "Sensual Type", "Imaging Type", "Logical Type", "Aiming Type", "Managing Type",
                  "Worldoutlooking Type", "Points of luck", "Now for Everybody!", "Your Birthday!",
                  "Time of day on the dial", "Stop", "Now for You!", "Points to Word",
                  "Points of luck of the chosen type", "Advice for each type"],
    },
    "ru": {
        "title": "Сольванта",
        "advice_list": "Советы для каждого типа",
        "list_with": "Список с",
        "next_day": "Следующий день", "previous_day": "Предыдущий день",
        "next_month": "Следующий месяц", "next_year": "Следующий год",
        "hour_later": "На час позже", "minute_earlier": "На минуту раньше",
        "handle": "Время суток на циферблате",
        "menu": "Меню", "user_item": "Пользователь", "user_window": "Пользователь", "name_field": "Имя",
        "name_prompt": "Пожалуйста, введите Ваше имя.",
        "points_list": "Точки удачи выбранного типа",
        "stepped": [("next_day", "5 января 2027"), ("previous_day", "4 января 2027"),
                    ("next_month", "4 февраля 2027"), ("next_year", "4 февраля 2028"),
                    ("hour_later", "Час 11"), ("minute_earlier", "Минута 46"), ("minute_earlier", "Up", "Минута 47"),
                    ("minute_earlier", "Down", "Минута 46"), ("hour_later", "Down", "Час 10")],
        "strip": "Моторный Тип (СПОРТ): ",
        "moods": ("хорошее время", "обычное время", "неудачное время"),
        "order": ["Советы в\xa0Word", "Меню", "Следующий день", "Предыдущий день", "Следующий месяц",
                  "Предыдущий месяц", "Следующий год", "Предыдущий год", "На час позже", "На час раньше",
                  "На минуту позже", "На минуту раньше", "Помощь", "Моторный Тип", "Чувственный Тип", "Образный Тип",
                  "Логический Тип", "Целевой Тип", "Управленческий Тип", "Мировоззренческий Тип", "Точки удачи",
                  "Сейчас для всех!", "Ваш день рождения!", "Время суток на циферблате", "Стоп", "Сейчас для Вас!",
                  "Точки в\xa0Word", "Точки удачи выбранного типа", "Советы для каждого типа"],
    },
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message, flush=True)
    return condition


def words(utterances):
    """What Orca said, without its echo of the keys typed ("tab", "space", "page up ")."""
    return [u for u in utterances if not u.endswith(" ")]


class Run:
    def __init__(self, host, language, orca_first=True):
        self.language = language
        self.words = WORDS[language]
        self.session = orca_session.ScreenReaderSession(language)
        if orca_first:
            self.session.start_orca()
        folder = tempfile.mkdtemp(dir=os.environ["XDG_RUNTIME_DIR"])
        self.env = dict(self.session.program_env, QT_FONT_DPI="96", QT_SCALE_FACTOR="1")
        self.program = subprocess.Popen([host, language, MOMENT, folder], env=self.env, stdout=subprocess.PIPE,
                                        text=True)
        self.session.procs.insert(0, self.program)
        if self.program.stdout.readline().strip() != "shown":
            raise orca_session.SessionError("the window did not show")
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.program.pid)],
                                env=self.env, capture_output=True, text=True, timeout=60).stdout.split()
        if not window:
            raise orca_session.SessionError("xdotool finds no window of the program")
        self.window = window[0]

    def activate(self):
        subprocess.run(["xdotool", "windowactivate", "--sync", self.window], env=self.env, capture_output=True)

    def key(self, name):
        """Types `name` and returns what Orca said to it, once it has fallen quiet."""
        self.session.mark()
        orca_session.keys(self.env, name)
        return self.quiet()

    def quiet(self, seconds=30):
        """What Orca said since the last mark, once it said something and then nothing for a moment."""
        last = [None, 0]

        def settled():
            said = words(self.session.new_speech())
            if not said:
                return None
            if len(said) != last[0]:
                last[0], last[1] = len(said), 0
                return None
            last[1] += 1
            # 0.6 s without a new utterance: Orca speaks an answer in one burst, also on a loaded machine.
            return said if last[1] >= 12 else None

        return orca_session.wait_for(settled, seconds) or words(self.session.new_speech())

    def opened(self):
        """Waits until Orca has read the opening window to its end: the focused advice list and its size."""
        w = self.words
        self.session.wait_said(lambda text: w["advice_list"] in text and w["list_with"] in text, 60)

    def tab_to(self, name, most=40):
        """Tabs until Orca names the control `name`; what it said then, or None."""
        for _ in range(most):
            said = self.key("Tab")
            if any(u.startswith(name) for u in said):
                return said
        return None

    def close(self):
        self.session.close()


def case_opening(run):
    w = run.words
    said = run.session.wait_said(lambda text: w["title"] in text and w["list_with"] in text, 60)
    check(said is not None, f"the opening window is not read: {run.session.new_speech()}")
    check(run.session.wait_said(w["advice_list"], 30) is not None, "the advice list that has the focus is not named")
    # The window is a frame (Orca's log names each event's object by role and name).
    check(f"window:activate for [frame | {w['title']}]" in run.session.log_text(),
          "the window is not a frame: " + next((line for line in run.session.log_text().splitlines()
                                                if "window:activate for" in line), "no window:activate"))


def case_tab(run):
    w = run.words
    run.opened()
    heard = []
    for _ in range(len(WORDS["en"]["order"])):
        heard.append(" | ".join(run.key("Tab")))
    print("Tab:", heard, flush=True)
    for name, said in zip(w["order"], heard):
        check(said.startswith(name), f"Tab went to {said!r}, not {name!r}")
    handle = next((h for h in heard if h.startswith(w["handle"])), "")
    check("10:47" in handle, f"the handle is not read as the time of day: {handle!r}")


def case_stepping(run):
    w = run.words
    run.opened()
    focused = None
    for step in w["stepped"]:
        button, key, value = step if len(step) == 3 else (step[0], "space", step[1])
        if button != focused:
            if not check(run.tab_to(w[button]) is not None, f"Tab never reaches {w[button]!r}"):
                return
            focused = button
        said = run.key(key)
        print(f"{w[button]} + {key}: {said}", flush=True)
        check(any(value in u for u in said), f"{w[button]} + {key}: the new value {value!r} is not said, only {said}")
        check(not any(u.rstrip(".").split()[-1] in ("percent", "процент", "процента", "процентов") and
                      len(u.split()) == 2 for u in said), f"{w[button]}: percents without their types: {said}")


def case_handle(run):
    w = run.words
    run.opened()
    said = run.tab_to(w["handle"])
    if not check(said is not None, "Tab never reaches the handle"):
        return
    print("handle:", said, flush=True)
    check(any("10:47" in u for u in said), f"the handle is not read as 10:47: {said}")
    for key, time in (("Right", "10:48"), ("Right", "10:49"), ("Prior", "11:49"), ("Next", "10:49"),
                      ("Left", "10:48"), ("End", "23:59"), ("Home", "00:00"), ("Left", "23:59")):
        said = run.key(key)
        print(f"handle + {key}: {said}", flush=True)
        check(any(time in u for u in said), f"handle + {key}: {time} is not said, only {said}")
        check(not any(u.strip(".").isdigit() for u in said), f"handle + {key}: a bare number is said: {said}")


def case_strip(run):
    w = run.words
    run.opened()
    said = run.tab_to(w["strip"])
    check(said is not None and any(m in said[0] for m in w["moods"]) and "27%" in said[0],
          f"the strip button is not read with its percent and mood: {said}")


def case_lists(run):
    """Both lists walked by the arrows: each row read in turn, the same row again on the way back."""
    w = run.words
    run.opened()
    for name in (w["advice_list"], w["points_list"]):
        if name != w["advice_list"] and not check(run.tab_to(name) is not None, f"Tab never reaches {name!r}"):
            return
        first = run.key("Down")
        second = run.key("Down")
        back = run.key("Up")
        print(f"{name}: {first} / {second} / {back}", flush=True)
        check(bool(first) and bool(second) and first != second, f"{name}: the arrows read no new row: {first}, {second}")
        check(back == first, f"{name}: back up reads {back}, not {first}")


def case_dialogs(run):
    """The user dialog from the menu, and the message box it gives for an empty name."""
    w = run.words
    run.opened()
    if not check(run.tab_to(w["menu"]) is not None, "Tab never reaches the menu button"):
        return
    said = run.key("space")
    for _ in range(12):
        if any(u.startswith(w["user_item"]) for u in said):
            break
        said = run.key("Down")
    check(any(u.startswith(w["user_item"]) for u in said), f"the menu has no {w['user_item']!r}: {said}")
    said = run.key("Return")
    print("user dialog:", said, flush=True)
    check(any(w["user_window"] in u for u in said) and any(w["name_field"] in u for u in said),
          f"the user dialog is not read with its title and name field: {said}")
    # The name emptied (what Orca says to that is not looked at), then OK.
    orca_session.keys(run.env, "ctrl+a", "BackSpace")
    said = run.key("Return")
    print("message box:", said, flush=True)
    check(any(w["name_prompt"] in u for u in said), f"the message box is not read: {said}")


def case_late(run):
    """The program starts first, the screen reader after it: the window must still speak."""
    w = run.words
    run.session.start_orca()
    run.activate()
    said = run.tab_to(w["next_day"], most=6)
    check(said is not None, f"the window is silent to a screen reader started after it: {run.session.spoken()}")


CASES = {"opening": case_opening, "tab": case_tab, "stepping": case_stepping, "handle": case_handle,
         "strip": case_strip, "lists": case_lists, "dialogs": case_dialogs, "late": case_late}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES or sys.argv[3] not in WORDS:
        print("usage: orca_test.py HOST " + "|".join(CASES) + " en|ru", file=sys.stderr)
        return 64
    host, case, language = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    run = Run(host, language, orca_first=case != "late")
    try:
        CASES[case](run)
    finally:
        if failures:
            print("What Orca said:\n  " + "\n  ".join(run.session.spoken()), flush=True)
        if os.environ.get("ORCA_KEEP_LOG"): shutil.copy(run.session.log_path, os.environ["ORCA_KEEP_LOG"])
        run.close()
    print(f"{case} {language}: {'failed' if failures else 'passed'}", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
