"""A stand-in for the desktop portal's settings on the session bus, for the tests.

Usage: fake_portal.py SETTINGS_JSON
SETTINGS_JSON maps "group key" to [GVariant type, value], e.g.
{"org.freedesktop.appearance color-scheme": ["u", 1]}. It owns org.freedesktop.portal.Desktop
and answers org.freedesktop.portal.Settings.Read for those settings, as the portal does (the
value in a variant in a variant), until it is ended.
"""

import json
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
  </interface>
</node>
"""


def main(settings):
    values = {tuple(name.split(" ", 1)): GLib.Variant(kind, value)
              for name, (kind, value) in settings.items()}
    loop = GLib.MainLoop()

    def call(connection, sender, path, interface, method, parameters, invocation):
        group, key = parameters.unpack()
        if (group, key) not in values:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                         f"no setting {group} {key}")
            return
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", values[group, key]),)))

    def connected(connection, name):
        # Before the name is taken, so that no call finds the name without the object.
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
        connection.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call)

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, connected, None,
                     lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main(json.loads(sys.argv[1]))
