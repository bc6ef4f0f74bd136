#!/usr/bin/python3
"""Walks an application's accessibility tree over AT-SPI, as a screen reader
does, and prints what a screen reader would stumble on, as JSON:

  {"unnamed": [...], "rows": {"lessons": [...], "courses": [...], "account": [...]},
   "nodes": N}

unnamed: showing controls with no name a screen reader could say (or the
toolkit's type name), and pictures that are read out without a name.
rows: the names of the showing lesson, course and account-menu rows, with
what each can be made to do through AT-SPI's Action interface.

usage: accessibility_walk.py APPLICATION-NAME"""

import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

CONTROLS = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON, Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM,
    Atspi.Role.RADIO_MENU_ITEM, Atspi.Role.LINK, Atspi.Role.ENTRY, Atspi.Role.TEXT,
    Atspi.Role.PASSWORD_TEXT, Atspi.Role.COMBO_BOX, Atspi.Role.PAGE_TAB,
    Atspi.Role.LIST_ITEM, Atspi.Role.SLIDER, Atspi.Role.SPIN_BUTTON,
    Atspi.Role.LIST, Atspi.Role.LIST_BOX, Atspi.Role.PAGE_TAB_LIST, Atspi.Role.MENU,
    Atspi.Role.TREE_ITEM, Atspi.Role.DIALOG,
}
PICTURES = {Atspi.Role.IMAGE, Atspi.Role.ICON}


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) or states.contains(Atspi.StateType.VISIBLE)


def actions(node):
    try:
        action = node.get_action_iface()
    except Exception:  # noqa: BLE001 - a node without the interface
        return []
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def main():
    wanted = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    app = None
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_name() == wanted:
            app = child
    if app is None:
        print(json.dumps({"error": "no application named " + wanted}))
        return 1

    unnamed, count = [], 0
    rows = {"Lessons": [], "Courses": [], "Account": []}

    def where(node):
        path = []
        while node is not None and node != app:
            path.append(node.get_role_name())
            node = node.get_parent()
        return " < ".join(path[:4])

    def walk(node, depth):
        nonlocal count
        if node is None or depth > 60 or (depth > 1 and not showing(node)):
            return
        count += 1
        role = node.get_role()
        name = (node.get_name() or "").strip()
        bad = not name or name.startswith("gtkmm__") or name.startswith("Gtk")
        if (role in CONTROLS or role in PICTURES) and bad:
            unnamed.append(where(node) + (" named " + name if name else ""))
        parent = node.get_parent()
        listed_in = (parent.get_name() or "") if parent is not None else ""
        if role == Atspi.Role.LIST_ITEM and listed_in in rows:
            rows[listed_in].append({"name": name, "actions": actions(node)})
        for i in range(node.get_child_count()):
            walk(node.get_child_at_index(i), depth + 1)

    walk(app, 0)
    print(json.dumps({"unnamed": unnamed, "nodes": count,
                      "rows": {key.lower(): value for key, value in rows.items()}},
                     ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main())
