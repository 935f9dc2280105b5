"""Another program on the desktop that drags text: a window whose one button can be dragged.

Usage: drag_source.py TEXT
The window is titled "Drag source" and sits at the top left of the screen. Dragging its button
offers TEXT as plain text over XDND; when the drag ends the program prints "dropped" if a
window took the drop, else "refused", and stays open for the next.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

TEXT = sys.argv[1]


refused = False


def began(_widget, _context):
    global refused
    refused = False


def offer(_widget, _context, data, _info, _time):
    data.set_text(TEXT, -1)


def failed(_widget, _context, _result):
    global refused
    refused = True
    return True  # no animation of the text flying back


def ended(_widget, _context):
    print("refused" if refused else "dropped", flush=True)


window = Gtk.Window(title="Drag source")
window.move(0, 0)
window.set_default_size(160, 60)
button = Gtk.Button(label="drag me")
button.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY | Gdk.DragAction.MOVE)
button.drag_source_add_text_targets()
button.connect("drag-begin", began)
button.connect("drag-data-get", offer)
button.connect("drag-failed", failed)
button.connect("drag-end", ended)
window.add(button)
window.connect("destroy", Gtk.main_quit)
window.show_all()
print("ready", flush=True)
Gtk.main()
