#!/usr/bin/env python3
"""The resource script's texts, for translators and in their languages.

  rctranslate.py extract SCRIPT OUTPUT.pot
      writes a template of the script's texts: dialog captions, control
      texts, menu items (not the texts that never reach the user: a
      control's placeholder that the program replaces, "...");
  rctranslate.py translate SCRIPT CATALOGUE.mo LANGUAGE LAYOUT OUTPUT.rc
      writes the script of a language library: its texts from the catalogue
      (a text the catalogue lacks stays English), the language and code page
      of its resources and of its version block, its catalogue as resource
      RCDATA 1, the control sizes that LAYOUT gives (a file that may be
      missing), and no manifest (the program has its own).

LAYOUT holds lines "DIALOG CONTROL x, y, width, height", where CONTROL is the
control's id or its English text in double quotes, or "DIALOG SIZE width,
height" for the dialog itself; # starts a comment.
"""

import gettext
import os
import re
import sys

# Language code: LANGUAGE statement's primary and sublanguage, the version
# block's language and code page.
LANGUAGES = {
    "de": (0x07, 0x01, 0x0407, 1252),
    "fr": (0x0C, 0x01, 0x040C, 1252),
    "es": (0x0A, 0x03, 0x0C0A, 1252),
    "ja": (0x11, 0x01, 0x0411, 1200),
    "zh_CN": (0x04, 0x02, 0x0804, 1200),
}

# Lines whose first string is a text the user reads.
TEXT_LINE = re.compile(
    r'^(\s*(?:CAPTION|LTEXT|RTEXT|CTEXT|PUSHBUTTON|DEFPUSHBUTTON|CONTROL|POPUP|MENUITEM)\s+)'
    r'"((?:[^"\\]|""|\\.)*)"(.*)$')
RESOURCE = re.compile(r'^(\w+)\s+(DIALOGEX|DIALOG|MENU|MENUEX|VERSIONINFO)\b(.*)$')
# Controls whose text the program puts in place before anyone sees it.
PLACEHOLDERS = {"IDC_VERSION_TEXT", "IDC_COPYRIGHT_TEXT"}


def unquote(text):
    return text.replace('""', '"').replace('\\"', '"')


def quote(text):
    return text.replace('"', '""')


def is_text(line_rest, text):
    """Whether a control's text is one to translate."""
    control_id = line_rest.lstrip(", ").split(",")[0].strip()
    return re.search(r"[A-Za-z]", text) is not None and control_id not in PLACEHOLDERS


def texts(script):
    """(line number, resource, text) for every text of the script."""
    resource = None
    for number, line in enumerate(script.splitlines(), 1):
        match = RESOURCE.match(line)
        if match:
            resource = match.group(1)
            continue
        match = TEXT_LINE.match(line)
        if match and resource and is_text(match.group(3), unquote(match.group(2))):
            yield number, resource, unquote(match.group(2))


def po_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def extract(script_path, output_path):
    with open(script_path, encoding="utf-8") as source:
        script = source.read()
    entries = {}
    for number, resource, text in texts(script):
        entries.setdefault(text, []).append(f"{script_path}:{number}")
    with open(output_path, "w", encoding="utf-8") as out:
        out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
        for text, places in entries.items():
            out.write(f"\n#: {' '.join(places)}\nmsgid {po_string(text)}\nmsgstr \"\"\n")


def read_layout(path):
    """{(dialog, control): numbers}: a control's id or quoted English text."""
    layout = {}
    if not path or not os.path.exists(path):
        return layout
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.split("#", 1)[0].strip() if not line.lstrip().startswith('"') else line
            match = re.match(r'^(\w+)\s+("(?:[^"]|"")*"|\w+)\s+(.*)$', line.strip())
            if not match:
                continue
            control = match.group(2)
            if control.startswith('"'):
                control = unquote(control[1:-1])
            layout[(match.group(1), control)] = [n.strip() for n in match.group(3).split(",")]
    return layout


def replace_numbers(rest, numbers):
    """A control line's rest (', ID, x, y, w, h[, styles]') with x..h replaced."""
    fields = rest.split(",")
    # The text is followed by the id, then (CONTROL only) the class and styles.
    first = 2 if not re.match(r'\s*"', fields[2] if len(fields) > 2 else "") else 4
    for i, number in enumerate(numbers):
        fields[first + i] = " " + number
    return ",".join(fields)


def translate(script_path, catalogue_path, language, layout_path, output_path):
    primary, sub, language_id, code_page = LANGUAGES[language]
    with open(catalogue_path, "rb") as source:
        catalogue = gettext.GNUTranslations(source)
    layout = read_layout(layout_path)
    with open(script_path, encoding="utf-8") as source:
        script = source.read()
    resource = None
    lines = []
    for line in script.splitlines():
        if re.match(r'^\s*1\s+24\s+"', line):
            continue  # the manifest is the program's own
        if re.match(r"^\s*LANGUAGE\s", line):
            lines.append(f"LANGUAGE 0x{primary:02X}, 0x{sub:02X}")
            continue
        match = RESOURCE.match(line)
        if match:
            resource = match.group(1)
            size = layout.get((resource, "SIZE"))
            if size and match.group(2).startswith("DIALOG"):
                numbers = [n.strip() for n in match.group(3).split(",")]
                line = f"{resource} {match.group(2)} {numbers[0]}, {numbers[1]}, " + ", ".join(size)
            lines.append(line)
            continue
        block = re.match(r'^(\s*BLOCK\s+)"040904e4"(.*)$', line)
        if block:
            lines.append(f'{block.group(1)}"{language_id:04x}{code_page:04x}"{block.group(2)}')
            continue
        pair = re.match(r'^(\s*VALUE\s+"Translation",\s*)0x409,\s*1252(.*)$', line)
        if pair:
            lines.append(f"{pair.group(1)}0x{language_id:X}, {code_page}{pair.group(2)}")
            continue
        match = TEXT_LINE.match(line)
        if match:
            english = unquote(match.group(2))
            rest = match.group(3)
            control_id = rest.lstrip(", ").split(",")[0].strip()
            numbers = layout.get((resource, control_id)) or layout.get((resource, english))
            if numbers and not match.group(1).strip().startswith(("CAPTION", "POPUP", "MENUITEM")):
                rest = replace_numbers(rest, numbers)
            text = catalogue.gettext(english) if is_text(match.group(3), english) else english
            line = f'{match.group(1)}"{quote(text)}"{rest}'
        lines.append(line)
    catalogue_name = os.path.abspath(catalogue_path).replace("\\", "/")
    lines.append("")
    lines.append("// The catalogue of the program's other texts, in this language.")
    lines.append(f'1 RCDATA "{catalogue_name}"')
    with open(output_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "extract":
        extract(arguments[1], arguments[2])
    elif len(arguments) == 6 and arguments[0] == "translate":
        translate(*arguments[1:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
