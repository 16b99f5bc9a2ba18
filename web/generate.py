#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the web page of abstand from the window's Designer form.

    python3 web/generate.py --ui src/mainwindow/TForm1.ui --resources resources \
        --module build-web/core --out SITE

The worksheet is the desktop's form laid out as it stores itself: every
widget at its place and size inside the form's client area, with the fonts,
colours, alignments, frames, labels, access keys and accessible names and
descriptions the form gives it. The markup holds the widgets in reading
order, each within the group box that frames it, and Tab follows it; on a
screen narrower than the form the same markup reads in one column. The
pictures come from resources/ as the window shows them, with their
twice-as-large versions for dense screens; the manifest's screenshots of the
page, wide and narrow, from docs/. The fields hold the worked
example that the computing core writes at start-up (MODULE: abstand.mjs and
abstand.wasm, run here under Node), so that the first paint shows the
worksheet as it starts, before any script.

The page's scripts are bundled into one, the core's abstand.mjs with them,
and its style sheet and the worksheet's rules into one, both minified by
esbuild. These, the core's code and the pictures are named with a digest of
their contents, so that a host may let browsers keep them for good; only
index.html, the manifest with its icons and the service worker keep their
names. The service worker learns the list of the site's files and a cache
name that changes with their contents, so that a visitor who came once can
use the page offline and gets every new build whole. Each text file and the
core's code get a compressed copy beside them, FILE.gz (gzip -9n) and
FILE.br (brotli), for a host that sends those as they are.

Needs node, esbuild, gzip and brotli on the PATH (scripts/web installs them).
"""

import argparse
import hashlib
import html
import json
import re
import shutil
import string
import subprocess
import sys
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field, replace
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The page's script, which imports the others, and its style sheet; the
# worksheet's own rules, generated, follow the style sheet's.
SCRIPT = "page.js"
STYLE_SHEET = "page.css"
# The computing core as the build leaves it: the module's script, which the
# page's script imports as "abstand-core", and its code.
MODULE_SCRIPT, MODULE_CODE = "abstand.mjs", "abstand.wasm"
# The names of the bundled script and style sheet, before their digest.
BUNDLE_SCRIPT, BUNDLE_STYLE = "abstand.js", "abstand.css"
# The files a compressed copy is written for: text, and the core's code.
COMPRESSED = {".html", ".js", ".css", ".webmanifest", ".wasm"}

# The icon's sizes a browser asks for: a tab's small icons, and the larger
# ones a phone or a desktop takes for the installed page, 192 and 512 among
# them; and the maskable icon, whose yellow fills the square, for the phones
# that cut an installed page's icon to a shape of their own. Apple's phones
# round its corners themselves, so it is their home screen's icon too.
TAB_ICONS = (16, 32)
APP_ICONS = (48, 64, 128, 192, 256, 512)
MASKABLE_ICON = ("icons/maskable-512.png", 512)

# The page's own pictures, which the manifest names for the browser's dialog
# that installs it: the worksheet on a wide screen and on a phone's, in one
# column, as tests/web/screenshot.py takes them into docs/. By file, with the
# screen they are of and what they show.
SCREENSHOTS = (
    ("screenshot-web.png", "wide",
     "Das Arbeitsblatt mit dem Rechenbeispiel und seinen Ergebnissen"),
    ("screenshot-web-narrow.png", "narrow",
     "Das Arbeitsblatt auf einem Telefon, in einer Spalte"),
)
DOCS = HERE.parent / "docs"

# The widgets a click or Tab would focus: "NoFocus" takes them out of the tab
# order; labels and group boxes never take the focus.
FOCUSABLE = ("QLineEdit", "TFloatEdit", "QPushButton", "QToolButton", "TBitBtn")

# What a custom widget shows that its class sets in code rather than the form:
# TBitBtn (src/mainwindow/TBitBtn.cpp) sets the close glyph as its icon.
CLASS_ICONS = {"TBitBtn": ":/icons/schliessen.png"}

# Liberation Sans, the form's face, has the metrics of Arial; where it is
# missing, Arial or Helvetica look closest.
FALLBACK_FONTS = "Arial, Helvetica, sans-serif"
# Its ascent and descent in units of its em (hhea, of 2048). Qt rounds each to
# whole pixels; a line of text is as high as the two together, and centring in
# a widget goes by that height.
ASCENT, DESCENT = 1854 / 2048, 434 / 2048

# The palette roles the page follows, as custom properties, which children
# inherit the way Qt's palette propagates to child widgets.
PALETTE_ROLES = {
    "Window": "--window",
    "WindowText": "--window-text",
    "Base": "--base",
    "Text": "--text",
    "Button": "--button",
    "ButtonText": "--button-text",
}


@dataclass
class Font:
    family: str = "Liberation Sans"
    pixels: int = 11
    bold: bool = False
    italic: bool = False


@dataclass
class Widget:
    cls: str
    name: str
    props: dict
    font: Font
    children: list = field(default_factory=list)
    # Where the widget paints among all the form's widgets: later ones paint
    # over earlier ones, as Qt paints siblings in the order the form lists them.
    paint: int = 0
    # The palette roles that the group the page puts it in sets, which the
    # widget takes from the form instead, as its parent in the window.
    form_roles: tuple = ()


def property_value(prop):
    """The Python value of a <property>: text, number, flag, rectangle, size,
    font, enum or set, palette (active colours by role) or pixmap path."""
    value = prop[0]
    tag = value.tag
    if tag in ("string", "cstring", "enum", "set"):
        return value.text or ""
    if tag == "number":
        return int(value.text)
    if tag == "bool":
        return value.text == "true"
    if tag == "rect":
        return tuple(int(value.find(k).text) for k in ("x", "y", "width", "height"))
    if tag == "size":
        return tuple(int(value.find(k).text) for k in ("width", "height"))
    if tag == "font":
        return {child.tag: child.text for child in value}
    if tag == "pixmap":
        return value.text
    if tag == "palette":
        # The worksheet is never disabled and keeps its colours when the
        # window is inactive: the active group is the one shown.
        roles = {}
        for role in value.findall("active/colorrole"):
            color = role.find("brush/color")
            rgb = tuple(int(color.find(c).text) for c in ("red", "green", "blue"))
            roles[role.get("role")] = (rgb, int(color.get("alpha", "255")))
        return roles
    raise ValueError(f"property {prop.get('name')}: unknown kind <{tag}>")


def own_font(props, inherited):
    """A widget's font as Qt resolves it: what the widget sets, the rest from
    its parent; the pixel height is the dynamic property pixelHeight."""
    own = props.get("font", {})
    font = replace(inherited)
    if "family" in own:
        font.family = own["family"]
    if "bold" in own:
        font.bold = own["bold"] == "true"
    if "italic" in own:
        font.italic = own["italic"] == "true"
    if "pixelHeight" in props:
        font.pixels = props["pixelHeight"]
    return font


# The properties the page follows; any other would change the window in a way
# the page does not show, so the generator stops at it. Those in IGNORED have
# no effect on the page at the values given.
KNOWN_PROPERTIES = {
    "geometry", "windowTitle", "font", "pixelHeight", "palette", "autoFillBackground",
    "accessibleName", "accessibleDescription", "focusPolicy", "pixmap", "alignment", "title",
    "text", "buddy", "frameShape", "frameShadow", "iconSize", "toolButtonStyle", "maxLength",
}
IGNORED = {"textFormat": "Qt::PlainText", "autoDefault": False}
FONT_PARTS = {"family", "bold", "italic"}


def check_properties(name, props):
    for key, value in props.items():
        if key in KNOWN_PROPERTIES or IGNORED.get(key, object()) == value:
            continue
        raise ValueError(f"{name}: property {key} = {value!r} has no counterpart in the page")
    if not set(props.get("font", {})) <= FONT_PARTS:
        raise ValueError(f"{name}: font parts {sorted(props['font'])}, the page knows {FONT_PARTS}")


def read_widget(element, inherited_font):
    props = {p.get("name"): property_value(p) for p in element.findall("property")}
    check_properties(element.get("name"), props)
    font = own_font(props, inherited_font)
    widget = Widget(element.get("class"), element.get("name"), props, font)
    widget.children = [read_widget(child, widget.font) for child in element.findall("widget")]
    return widget


def read_form(ui_path):
    """The form's widget tree."""
    root = ET.parse(ui_path).getroot()
    return read_widget(root.find("widget"), Font())


GROUP_BOXES = ("QGroupBox", "TGroupBox")
# The worksheet in its stored layout: the form's places hold unless its text
# has grown past them, when the page lays it out in one column (fliessend).
STORED_FORM = ":not(.fliessend)"
STORED = ".formular" + STORED_FORM


def number_paint_order(widget, start=0):
    """Numbers the widgets in the order Qt paints them: a parent, then its
    children in the form's order, each with its own children."""
    widget.paint = start
    start += 1
    for child in widget.children:
        start = number_paint_order(child, start)
    return start


def lies_within(inner, outer):
    x, y, width, height = inner.props["geometry"]
    ox, oy, owidth, oheight = outer.props["geometry"]
    return ox <= x and oy <= y and x + width <= ox + owidth and y + height <= oy + oheight


def nest_in_groups(form):
    """Puts each of the form's widgets that lies within one of its group boxes
    into that group, at the same place: the fields of the points are the
    form's own in the window, yet they are what the group "Koordinaten
    eingeben" frames, and a screen reader should find them in it. The widget
    keeps the form's palette, as its parent in the window is the form."""
    groups = [child for child in form.children if child.cls in GROUP_BOXES]
    kept = []
    for child in form.children:
        group = next((g for g in groups if g is not child and lies_within(child, g)), None)
        if group is None:
            kept.append(child)
            continue
        x, y, width, height = child.props["geometry"]
        gx, gy, _, _ = group.props["geometry"]
        child.props = {**child.props, "geometry": (x - gx, y - gy, width, height)}
        own = child.props.get("palette", {})
        child.form_roles = tuple(role for role in group.props.get("palette", {})
                                 if role in PALETTE_ROLES and role not in own)
        group.children.append(child)
    form.children = kept


def edges(widget, axis):
    """Where a widget begins and ends along an axis, 0 across and 1 down."""
    x, y, width, height = widget.props["geometry"]
    return (x, x + width) if axis == 0 else (y, y + height)


def bands(widgets, axis):
    """The widgets in bands along an axis, in order. Down the form, a widget
    joins the band it overlaps at all, so that a label as high as two fields
    holds their row together. Across, it joins the band its middle lies in:
    the form's neighbours often reach a pixel into each other."""
    found = []
    for widget in sorted(widgets, key=lambda w: edges(w, axis)):
        begin, end = edges(widget, axis)
        if found:
            band = found[-1]
            joins = begin < band[1] if axis == 1 else band[0] <= (begin + end) / 2 < band[1]
            if joins:
                band[1] = max(band[1], end)
                band[2].append(widget)
                continue
        found.append([begin, end, [widget]])
    return [band[2] for band in found]


def reading_order(widgets):
    """The widgets of a group as one reads them: in rows from the top, each
    row in columns from the left, each column again in rows, and so on, so
    that a vector's coordinates read from top to bottom and a fraction's
    numerator before its denominator. Widgets that overlap both ways read
    from the top. Gives a widget, or (kind, parts): "zeilen" for rows one
    below the other, "spalten" for columns side by side, "stapel" for a pile
    of overlapping widgets."""
    if len(widgets) == 1:
        return widgets[0]
    rows = bands(widgets, 1)
    if len(rows) > 1:
        return ("zeilen", [reading_order(row) for row in rows])
    columns = bands(widgets, 0)
    if len(columns) > 1:
        return ("spalten", [reading_order(column) for column in columns])
    return ("stapel", sorted(widgets, key=lambda w: (edges(w, 1), edges(w, 0))))


def read_resources(qrc_path):
    """The files of a .qrc by their resource path, ":/prefix/alias"."""
    files = {}
    for resource in ET.parse(qrc_path).getroot().findall("qresource"):
        prefix = resource.get("prefix", "/").rstrip("/")
        for entry in resource.findall("file"):
            files[f":{prefix}/{entry.get('alias') or entry.text}"] = qrc_path.parent / entry.text
    return files


def line_height(pixels):
    return round(pixels * ASCENT) + round(pixels * DESCENT)


def font_declarations(font):
    return [
        f'font-family: "{font.family}", {FALLBACK_FONTS};',
        f"font-size: {font.pixels}px;",
        f"line-height: {line_height(font.pixels)}px;",
        f"font-weight: {'bold' if font.bold else 'normal'};",
        f"font-style: {'italic' if font.italic else 'normal'};",
    ]


def css_color(rgb, alpha):
    r, g, b = rgb
    if alpha == 255:
        return f"#{r:02x}{g:02x}{b:02x}"
    return f"rgba({r}, {g}, {b}, {alpha / 255:.3f})"


def mnemonic(text):
    """A text with Qt's "&" access key: the text without the mark, the key's
    letter in lower case (or None) and the markup with the letter underlined,
    in one inline span: the labels and buttons centre their text by flex
    layout, where the letter's span alone would be an item of its own, and
    the accessibility tree would read a word broken there ("S chließen").
    "&&" is a plain "&"."""
    plain, markup, key = [], [], None
    characters = iter(text)
    for c in characters:
        marked = False
        if c == "&":
            c = next(characters, "")
            marked = c not in ("&", "") and key is None
        plain.append(c)
        if marked:
            key = c.lower()
            markup.append(f'<span class="taste">{html.escape(c)}</span>')
        else:
            markup.append(html.escape(c))
    return "".join(plain), key, f'<span>{"".join(markup)}</span>' if key else "".join(markup)


def alignment(value):
    """Qt alignment flags, a label's left and vertically centred by default,
    as the flex placement of a one-line text."""
    flags = set((value or "Qt::AlignLeft|Qt::AlignVCenter").replace("Qt::", "").split("|"))
    if "AlignCenter" in flags:
        flags |= {"AlignHCenter", "AlignVCenter"}
    horizontal = "start"
    if flags & {"AlignRight", "AlignTrailing"}:
        horizontal = "end"
    if "AlignHCenter" in flags:
        horizontal = "center"
    vertical = "center"
    if "AlignTop" in flags:
        vertical = "start"
    if "AlignBottom" in flags:
        vertical = "end"
    return [f"justify-content: {horizontal};", f"align-items: {vertical};"]


def frame_declarations(widget):
    """A QFrame's line, one pixel wide: a raised panel is light at its top and
    left and dark at its bottom and right, a sunken one the other way round."""
    shape = widget.props.get("frameShape", "QFrame::NoFrame")
    shadow = widget.props.get("frameShadow", "QFrame::Plain")
    if shape == "QFrame::NoFrame":
        return []
    if shadow == "QFrame::Raised":
        return ["border: 1px solid;",
                "border-color: var(--light) var(--dark) var(--dark) var(--light);"]
    if shadow == "QFrame::Sunken":
        return ["border: 1px solid;",
                "border-color: var(--dark) var(--light) var(--light) var(--dark);"]
    return ["border: 1px solid var(--window-text);"]


def text_under_icon(widget, icon_size):
    """Where a tool button puts its icon and the text under it, as Qt's
    common style does: the icon centred in a band four pixels higher than
    itself at the top, the text centred in the rest, which overlaps the band
    by a pixel and keeps a pixel clear at the bottom. Places are inside the
    one-pixel frame."""
    _, _, width, height = widget.props["geometry"]
    icon_width, icon_height = icon_size
    band = icon_height + 4
    return [
        f"#{widget.name} > img {{ left: {(width - 2 - icon_width) // 2}px; top: 2px; }}",
        f"#{widget.name} > span {{ top: {band - 1}px; height: {height - 2 - band}px; }}",
    ]


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG picture")
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


class Worksheet:
    """The form as markup and a style sheet of one rule a widget, and the
    pictures it shows."""

    def __init__(self, form, resources, texts):
        self.form = form
        self.resources = resources
        # The line edits' texts by name as start-up writes them; a field it
        # leaves keeps the form's text.
        self.texts = texts
        self.rules = []
        # The places and sizes of the stored layout, which holds where the
        # screen is as wide as the form (stored_layout).
        self.places = []
        self.pictures = {}  # name in the site: source file
        number_paint_order(form)
        nest_in_groups(form)

    def picture(self, resource, size=None):
        """The <img> attributes of a resource picture, at its own size or the
        given one, with the twice-as-large file beside it for dense screens."""
        source = self.resources[resource]
        name = hashed_name(source.name, source.read_bytes())
        self.pictures[name] = source
        attributes = f'src="{name}"'
        double = source.with_name(f"{source.stem}@2x{source.suffix}")
        if double.is_file():
            double_name = hashed_name(double.name, double.read_bytes())
            self.pictures[double_name] = double
            attributes += f' srcset="{name} 1x, {double_name} 2x"'
        width, height = size or png_size(source)
        return f'{attributes} width="{width}" height="{height}"'

    def style(self, widget, outer_font, *more):
        """The widget's rules: its place, size and place in the painting order
        in the stored layout; the font where it differs from the one it
        inherits, the palette's roles, and more, in both layouts. The size
        is --breite and --hoehe too, for the layout in one column."""
        x, y, width, height = widget.props["geometry"]
        self.places.append(f"{STORED} #{widget.name} {{ left: {x}px; top: {y}px; width: {width}px; "
                           f"height: {height}px; z-index: {widget.paint}; }}")
        declarations = [f"--breite: {width}px;", f"--hoehe: {height}px;"]
        for role in widget.form_roles:
            declarations.append(f"{PALETTE_ROLES[role]}: var({PALETTE_ROLES[role]}-formular);")
        if widget.font != outer_font:
            declarations += font_declarations(widget.font)
        for role, (rgb, alpha) in widget.props.get("palette", {}).items():
            if role in PALETTE_ROLES:
                declarations.append(f"{PALETTE_ROLES[role]}: {css_color(rgb, alpha)};")
            else:
                print(f"generate.py: {widget.name}: palette role {role} not shown", file=sys.stderr)
        for declaration in more:
            declarations += declaration
        self.rules.append(f"#{widget.name} {{ {' '.join(declarations)} }}")

    def attributes(self, widget, *more):
        """id, out of the tab order where the form says so, the accessible
        description, and more. Tab follows the markup's reading order, not
        the window's stored tab order, which begins at the close button and
        leaves OK for after dmin: a page that reads one way and tabs another
        loses a screen reader's user."""
        result = [f'id="{widget.name}"']
        if widget.props.get("focusPolicy") == "Qt::NoFocus" and widget.cls in FOCUSABLE:
            result.append('tabindex="-1"')
        if widget.props.get("accessibleDescription"):
            result.append(f'aria-describedby="{widget.name}-beschreibung"')
        return " ".join(result + [m for m in more if m])

    @staticmethod
    def description(widget):
        """The element an accessible description is read from."""
        text = widget.props.get("accessibleDescription")
        if not text:
            return ""
        return f'<span hidden id="{widget.name}-beschreibung">{html.escape(text)}</span>'

    @staticmethod
    def classes(*names):
        return f'class="{" ".join(n for n in names if n)}"'

    def arranged(self, node, outer_font, indent):
        """A widget, or the parts of reading_order's (kind, parts) in a box of
        that kind: no box at all in the stored layout, the rows and columns
        of the layout in one column."""
        if isinstance(node, Widget):
            return self.markup(node, outer_font, indent)
        kind, parts = node
        inner = "\n".join(self.arranged(part, outer_font, indent + "  ") for part in parts)
        return f'{indent}<div class="{kind}">\n{inner}\n{indent}</div>'

    def arranged_parts(self, widgets, outer_font, indent):
        """The widgets in reading order, as the parts of a box that stacks
        them in rows."""
        if not widgets:
            return ""
        order = reading_order(widgets)
        parts = order[1] if isinstance(order, tuple) and order[0] == "zeilen" else [order]
        return "\n".join(self.arranged(part, outer_font, indent) for part in parts)

    def markup(self, widget, outer_font, indent):
        if widget.cls == "QLabel" and "pixmap" in widget.props:
            element = self.picture_label(widget, outer_font)
        elif widget.cls == "QLabel":
            element = self.label(widget, outer_font)
        elif widget.cls in ("QGroupBox", "TGroupBox"):
            element = self.group_box(widget, outer_font, indent)
        elif widget.cls in ("QLineEdit", "TFloatEdit"):
            element = self.line_edit(widget, outer_font)
        elif widget.cls in ("QPushButton", "QToolButton", "TBitBtn"):
            element = self.button(widget, outer_font)
        else:
            raise ValueError(f"{widget.name}: no markup for class {widget.cls}")
        return f"{indent}{element}{self.description(widget)}"

    def picture_label(self, widget, outer_font):
        self.style(widget, outer_font, alignment(widget.props.get("alignment")))
        picture = self.picture(widget.props["pixmap"])
        alt = html.escape(widget.props.get("accessibleName", ""), quote=True)
        described = ""
        if widget.props.get("accessibleDescription"):
            described = f' aria-describedby="{widget.name}-beschreibung"'
        return f'<div class="bild" id="{widget.name}"><img {picture} alt="{alt}"{described}></div>'

    def label(self, widget, outer_font):
        """A label with a buddy labels that field, and its access key focuses
        it; one with an accessible name is a symbol drawn with text."""
        self.style(widget, outer_font, alignment(widget.props.get("alignment")),
                   frame_declarations(widget))
        filled = "fuellt" if widget.props.get("autoFillBackground") else ""
        classes = self.classes("beschriftung", filled)
        text = widget.props.get("text", "")
        buddy = widget.props.get("buddy")
        # The text in a box of its own, which the page measures to find where
        # grown text no longer fits the stored layout.
        if buddy:
            _, key, markup = mnemonic(text)
            taste = f'data-taste="{key}"' if key else ""
            attributes = self.attributes(widget, taste, f'for="{buddy}"')
            markup = markup if key else f"<span>{markup}</span>"
            return f"<label {classes} {attributes}>{markup}</label>"
        name = widget.props.get("accessibleName")
        named = f'role="img" aria-label="{html.escape(name, quote=True)}"' if name else ""
        return (f"<div {classes} {self.attributes(widget, named)}>"
                f"<span>{html.escape(text)}</span></div>")

    def group_box(self, widget, outer_font, indent):
        """A group of its own children, titled; the etched frame, dark over
        light, runs from half the title's height down, as TGroupBox paints it,
        and the title interrupts it."""
        self.style(widget, outer_font)
        _, _, width, height = widget.props["geometry"]
        frame_top = line_height(widget.font.pixels) // 2
        self.rules.append(f"#{widget.name} > .rahmen {{ top: {frame_top}px; }}")
        self.places.append(
            f"{STORED} #{widget.name} > .rahmen {{ width: {width - 1}px; height: {height - 1 - frame_top}px; }}")
        _, _, title = mnemonic(widget.props.get("title", ""))
        inner = indent + "  "
        children = self.arranged_parts(widget.children, widget.font, inner)
        labelled = f'role="group" aria-labelledby="{widget.name}-titel"'
        return (
            f'<div class="gruppe" {self.attributes(widget, labelled)}>\n'
            f'{inner}<div class="rahmen" aria-hidden="true"></div>\n'
            f'{inner}<span class="titel" id="{widget.name}-titel">{title}</span>\n'
            f"{children}\n{indent}</div>"
        )

    def line_edit(self, widget, outer_font):
        """A line edit. The number field of TFloatEdit asks for no keyboard
        of numbers: none that inputmode names has the digits, a sign and the
        separator on every phone. "decimal" gives an iPhone's decimal pad,
        digits and the separator only, with no key to reach a minus, and
        Android's number class without its sign flag, which Samsung's
        keyboard honours by leaving out the minus; "numeric" gives digits
        alone, and "tel" an iPhone's phone pad, without minus or separator.
        Only the full keyboard has its number layer, with the digits, both
        signs, both separators and the exponent's E, one key away on every
        phone; a field that could not take a negative coordinate would be
        worse than one more key."""
        self.style(widget, outer_font)
        classes = self.classes("zahl" if widget.cls == "TFloatEdit" else "")
        name = widget.props.get("accessibleName")
        attributes = self.attributes(
            widget,
            'type="text" autocomplete="off" spellcheck="false" autocapitalize="off"',
            # A line edit holds at most this many UTF-16 units, as a paste
            # finds; the browser counts the same units.
            f'maxlength="{widget.props.get("maxLength", 32767)}"',
            f'aria-label="{html.escape(name, quote=True)}"' if name else "",
        )
        text = self.texts.get(widget.name, widget.props.get("text", ""))
        value = html.escape(text, quote=True)
        return f'<input {classes} {attributes} value="{value}">'

    def button(self, widget, outer_font):
        """A push or tool button; its access key presses it."""
        plain, key, markup = mnemonic(widget.props.get("text", ""))
        name = widget.props.get("accessibleName")
        attributes = self.attributes(
            widget,
            'type="button"',
            f'data-taste="{key}" aria-keyshortcuts="Alt+{key.upper()}"' if key else "",
            f'aria-label="{html.escape(name, quote=True)}"' if name and name != plain else "",
        )
        icon = CLASS_ICONS.get(widget.cls)
        style = widget.props.get("toolButtonStyle", "Qt::ToolButtonIconOnly")
        layout = ""
        content = markup
        if icon:
            size = widget.props.get("iconSize", (16, 16))
            content = f'<img {self.picture(icon, size)} alt="">'
            if style == "Qt::ToolButtonTextUnderIcon":
                layout = "unter"
                self.rules += text_under_icon(widget, size)
            if style != "Qt::ToolButtonIconOnly":
                content += f"<span>{markup}</span>"
        self.style(widget, outer_font)
        return f'<button {self.classes("knopf", layout)} {attributes}>{content}</button>'

    def main(self):
        """The form's client area, with every widget in it, headed by the
        window's title for screen readers and closed by the line that says
        the outcome of OK to them. Its parts read from the top, those side
        by side from the left: the heading, the points' group with OK, the
        results' group, the sketch, the close button."""
        form = self.form
        _, _, width, height = form.props["geometry"]
        # The form's palette as it is, for the widgets in groups of another.
        kept = " ".join(f"{role}-formular: var({role});" for role in PALETTE_ROLES.values())
        self.rules.append(f"#{form.name} {{ {kept} {' '.join(font_declarations(form.font))} }}")
        self.places.append(f"#{form.name}{STORED_FORM} {{ width: {width}px; height: {height}px; }}")
        parts = sorted(form.children, key=lambda w: (edges(w, 1)[0], edges(w, 0)[0]))
        children = "\n".join(self.arranged(part, form.font, "    ") for part in parts)
        title = html.escape(form.props.get("windowTitle", ""))
        described = ""
        if form.props.get("accessibleDescription"):
            described = f' aria-describedby="{form.name}-beschreibung"'
        # Busy and inert until the computing core is there to answer.
        return (
            f'<main class="formular" id="{form.name}" aria-labelledby="{form.name}-titel"'
            f'{described} data-gespeichert="{self.stored_query()}" aria-busy="true" inert>\n'
            f'    <h1 class="nur-vorgelesen" id="{form.name}-titel">{title}</h1>\n'
            f'{children}\n'
            f'    <p class="nur-vorgelesen" id="ansage" role="status"></p>\n'
            f'  </main>{self.description(form)}'
        )

    def stored_query(self):
        """The screens that show the stored layout: those at least as wide as
        the form. Narrower ones show it in one column. Paper shows it too,
        whatever page size the browser lays the page out for first."""
        _, _, width, _ = self.form.props["geometry"]
        return f"(min-width: {width}px), print"

    def stored_layout(self):
        """The places of the stored layout, unless the worksheet's text has
        grown past them (class fliessend)."""
        rules = "\n".join(f"  {rule}" for rule in self.places)
        return f"@media {self.stored_query()} {{\n{rules}\n}}"


def copy_icons(resources_folder, out):
    """Copies the application icon at the sizes the page names; returns the
    <link> elements, the manifest's list and the files."""
    (out / "icons").mkdir(exist_ok=True)
    links, manifest_icons, files = [], [], []
    for size in TAB_ICONS + APP_ICONS:
        name = f"icons/abstand-{size}.png"
        shutil.copyfile(resources_folder / name, out / name)
        files.append(name)
        if size in TAB_ICONS:
            links.append(f'<link rel="icon" type="image/png" sizes="{size}x{size}" href="{name}">')
        else:
            manifest_icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png"})
    name, size = MASKABLE_ICON
    shutil.copyfile(resources_folder / name, out / name)
    files.append(name)
    manifest_icons.append(
        {"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "maskable"})
    links.append(f'<link rel="apple-touch-icon" href="{name}">')
    return links, manifest_icons, files


def copy_screenshots(out):
    """Copies the screenshots under names with their digest, as the page's
    pictures; returns the manifest's list, each with its size, and the files."""
    manifest_screenshots, files = [], []
    for name, form_factor, label in SCREENSHOTS:
        source = DOCS / name
        named = write_hashed(out, name, source.read_bytes())
        width, height = png_size(source)
        manifest_screenshots.append({"src": named, "sizes": f"{width}x{height}",
                                     "type": "image/png", "form_factor": form_factor,
                                     "label": label})
        files.append(named)
    return manifest_screenshots, files


def write_manifest(form, manifest_icons, manifest_screenshots, out):
    """The web app manifest: web/static's, named with the window's title, with
    the icons and the screenshots."""
    manifest = {"name": form.props["windowTitle"]}
    static = HERE / "static" / "manifest.webmanifest"
    manifest.update(json.loads(static.read_text(encoding="utf-8")))
    manifest["icons"] = manifest_icons
    manifest["screenshots"] = manifest_screenshots
    text = json.dumps(manifest, ensure_ascii=False, indent=2) + "\n"
    (out / "manifest.webmanifest").write_text(text, encoding="utf-8")


def hashed_name(name, data):
    """NAME.DIGEST.SUFFIX: the file's name with ten hex digits of its
    contents' SHA-256 before its suffix."""
    path = Path(name)
    return f"{path.stem}.{hashlib.sha256(data).hexdigest()[:10]}{path.suffix}"


def write_hashed(out, name, data):
    """Writes the file under its hashed name; gives that name."""
    named = hashed_name(name, data)
    (out / named).write_bytes(data)
    return named


class ToolFailed(Exception):
    """A tool this script runs failed; the message holds what it said."""


def run_tool(command, **options):
    """The finished run of command, its output captured; where it fails, a
    ToolFailed that names the command and carries its own error output, so
    that the reason reaches whoever built the site."""
    try:
        run = subprocess.run(command, capture_output=True, **options)
    except OSError as error:
        raise ToolFailed(f"{command[0]} could not be started: {error}") from error
    if run.returncode != 0:
        said = run.stderr if isinstance(run.stderr, str) else run.stderr.decode(errors="replace")
        raise ToolFailed(f"{command[0]} failed with status {run.returncode}:\n{said.rstrip()}")
    return run


# Runs the core under Node, as tests/wasm/glue.mjs does, for the texts that
# start-up writes with either separator.
START_UP = r"""
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
const [script, code] = process.argv.slice(1);
const { default: createAbstand } = await import(pathToFileURL(script));
const core = await createAbstand({ wasmBinary: readFileSync(code) });
const replies = {};
for (const separator of [",", "."]) {
    core.setSeparator(separator);
    replies[separator] = core.start();
}
process.stdout.write(JSON.stringify(replies));
"""


def start_texts(module):
    """The texts start-up writes, by field, with the comma and with the point."""
    run = run_tool(["node", "--input-type=module", "-e", START_UP, "--",
                    str(module / MODULE_SCRIPT), str(module / MODULE_CODE)], text=True)
    texts = {}
    for separator, reply in json.loads(run.stdout).items():
        if reply["message"] or reply["focus"]:
            raise ValueError(f"start-up with {separator!r} answers more than texts: {reply}")
        texts[separator] = dict(reply["writes"])
    return texts


def esbuild(*arguments, source=None):
    """esbuild's output, minified, for the arguments and source text given."""
    run = run_tool(
        ["esbuild", "--minify", "--charset=utf8", "--legal-comments=none", "--log-level=warning",
         *arguments],
        input=source)
    sys.stderr.write(run.stderr.decode())
    return run.stdout


def bundle_script(module, wasm, start_point):
    """page.js with everything it imports, the core's script among them, as
    one module."""
    return esbuild(
        str(HERE / "src" / SCRIPT), "--bundle", "--format=esm",
        f"--alias:abstand-core={(module / MODULE_SCRIPT).resolve()}",
        f"--define:ABSTAND_WASM={json.dumps(wasm)}",
        f"--define:ABSTAND_START_POINT={json.dumps(start_point, ensure_ascii=False)}",
    )


def bundle_style(rules, stored_query):
    """The page's style sheet and the worksheet's rules after it, as one. The
    places and fonts of the widgets are in a file rather than inline, so that
    a host's content policy may forbid inline style. The sheet's media query
    (--gespeichert), the screens that show the stored layout, becomes
    stored_query."""
    sheet = (HERE / "src" / STYLE_SHEET).read_text(encoding="utf-8")
    sheet = sheet.replace("(--gespeichert)", stored_query)
    return esbuild("--loader=css", f"--sourcefile={STYLE_SHEET}",
                   source=(sheet + "\n" + "\n".join(rules) + "\n").encode())


def write_index(form, main, icon_links, style, script, out):
    """index.html from its template, with the worksheet's markup written
    without the line breaks and indents between its elements: every box of
    the worksheet has its place, or is a flex item in one column, so none of
    that white space is shown, and without it the first response fits the
    first window a new TCP connection sends (ten segments, about 14.6 kB)
    when it goes uncompressed, a round trip less before the first paint."""
    main = re.sub(r">\n\s*<", "><", main)
    template = string.Template((HERE / "src" / "index.html").read_text(encoding="utf-8"))
    index = template.substitute(
        title=html.escape(form.props["windowTitle"]),
        description=html.escape(form.props.get("accessibleDescription", ""), quote=True),
        icons="\n  ".join(icon_links),
        style=style,
        script=script,
        worksheet=main,
    )
    (out / "index.html").write_text(index, encoding="utf-8")


def write_service_worker(out, files, hashed):
    """sw.js with the lists of the site's files, those that keep their names
    and those named by their contents, and a cache name that is a digest of
    them all, so that any change makes a new cache."""
    digest = hashlib.sha256()
    for name in sorted(files + hashed):
        digest.update(name.encode() + b"\0")
        digest.update((out / name).read_bytes())
    template = string.Template((HERE / "static" / "sw.js").read_text(encoding="utf-8"))
    worker = template.substitute(
        cache=json.dumps("abstand-" + digest.hexdigest()[:16]),
        files=json.dumps(["./"] + sorted(files), indent=2),
        hashed=json.dumps(sorted(hashed), indent=2),
    )
    (out / "sw.js").write_text(worker, encoding="utf-8")


def compress(out, names):
    """FILE.gz and FILE.br beside each text file and the core's code."""
    paths = [str(out / name) for name in names if Path(name).suffix in COMPRESSED]
    run_tool(["gzip", "-9", "-n", "-k", "-f", *paths])
    run_tool(["brotli", "-q", "11", "-k", "-f", *paths])


def write_site(ui, resources_folder, module, out):
    out.mkdir(parents=True, exist_ok=True)
    form = read_form(ui)
    texts = start_texts(module)
    resources = read_resources(resources_folder / "resources.qrc")
    worksheet = Worksheet(form, resources, texts[","])
    main = worksheet.main()
    icon_links, manifest_icons, icon_files = copy_icons(resources_folder, out)
    for name, source in worksheet.pictures.items():
        shutil.copyfile(source, out / name)
    wasm = write_hashed(out, MODULE_CODE, (module / MODULE_CODE).read_bytes())
    # The markup holds the texts with the comma; the script writes those that
    # differ where the separator is the point.
    start_point = {name: text for name, text in texts["."].items() if texts[","][name] != text}
    script = write_hashed(out, BUNDLE_SCRIPT, bundle_script(module, wasm, start_point))
    style = write_hashed(out, BUNDLE_STYLE, bundle_style(
        worksheet.rules + [worksheet.stored_layout()], worksheet.stored_query()))
    write_index(form, main, icon_links, style, script, out)
    manifest_screenshots, screenshot_files = copy_screenshots(out)
    write_manifest(form, manifest_icons, manifest_screenshots, out)

    files = ["index.html", "manifest.webmanifest", *icon_files]
    hashed = [script, style, wasm, *worksheet.pictures, *screenshot_files]
    write_service_worker(out, files, hashed)
    compress(out, files + hashed + ["sw.js"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ui", required=True, type=Path, help="the form, TForm1.ui")
    parser.add_argument("--resources", required=True, type=Path, help="the resources folder")
    parser.add_argument("--module", required=True, type=Path,
                        help="the folder of the core's abstand.mjs and abstand.wasm")
    parser.add_argument("--out", required=True, type=Path, help="the site folder")
    args = parser.parse_args()
    try:
        write_site(args.ui, args.resources, args.module, args.out)
    except ToolFailed as failure:
        sys.exit(f"web/generate.py: {failure}")


if __name__ == "__main__":
    main()
