# "Compare with Korvello" in the context menu of GNOME Files (Nautilus 43 and
# later, through nautilus-python): offered when exactly two local regular
# files are selected, it starts `korvello FILE1 FILE2`, the files in the order
# Files hands them over, which opens the window with both names in place.

import gettext
import importlib.util
import os

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402

PROGRAM = "korvello"

# Korvello's own catalogues, in the user's language as gettext picks it
# (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): installed beside this file's folders,
# share/locale beside share/nautilus-python/extensions.
_ = gettext.translation(
    "korvello",
    localedir=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "locale"),
    fallback=True,
).gettext


def _local_path(file):
    """The path of a local regular file (a link to one included), else None."""
    if file.get_uri_scheme() != "file" or file.get_file_type() != Gio.FileType.REGULAR:
        return None
    return file.get_location().get_path()


def _compared_paths(files):
    """The two paths to compare, or None when the selection is not two local files."""
    if len(files) != 2:
        return None
    paths = [_local_path(file) for file in files]
    return None if None in paths else paths


def _forget_compiled_copy():
    # Python keeps a compiled copy of an imported module in __pycache__ beside
    # it wherever it may write there (an install under ~/.local). No package
    # or install manifest lists that copy, so it would outlive an uninstall.
    try:
        compiled = importlib.util.cache_from_source(__file__)
        os.remove(compiled)
        os.rmdir(os.path.dirname(compiled))
    except (NotImplementedError, OSError):
        pass


_forget_compiled_copy()


class KorvelloCompare(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, files):
        paths = _compared_paths(files)
        if paths is None or GLib.find_program_in_path(PROGRAM) is None:
            return []
        item = Nautilus.MenuItem(
            name="KorvelloCompare::compare",
            label=_("Compare with Korvello"),
            tip=_("Compare the two selected files byte for byte"),
            icon="korvello",
        )
        item.connect("activate", self._compare, paths)
        return [item]

    @staticmethod
    def _compare(_item, paths):
        # Each name is one argument of its own, byte for byte, with no shell
        # in between. The subprocess object reaps the child when it ends.
        argv = [os.fsencode(name) for name in [PROGRAM] + paths]
        Gio.Subprocess.new(argv, Gio.SubprocessFlags.NONE)
