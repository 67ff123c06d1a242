#!/usr/bin/python3
"""Prints the names in a settings program's list of savers, one a line, as
the accessibility interface (AT-SPI) reads them from the running program:
xscreensaver-settings, or the program whose name holds the first argument
(mate-screensaver-preferences). Ends with 1 when no list shows within 60
seconds."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def cells(node, depth=0):
    """The names of the table cells under a node."""
    if node is None or depth > 40:
        return []
    names = [node.get_name()] if node.get_role_name() == "table cell" and node.get_name() else []
    for i in range(node.get_child_count()):
        names += cells(node.get_child_at_index(i), depth + 1)
    return names


program = sys.argv[1] if len(sys.argv) > 1 else "xscreensaver"
deadline = time.time() + 60
while time.time() < deadline:
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and program in (application.get_name() or ""):
            names = cells(application)
            if names:
                print("\n".join(names))
                sys.exit(0)
    time.sleep(0.5)
sys.exit(1)
