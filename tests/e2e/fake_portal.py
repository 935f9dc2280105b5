"""A stand-in for the desktop portal's settings on the session bus, for the tests.

Usage: fake_portal.py SETTINGS_JSON [held]
SETTINGS_JSON maps "group key" to [GVariant type, value], e.g.
{"org.freedesktop.appearance color-scheme": ["u", 1]}. It owns org.freedesktop.portal.Desktop
and answers org.freedesktop.portal.Settings.Read and ReadAll for those settings, as the portal
does, until it is ended. With held, it prints "asked" for each ReadAll and answers them only
once a line "answer" comes on its standard input (then printing "answered" and their number),
as a portal still starting may answer late. Each other line on its standard input is more
settings in the same form: it takes them, emits SettingChanged for each, as the portal does
when the desktop's settings change, and prints "changed".
"""

import json
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE_NAME = "org.freedesktop.portal.Settings"
INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
  </interface>
</node>
"""


def parsed(settings):
    return {tuple(name.split(" ", 1)): GLib.Variant(kind, value)
            for name, (kind, value) in settings.items()}


def matches(group, namespaces):
    """Whether ReadAll's namespaces ask for the group: by name, a trailing * matching any
    ending, and no namespaces at all matching every group."""
    return not namespaces or any(group == n or (n.endswith("*") and group.startswith(n[:-1]))
                                 for n in namespaces)


def main(settings, held=False):
    values = parsed(settings)
    waiting = []
    loop = GLib.MainLoop()
    bus = []

    def call(connection, sender, path, interface, method, parameters, invocation):
        if method == "ReadAll":
            namespaces, = parameters.unpack()
            groups = {}
            for (group, key), value in values.items():
                if matches(group, namespaces):
                    groups.setdefault(group, {})[key] = value
            answer = GLib.Variant("(a{sa{sv}})", (groups,))
            if held:
                waiting.append((invocation, answer))
                print("asked", flush=True)
            else:
                invocation.return_value(answer)
            return
        group, key = parameters.unpack()
        if (group, key) not in values:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                         f"no setting {group} {key}")
            return
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", values[group, key]),)))

    def connected(connection, name):
        # Before the name is taken, so that no call finds the name without the object.
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
        connection.register_object(PATH, node.interfaces[0], call)
        bus.append(connection)

    def changed(channel, condition):
        line = channel.readline()
        if not line:
            return False
        if line.strip() == "answer":
            for invocation, answer in waiting:
                invocation.return_value(answer)
            print(f"answered {len(waiting)}", flush=True)
            waiting.clear()
            return True
        for (group, key), value in parsed(json.loads(line)).items():
            values[group, key] = value
            bus[0].emit_signal(None, PATH, INTERFACE_NAME, "SettingChanged",
                               GLib.Variant("(ssv)", (group, key, value)))
        bus[0].flush_sync(None)
        print("changed", flush=True)
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IO_IN | GLib.IO_HUP, changed)
    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE, connected, None,
                     lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main(json.loads(sys.argv[1]), sys.argv[2:3] == ["held"])
