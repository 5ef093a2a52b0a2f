"""Which sequences a terminal's terminfo entry has, as `infocmp` prints the entry, and which of
the bytes a program sent are not among them.

A sent control sequence is the entry's when a capability of the entry, with its parameters put
in (by the terminal library's own tparm), holds the same sequence, defaults filled in (ESC [ H is
ESC [ 1 ; 1 H). An SGR sequence is judged by its parts: each of them (0, 1, 5, 7, 31, 97,
38;5;9) must be set by some SGR sequence the entry sends. Plain text is not judged.
"""

import curses
import itertools
import os
import re
import subprocess

ESC = 0x1B


def infocmp(term):
    """The entry's string capabilities as {name: bytes}, padding taken out, and its numbers;
    None without an entry."""
    result = subprocess.run(["infocmp", "-1", "-x", term], capture_output=True, check=False)
    if result.returncode != 0:
        return None
    strings = {}
    numbers = {}
    for line in result.stdout.decode("latin-1").splitlines():
        if not line.startswith("\t"):
            continue
        field = line.strip().rstrip(",")
        if "=" in field:
            name, value = field.split("=", 1)
            strings[name] = re.sub(rb"\$<[^>]*>", b"", unescape(value))
        elif "#" in field:
            name, value = field.split("#", 1)
            numbers[name] = int(value, 0)
    return strings, numbers


def unescape(text):
    out = bytearray()
    i = 0
    simple = {"E": 27, "e": 27, "n": 10, "l": 10, "r": 13, "t": 9, "b": 8, "f": 12, "s": 32,
              "^": 94, "\\": 92, ",": 44, ":": 58, "0": 128}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            if nxt.isdigit() and i + 3 < len(text) + 1 and text[i + 1:i + 4].isdigit():
                out.append(int(text[i + 1:i + 4], 8) & 0xFF)
                i += 4
                continue
            out.append(simple.get(nxt, ord(nxt)))
            i += 2
        elif c == "^" and i + 1 < len(text):
            nxt = text[i + 1]
            out.append(127 if nxt == "?" else ord(nxt) & 0x1F)
            i += 2
        else:
            out.append(ord(c))
            i += 1
    return bytes(out)


def tokens(data):
    """The control sequences, escape sequences and control bytes in `data`, in order."""
    found = []
    i = 0
    while i < len(data):
        b = data[i]
        if b == ESC and i + 1 < len(data) and data[i + 1] == ord("["):
            j = i + 2
            while j < len(data) and 0x20 <= data[j] <= 0x3F:
                j += 1
            if j < len(data) and 0x40 <= data[j] <= 0x7E:
                found.append(bytes(data[i:j + 1]))
                i = j + 1
                continue
            found.append(bytes(data[i:j]))
            i = j
        elif b == ESC and i + 1 < len(data):
            j = i + 1
            while j < len(data) and 0x20 <= data[j] <= 0x2F:
                j += 1
            found.append(bytes(data[i:j + 1]))
            i = j + 1
        elif b < 0x20 or b == 0x7F:
            found.append(bytes([b]))
            i += 1
        else:
            i += 1
    return found


ONE_BY_DEFAULT = "ABCDEFGHILMPSTXZ@`abdef"


def normal_form(token):
    """A control sequence with its defaults filled in; SGR sequences as the set of their parts."""
    if len(token) < 3 or token[:2] != b"\x1b[":
        return ("other", token)
    body = token[2:-1].decode("latin-1")
    final = chr(token[-1])
    private = "".join(c for c in body[:1] if c in "<=>?")
    body = body[len(private):]
    inter = "".join(c for c in body if " " <= c <= "/")
    params = body.rstrip(" !\"#$%&'()*+,-./")
    if final == "m" and not private and not inter:
        return ("sgr", frozenset(sgr_parts(params)))
    default = "1" if final in ONE_BY_DEFAULT else "0"
    values = [p if p else default for p in params.split(";")]
    if final in "Hf":
        values += ["1"] * (2 - len(values))
    return ("csi", private, tuple(int(v) if v.isdigit() else v for v in values), inter, final)


def sgr_parts(params):
    parts = []
    items = params.split(";") if params else ["0"]
    i = 0
    while i < len(items):
        item = items[i] or "0"
        if item in ("38", "48") and i + 2 < len(items) and items[i + 1] == "5":
            parts.append(f"{item};5;{items[i + 2]}")
            i += 3
            continue
        parts.append(str(int(item)) if item.isdigit() else item)
        i += 1
    return parts


# The colours an entry's colour capabilities take are those it counts.
COLOUR_CAPS = ("setaf", "setab", "setf", "setb")


def instances(name, value, colours):
    """The strings a capability sends, over the parameters a screen of its size can use."""
    if b"%s" in value or b"%l" in value:
        # Strings as parameters (a selection, a function key's label): no sequence a screen
        # sends, and the library takes no numbers for them.
        return []
    count = max((int(n) for n in re.findall(rb"%p([1-9])", value)), default=0)
    if count == 0:
        return [value]
    if count == 1:
        grid = [(n,) for n in range(colours if name in COLOUR_CAPS else 256)]
    elif count == 2:
        grid = [(r, c) for r in range(40) for c in range(140)]
    else:
        grid = list(itertools.product((0, 1), repeat=count))
    made = []
    for params in grid:
        try:
            made.append(curses.tparm(value, *params))
        except curses.error:
            pass
    return made


class Entry:
    """What an entry lets a program send."""

    def __init__(self, term):
        found = infocmp(term)
        assert found is not None, f"no terminfo entry for {term}"
        strings, numbers = found
        curses.setupterm(term, os.open(os.devnull, os.O_WRONLY))
        self.term = term
        self.forms = set()
        self.sgr = set()
        colours = numbers.get("colors", 0)
        for name, value in strings.items():
            for made in instances(name, value, colours):
                for token in tokens(made):
                    form = normal_form(token)
                    if form[0] == "sgr":
                        self.sgr |= form[1]
                    else:
                        self.forms.add(form)

    def lacks(self, data):
        """The sequences in `data` the entry does not have, each once, in the order sent."""
        missing = []
        for token in tokens(data):
            form = normal_form(token)
            if form[0] == "sgr":
                bad = not form[1] <= self.sgr
            else:
                bad = form not in self.forms
            if bad and token not in missing:
                missing.append(token)
        return missing
