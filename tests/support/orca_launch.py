#!/usr/bin/python3
"""Starts Orca as /usr/bin/orca --debug-file LOG -u PREFS does, for a test's desktop of its own.

Orca's own launcher refuses to start while any other Orca of the same user runs anywhere on the machine
(it looks for processes named "orca"), and with --replace kills them: two test runs at once, each with
its own display and buses, would end each other's screen reader. This starts the same Orca module in
the same way, without that machine-wide look and under another process name, so that it only ever
meets the buses of its own session.

    orca_launch.py LOG PREFS
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402  Orca needs a display; it fails early without one

from orca import debug  # noqa: E402


def main():
    if len(sys.argv) != 3:
        print("usage: orca_launch.py LOG PREFS", file=sys.stderr)
        return 64
    log, prefs = sys.argv[1:]
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w")
    if Gdk.Display.get_default() is None:
        print("orca_launch.py: no display", file=sys.stderr)
        return 70
    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print("orca_launch.py: Orca has no settings manager", file=sys.stderr)
        return 70
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
