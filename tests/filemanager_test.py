"""The "Compare with Korvello" items of the file managers (packaging/filemanagers/),
read by the file managers' own tools and libraries and started as each file
manager starts them. Run by /usr/bin/python3, with the system's GObject
introspection:

  filemanager_test.py formats SOURCE_DIR            the files as their formats read
  filemanager_test.py nautilus SOURCE_DIR           the extension in the Nautilus typelib
  filemanager_test.py window SOURCE_DIR BIN_DIR     each item fills the real window
                                                    (on a display and a D-Bus session
                                                    of its own)
  filemanager_test.py uninstall BUILD_DIR DEB_DIR   an install and the package, removed

Exits 77 (skipped) when a tool or library it needs is missing.
"""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77

# GIO sees local files only: no virtual file system daemon is started.
os.environ["GIO_USE_VFS"] = "local"

try:
    import gi

    gi.require_version("Nautilus", "4.0")
    from gi.repository import GLib, GObject, Gio, Nautilus
except (ImportError, ValueError) as error:
    print(f"skipped: {error} (python3-gi and gir1.2-nautilus-4.0 are needed)")
    sys.exit(SKIP)

MODE = sys.argv[1] if len(sys.argv) > 1 else ""
SOURCE = sys.argv[2] if len(sys.argv) > 2 else ""
ITEMS = os.path.join(SOURCE, "packaging", "filemanagers")
SERVICE_MENU = os.path.join(ITEMS, "korvello-compare.desktop")
NEMO_ACTION = os.path.join(ITEMS, "korvello-compare.nemo_action")
EXTENSION = "korvello_compare"


def need(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            sys.exit(SKIP)


def run(argv):
    """Runs argv to its end; its output is told only when it fails."""
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        raise AssertionError(f"{argv} ended with {done.returncode}:\n{done.stdout}")


def eventually(probe, what, seconds=20):
    """probe()'s first true answer, asked again until `seconds` have passed."""
    deadline = time.monotonic() + seconds
    while True:
        answer = probe()
        if answer or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    if not answer:
        raise AssertionError(f"never came: {what}")
    return answer


def key_file(path, group):
    """The file as GLib reads key files: the desktop-entry grammar that Nemo's
    actions use too (KDE's reader takes the same lines)."""
    keys = GLib.KeyFile()
    keys.load_from_file(path, GLib.KeyFileFlags.NONE)
    if not keys.has_group(group):
        raise AssertionError(f"{path} has no [{group}] group")
    return keys


def load_extension(folder):
    """The extension's menu provider, loaded as nautilus-python loads it: its
    folder on the module path, the module imported by its file name, and an
    instance of each class that implements Nautilus.MenuProvider. Python keeps
    compiled copies of what it imports, as in Files (whatever this test's
    environment says)."""
    sys.dont_write_bytecode = False
    sys.path.insert(0, folder)
    try:
        sys.modules.pop(EXTENSION, None)
        module = __import__(EXTENSION)
    finally:
        sys.path.remove(folder)
    providers = [
        value()
        for value in vars(module).values()
        if isinstance(value, type) and issubclass(value, Nautilus.MenuProvider)
    ]
    if len(providers) != 1:
        raise AssertionError(f"{len(providers)} menu providers in the extension")
    return providers[0]


def installed_extension(folder):
    """The extension copied into `folder`, as an install puts it in a folder of
    extensions, and loaded from there."""
    extensions = os.path.join(folder, "extensions")
    os.mkdir(extensions)
    shutil.copy(os.path.join(ITEMS, EXTENSION + ".py"), extensions)
    return extensions, load_extension(extensions)


class FileInfo(GObject.Object, Nautilus.FileInfo):
    """A file as Nautilus describes it to an extension, through the typelib's
    FileInfo interface. (FileInfo.create_for_uri needs a running Nautilus: in
    a plain process it crashes.) The type of a local file comes from the file,
    a link followed, as Nautilus has it; a remote file stands for a regular one."""

    def __init__(self, location, uri=None):
        super().__init__()
        self._location = location
        self._uri = uri or location.get_uri()
        if location.get_path() is not None:
            self._type = location.query_file_type(Gio.FileQueryInfoFlags.NONE, None)
        else:
            self._type = Gio.FileType.REGULAR

    @classmethod
    def local(cls, path):
        return cls(Gio.File.new_for_path(os.fsdecode(path)))

    def do_get_uri(self):
        return self._uri

    def do_get_uri_scheme(self):
        return GLib.Uri.peek_scheme(self._uri)

    def do_get_location(self):
        return self._location

    def do_get_file_type(self):
        return self._type

    def do_is_directory(self):
        return self._type == Gio.FileType.DIRECTORY


def menu_items(provider, files):
    """What Files puts in the menu: nautilus-python calls get_file_items with
    the selection and takes only a sequence of Nautilus.MenuItem."""
    items = provider.get_file_items(files)
    if not all(isinstance(item, Nautilus.MenuItem) for item in items):
        raise AssertionError(f"not a list of Nautilus.MenuItem: {items!r}")
    return list(items)


# The names each item hands over, in pairs: blanks and a letter outside
# ASCII; shell quotes, a dollar and a backquote; a leading '-', --help; a byte
# that is not UTF-8. Each pair is identical or not as its files say.
PAIRS = [
    ((b"a b \xc3\xa9.txt", b"same"), (b"-x", b"same")),
    ((b"--help", b"same"), (b"it's \"q\" $HOME `x`.bin", b"other")),
    ((b"caf\xe9.bin", b"same"), (b"-caf\xe9 2", b"same")),
]


def write_pairs(folder):
    """Each pair's files in `folder`, as (path1, path2, verdict)."""
    pairs = []
    for first, second in PAIRS:
        paths = []
        for name, content in (first, second):
            path = os.path.join(os.fsencode(folder), name)
            with open(path, "wb") as file:
                file.write(content)
            paths.append(path)
        verdict = "Files are identical." if first[1] == second[1] else "Files are different."
        pairs.append((paths[0], paths[1], verdict))
    return pairs


def dolphin_argv(paths):
    """The service menu's command for two files, as KIO starts it: the Exec
    line split as the desktop-entry format splits it, and %F, standing alone,
    becomes one argument for each local path."""
    keys = key_file(SERVICE_MENU, "Desktop Entry")
    (action,) = keys.get_string_list("Desktop Entry", "Actions")
    ok, fields = GLib.shell_parse_argv(keys.get_string(f"Desktop Action {action}", "Exec"))
    assert ok and fields.count("%F") == 1, fields
    at = fields.index("%F")
    return [os.fsencode(field) for field in fields[:at]] + list(paths) + [
        os.fsencode(field) for field in fields[at + 1 :]
    ]


def nemo_argv(paths):
    """The action's command for two files, as Nemo starts it: %F becomes the
    paths, each quoted for the shell, and the line is split as
    g_spawn_command_line_async splits it."""
    keys = key_file(NEMO_ACTION, "Nemo Action")
    line = keys.get_string("Nemo Action", "Exec")
    line = line.replace("%F", " ".join(GLib.shell_quote(path) for path in paths))
    ok, argv = GLib.shell_parse_argv(line)
    assert ok
    return [os.fsencode(arg) for arg in argv]


class Formats(unittest.TestCase):
    """Each file as its file manager reads it, and which selections it is for."""

    def test_service_menu_is_a_valid_desktop_entry_of_type_service(self):
        need("desktop-file-validate")
        validation = subprocess.run(
            ["desktop-file-validate", SERVICE_MENU], capture_output=True, text=True
        )
        findings = {line.split(": ", 1)[1] for line in validation.stdout.splitlines() if line}
        # A service menu is a desktop entry of type Service, which the format
        # gives neither MimeType nor Actions; KDE reads both there.
        by_design = {
            f'error: key "{key}" is present in group "Desktop Entry", but the type is '
            f'"Service" while this key is only valid for type "Application"'
            for key in ("MimeType", "Actions")
        }
        self.assertEqual(findings, by_design, validation.stdout + validation.stderr)

    def test_service_menu_is_for_two_local_files(self):
        # The rules of KIO's KFileItemActions (KDE Frameworks 5.103): the URL
        # scheme among X-KDE-Protocols, the count between the minimum and
        # maximum, and each item of a MimeType listed: application/octet-stream
        # and all/allfiles stand for every file, but for no folder.
        keys = key_file(SERVICE_MENU, "Desktop Entry")
        group = "Desktop Entry"
        protocols = keys.get_string(group, "X-KDE-Protocols").split(",")
        least = keys.get_integer(group, "X-KDE-MinNumberOfUrls")
        most = keys.get_integer(group, "X-KDE-MaxNumberOfUrls")
        types = keys.get_string_list(group, "MimeType")
        for_files = {"application/octet-stream", "all/allfiles", "allfiles", "all/all"}
        for_folders = {"inode/directory", "all/all"}

        def offered(selection):
            scheme = selection[0][0]
            return (
                scheme in protocols
                and least <= len(selection) <= most
                and all(
                    set(types) & (for_folders if folder else for_files) for _, folder in selection
                )
            )

        file, folder, remote = ("file", False), ("file", True), ("sftp", False)
        cases = [
            ([file], False),
            ([file, file], True),
            ([file, file, file], False),
            ([file, folder], False),
            ([folder, folder], False),
            ([remote, remote], False),
        ]
        for selection, expected in cases:
            with self.subTest(selection=selection):
                self.assertEqual(offered(selection), expected)

    def test_service_menu_action_starts_korvello_with_both_names(self):
        keys = key_file(SERVICE_MENU, "Desktop Entry")
        (action,) = keys.get_string_list("Desktop Entry", "Actions")
        name = keys.get_string(f"Desktop Action {action}", "Name")
        self.assertEqual(name, "Compare with Korvello")
        self.assertEqual(dolphin_argv([b"/a b", b"-x"]), [b"korvello", b"/a b", b"-x"])

    def test_nemo_action_is_for_two_local_files_that_are_no_folders(self):
        # Nemo 5.6's rules: a number as Selection is the count of files
        # selected; "nodirs" among the Extensions takes any file but a folder;
        # UriScheme is the scheme of the location; each of the Dependencies
        # must be found on PATH.
        keys = key_file(NEMO_ACTION, "Nemo Action")
        group = "Nemo Action"
        self.assertEqual(keys.get_string(group, "Name"), "Compare with Korvello")
        count = int(keys.get_string(group, "Selection"))
        extensions = keys.get_string_list(group, "Extensions")
        scheme = keys.get_string(group, "UriScheme")
        dependencies = keys.get_string_list(group, "Dependencies")

        def offered(selection):
            return (
                len(selection) == count
                and all(
                    "any" in extensions or ("nodirs" in extensions and not folder)
                    for _, folder in selection
                )
                and selection[0][0] == scheme
                and all(GLib.find_program_in_path(program) for program in dependencies)
            )

        with tempfile.TemporaryDirectory() as stubs:
            with open(os.path.join(stubs, "korvello"), "w") as stub:
                stub.write("#!/bin/sh\n")
            os.chmod(os.path.join(stubs, "korvello"), 0o755)
            file, folder, remote = ("file", False), ("file", True), ("sftp", False)
            cases = [
                ([file], stubs, False),
                ([file, file], stubs, True),
                ([file, file, file], stubs, False),
                ([file, folder], stubs, False),
                ([remote, remote], stubs, False),
                ([file, file], "/nonexistent", False),
            ]
            old_path = os.environ["PATH"]
            try:
                for selection, path, expected in cases:
                    with self.subTest(selection=selection, path=path):
                        os.environ["PATH"] = path
                        self.assertEqual(offered(selection), expected)
            finally:
                os.environ["PATH"] = old_path

    def test_nemo_action_hands_each_name_over_whole(self):
        for (first, _), (second, _) in PAIRS:
            first, second = b"/tmp/" + first, b"/tmp/" + second
            with self.subTest(names=(first, second)):
                self.assertEqual(nemo_argv([first, second]), [b"korvello", first, second])


class NautilusExtension(unittest.TestCase):
    """The extension loaded through the Nautilus 4.0 typelib, as nautilus-python
    loads it, and asked for its items as Files asks."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        # korvello on PATH: a stand-in that writes down the arguments it got.
        self.bin = os.path.join(self.folder, "bin")
        os.mkdir(self.bin)
        self.record = os.path.join(self.folder, "argv")
        with open(os.path.join(self.bin, "korvello"), "w") as stub:
            stub.write(f"#!/bin/sh\nprintf '%s\\0' \"$@\" > '{self.record}.part'\n")
            stub.write(f"mv '{self.record}.part' '{self.record}'\n")
        os.chmod(os.path.join(self.bin, "korvello"), 0o755)
        old_path = os.environ["PATH"]
        os.environ["PATH"] = self.bin + os.pathsep + old_path
        self.addCleanup(os.environ.__setitem__, "PATH", old_path)
        self.extensions, self.provider = installed_extension(self.folder)

    def path(self, name, content=b"same"):
        path = os.path.join(os.fsencode(self.folder), name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def test_loading_leaves_no_compiled_copy_beside_it(self):
        self.assertEqual(os.listdir(self.extensions), [EXTENSION + ".py"])

    def test_one_item_for_two_local_files_and_none_otherwise(self):
        a, b, c = (FileInfo.local(self.path(name)) for name in (b"a", b"b", b"c"))
        folder = os.path.join(self.folder, "folder")
        os.mkdir(folder)
        fifo = os.path.join(self.folder, "fifo")
        os.mkfifo(fifo)
        os.symlink("a", os.path.join(self.folder, "link"))
        link = FileInfo.local(os.path.join(self.folder, "link"))
        remote = FileInfo(Gio.File.new_for_uri("sftp://host/a"))
        # A remote file that gvfs also shows under a local path.
        mounted = FileInfo(Gio.File.new_for_path(self.path(b"m")), "sftp://host/m")
        cases = [
            ("nothing", [], 0),
            ("one file", [a], 0),
            ("two files", [a, b], 1),
            ("a link to a file and a file", [link, b], 1),
            ("three files", [a, b, c], 0),
            ("a file and a folder", [a, FileInfo.local(folder)], 0),
            ("a folder and a file", [FileInfo.local(folder), a], 0),
            ("a file and a remote file", [a, remote], 0),
            ("a file and a mounted remote file", [a, mounted], 0),
            ("a file and a pipe", [a, FileInfo.local(fifo)], 0),
        ]
        for what, files, count in cases:
            with self.subTest(what):
                items = menu_items(self.provider, files)
                self.assertEqual(len(items), count)
                for item in items:
                    self.assertEqual(item.props.label, "Compare with Korvello")
                    self.assertEqual(item.props.name, "KorvelloCompare::compare")

    def test_no_item_when_korvello_is_not_on_the_path(self):
        files = [FileInfo.local(self.path(name)) for name in (b"a", b"b")]
        os.environ["PATH"] = "/nonexistent"
        self.assertEqual(menu_items(self.provider, files), [])

    def test_the_item_starts_korvello_with_both_names_whole(self):
        for first, second, _ in write_pairs(self.folder):
            with self.subTest(names=(first, second)):
                if os.path.exists(self.record):
                    os.remove(self.record)
                (item,) = menu_items(self.provider, [FileInfo.local(first), FileInfo.local(second)])
                item.activate()
                eventually(lambda: os.path.exists(self.record), "korvello's arguments")
                with open(self.record, "rb") as record:
                    self.assertEqual(record.read().split(b"\0")[:-1], [first, second])


class Window(unittest.TestCase):
    """Each item's command, started as its file manager starts it, opens the
    real window with both names in place, and Compare gives the verdict of the
    two files. The window is read through the accessibility bus, as a screen
    reader reads it."""

    @classmethod
    def setUpClass(cls):
        try:
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
        except (ImportError, ValueError) as error:
            print(f"skipped: {error} (gir1.2-atspi-2.0 is needed)")
            sys.exit(SKIP)
        cls.Atspi = Atspi
        need("xprop")
        # An X server resets when its last client leaves, and a window that
        # comes meanwhile finds no display: a client stays for the whole run.
        cls.anchor = subprocess.Popen(
            ["xprop", "-root", "-spy", "_NET_SUPPORTED"], stdout=subprocess.PIPE
        )
        cls.anchor.stdout.readline()
        bin_dir = sys.argv[3]
        os.environ["PATH"] = bin_dir + os.pathsep + os.environ["PATH"]
        # Qt offers its widgets to the accessibility bus only when asked to.
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        cls.folder = tempfile.mkdtemp()
        cls.pairs = write_pairs(cls.folder)
        _, cls.provider = installed_extension(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.anchor.kill()
        cls.anchor.wait()
        shutil.rmtree(cls.folder)

    def walk(self, node):
        yield node
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None:
                yield from self.walk(child)

    def window_app(self, known):
        """The korvello that the accessibility bus lists besides `known`."""
        for pid, app in self.apps():
            if pid not in known and app.get_name() == "korvello" and app.get_child_count() > 0:
                return app
        return None

    def apps(self):
        """The applications on the bus, as (process id, application); one that
        has just ended may still be listed, and answers no more."""
        desktop = self.Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            try:
                if app is not None:
                    yield app.get_process_id(), app
            except GLib.Error:
                pass

    def known_apps(self):
        return {pid for pid, _ in self.apps()}

    def field_texts(self, app):
        texts = {}
        for node in self.walk(app):
            if node.get_role() == self.Atspi.Role.TEXT and node.get_name() in ("File 1", "File 2"):
                texts[node.get_name()] = self.Atspi.Text.get_text(
                    node, 0, self.Atspi.Text.get_character_count(node)
                )
        return texts if len(texts) == 2 else None

    def verdict(self, app):
        for node in self.walk(app):
            if node.get_role() == self.Atspi.Role.LABEL and node.get_name().startswith("Files are"):
                return node.get_name()
        return None

    def check_window(self, start, first, second, verdict):
        """Runs start(), which starts korvello as an item does, and checks the
        window it opens."""
        known = self.known_apps()
        start()
        app = eventually(lambda: self.window_app(known), "the Korvello window")
        pid = app.get_process_id()
        try:
            shown = eventually(lambda: self.field_texts(app), "the two fields")
            # A byte that is not UTF-8 stays in the field as it came (shown as
            # a replacement mark); the accessibility bus reads it out as "?".
            expected = {
                "File 1": os.fsdecode(first).encode("utf-8", "replace").decode(),
                "File 2": os.fsdecode(second).encode("utf-8", "replace").decode(),
            }
            self.assertEqual(shown, expected)
            (compare,) = [
                node
                for node in self.walk(app)
                if node.get_role() == self.Atspi.Role.PUSH_BUTTON and node.get_name() == "Compare"
            ]
            self.Atspi.Action.do_action(compare, 0)
            self.assertEqual(eventually(lambda: self.verdict(app), "the verdict"), verdict)
        finally:
            os.kill(pid, signal.SIGKILL)

    def popen(self, argv, cwd=None, env=None):
        child = subprocess.Popen(argv, cwd=cwd, env=env)
        self.addCleanup(child.wait)
        return child

    def test_dolphin_service_menu(self):
        for first, second, verdict in self.pairs:
            with self.subTest(names=(first, second)):
                self.check_window(
                    lambda: self.popen(dolphin_argv([first, second])), first, second, verdict
                )

    def test_nemo_action(self):
        for first, second, verdict in self.pairs:
            with self.subTest(names=(first, second)):
                self.check_window(
                    lambda: self.popen(nemo_argv([first, second])), first, second, verdict
                )

    def test_nautilus_extension(self):
        for first, second, verdict in self.pairs:
            with self.subTest(names=(first, second)):
                files = [FileInfo.local(first), FileInfo.local(second)]
                (item,) = menu_items(self.provider, files)
                self.check_window(item.activate, first, second, verdict)

    def test_the_window_speaks_german(self):
        # As LANGUAGE chooses it over an English locale, and as a German
        # locale does by itself: labels, button and verdict read in German.
        same = os.path.join(self.folder, "gleich")
        other = os.path.join(self.folder, "anders")
        for path, content in ((same, b"same"), (other, b"other")):
            with open(path, "wb") as file:
                file.write(content)
        for chosen in ({"LANGUAGE": "de", "LANG": "C.UTF-8"}, {"LANG": "de_DE.UTF-8"}):
            with self.subTest(chosen=chosen):
                env = {k: v for k, v in os.environ.items()
                       if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
                env.update(chosen)
                known = self.known_apps()
                self.popen(["korvello", same, other], cwd=self.folder, env=env)
                app = eventually(lambda: self.window_app(known), "the Korvello window")
                pid = app.get_process_id()
                try:
                    def fields():
                        names = {node.get_name() for node in self.walk(app)
                                 if node.get_role() == self.Atspi.Role.TEXT}
                        return names if {"Datei 1", "Datei 2"} <= names else None
                    eventually(fields, "the fields labelled Datei 1 and Datei 2")
                    (compare,) = [
                        node for node in self.walk(app)
                        if node.get_role() == self.Atspi.Role.PUSH_BUTTON
                        and node.get_name() == "Vergleichen"
                    ]
                    self.Atspi.Action.do_action(compare, 0)

                    def verdict():
                        for node in self.walk(app):
                            if (node.get_role() == self.Atspi.Role.LABEL
                                    and node.get_name().startswith("Die Dateien")):
                                return node.get_name()
                        return None
                    self.assertEqual(eventually(verdict, "the verdict"),
                                     "Die Dateien sind verschieden.")
                finally:
                    os.kill(pid, signal.SIGKILL)

    def test_typed_names_with_a_leading_dash_are_names(self):
        # Two names are names, whatever they look like: -h, --help and
        # --version are switches only as the sole argument.
        for name, content in ((b"--version", b"same"), (b"-h", b"other")):
            with open(os.path.join(os.fsencode(self.folder), name), "wb") as file:
                file.write(content)
        for first, second, verdict in [
            (b"-x", b"--help", "Files are identical."),
            (b"--version", b"-h", "Files are different."),
        ]:
            with self.subTest(names=(first, second)):
                self.check_window(
                    lambda: self.popen([b"korvello", first, second], cwd=self.folder),
                    first,
                    second,
                    verdict,
                )


class Uninstall(unittest.TestCase):
    """An install, and the Debian package, once Files has loaded the
    extension: removing them leaves nothing behind."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def files_under(self, root):
        return sorted(
            os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root)
            for name in names
        )

    def test_deleting_the_install_manifest_files_leaves_none(self):
        need("cmake")
        build = sys.argv[2]
        prefix = os.path.join(self.folder, "prefix")
        run(["cmake", "--install", build, "--prefix", prefix])
        share = os.path.join(prefix, "share")
        menu = os.path.join(share, "kio", "servicemenus", "korvello-compare.desktop")
        # KDE runs the service menu of a user's own install only when it is
        # executable.
        self.assertTrue(os.stat(menu).st_mode & stat.S_IXUSR)
        action = os.path.join(share, "nemo", "actions", "korvello-compare.nemo_action")
        self.assertTrue(os.path.isfile(action))
        load_extension(os.path.join(share, "nautilus-python", "extensions"))
        with open(os.path.join(build, "install_manifest.txt")) as manifest:
            for line in manifest.read().splitlines():
                self.assertTrue(line.startswith(prefix + os.sep), line)
                os.remove(line)
        self.assertEqual(self.files_under(prefix), [])

    def test_removing_the_package_leaves_none(self):
        need("dpkg")
        (deb,) = [name for name in os.listdir(sys.argv[3]) if name.endswith(".deb")]
        root = os.path.join(self.folder, "root")
        database = os.path.join(root, "var", "lib", "dpkg")
        for folder in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(database, folder))
        for name in ("status", "available"):
            open(os.path.join(database, name), "w").close()
        os.makedirs(os.path.join(root, "var", "log"))
        dpkg = ["dpkg", "--root", root, "--force-not-root", "--force-depends", "--log=/dev/null"]
        run(dpkg + ["--install", os.path.join(sys.argv[3], deb)])
        before = set(self.files_under(root))
        extensions = os.path.join(root, "usr", "share", "nautilus-python", "extensions")
        self.assertIn(EXTENSION + ".py", os.listdir(extensions))
        load_extension(extensions)
        run(dpkg + ["--purge", "korvello"])
        left = [name for name in self.files_under(root) if not name.startswith("var/")]
        self.assertEqual(left, [], f"installed: {sorted(before)}")
        self.assertFalse(os.path.exists(os.path.join(root, "usr")))


GROUPS = {
    "formats": Formats,
    "nautilus": NautilusExtension,
    "window": Window,
    "uninstall": Uninstall,
}

if __name__ == "__main__":
    if MODE not in GROUPS:
        sys.exit(__doc__)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(GROUPS[MODE])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
