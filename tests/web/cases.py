# SPDX-FileCopyrightText: 2026 The abstand developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Seeded random worksheets for the comparison of the page with the desktop.

A case is the nine texts of the input fields, ax ay az bx by bz cx cy cz.
Most cases hold numbers only, so that the computation runs to its end and
every result's digits are compared; a few hold a text that is no number, a
number beyond the double range, or the other separator, so that the click
stops at that field with what it has shown so far.
"""

import random

DIGITS = "0123456789"


def _digits(rng, low, high):
    return "".join(rng.choice(DIGITS) for _ in range(rng.randint(low, high)))


def _sign(rng):
    return rng.choice(["", "", "", "-", "+"])


def _integer(rng):
    return _sign(rng) + str(rng.choice([rng.randint(0, 9), rng.randint(0, 999),
                                        rng.randint(0, 10**9)]))


def _decimal(rng, separator):
    whole = rng.choice(["", "0", str(rng.randint(0, 99)), _digits(rng, 1, 6)])
    fraction = _digits(rng, 1, 8) if whole else _digits(rng, 1, 8)
    return _sign(rng) + whole + separator + fraction


def _exponent(rng, separator):
    mantissa = rng.choice([str(rng.randint(1, 9)), _decimal(rng, separator).lstrip("+-")])
    letter = rng.choice("eE")
    power = rng.choice([str(rng.randint(0, 30)), "-" + str(rng.randint(0, 30)),
                        "+" + str(rng.randint(0, 300)), "-" + str(rng.randint(290, 330))])
    return _sign(rng) + mantissa + letter + power


def _zero(rng, separator):
    return rng.choice(["0", "-0", "+0", "0" + separator + "000", "0e0", "-0" + separator + "0E-5",
                       "00000", separator + "0"])


def _long(rng, separator):
    whole = _digits(rng, 15, 40)
    if rng.random() < 0.5:
        return _sign(rng) + whole
    return _sign(rng) + whole[:rng.randint(1, 5)] + separator + whole


def _edge(rng, separator):
    """Near and beyond the ends of the double range."""
    return rng.choice([
        "1" + separator + "7976931348623157E308",
        "1" + separator + "7976931348623158e308",
        "1" + separator + "797693134862316E308",  # rounds beyond the largest double
        "-1" + separator + "8e308",
        "1e308", "-1E308", "9e307",
        "2" + separator + "2250738585072014E-308",
        "4" + separator + "9e-324", "2e-324", "-3e-320", "1e-400",
        "1e400", "-1e400", "1e4932", "1e5000",
    ])


def _invalid(rng, separator):
    other = "." if separator == "," else ","
    return rng.choice([
        "", " ", "abc", "1e", "e5", separator, "-", "+", "1" + separator + "2" + separator + "3",
        "1e5e5", "--5", "+-5", "1 2", "12a", "0x10", "∞", "١٢", "１２", "5" + separator + "e",
        "2" + other + "5", "1" + other + "5e3", " 7 ", "\t5", "1e+", "INF", "NAN", "😀", "\x16",
        "'quoted'", "\"5\"",
    ])


def _long_invalid(rng, separator):
    """A pasted text too long for a box, or one with a line separator, a tab
    or a direction mark, which a box shows as one paragraph. (Not "\n" or
    "\r": a browser's single-line field cannot hold them, its paste turns
    them into spaces or drops them, where the desktop's keeps them.)"""
    return rng.choice([
        _digits(rng, 100, 3000) + rng.choice(["x", separator + separator, " "]) + _digits(rng, 1, 50),
        "1\u20282", "\u202e12", "5\u2029", "\t\t7", "'" + _digits(rng, 200, 400) + "'",
    ])


def number(rng, separator):
    """One text that reads as a number (or lies beyond the range now and then)."""
    kind = rng.random()
    if kind < 0.30:
        return _integer(rng)
    if kind < 0.62:
        return _decimal(rng, separator)
    if kind < 0.79:
        return _exponent(rng, separator)
    if kind < 0.87:
        return _zero(rng, separator)
    if kind < 0.97:
        return _long(rng, separator)
    return _edge(rng, separator)


def _small(rng):
    return rng.randint(-20, 20)


def case(rng, separator):
    """Nine texts: plain points, A = B, C on g, or a field that is no number."""
    kind = rng.random()
    if kind < 0.10:
        a = [number(rng, separator) for _ in range(3)]
        c = [number(rng, separator) for _ in range(3)]
        return a + list(a) + c
    if kind < 0.20:
        # C on g through A and B: C = A + t (B - A), in integers and halves.
        a = [_small(rng) for _ in range(3)]
        b = [_small(rng) for _ in range(3)]
        t = rng.choice([-2, -1, 0.5, 2, 3, 1.5])
        c = [p + t * (q - p) for p, q in zip(a, b)]
        texts = [str(v) for v in a + b] + [format(v, "g").replace(".", separator) for v in c]
        return texts
    texts = [number(rng, separator) for _ in range(9)]
    if kind < 0.32:
        texts[rng.randrange(9)] = _invalid(rng, separator)
    elif kind < 0.35:
        texts[rng.randrange(9)] = _long_invalid(rng, separator)
    return texts


def cases(seed, count, separator):
    rng = random.Random(seed)
    fixed = [
        # The worked example, the tests' own rows, and both zero vectors.
        ["3", "-4", "1", "-2", "5", "2", "1", "7", "-6"],
        ["0", "0", "0", "1", "1", "1", "2", "2", "2"],
        ["1", "2", "3", "1", "2", "3", "0", "0", "0"],
        ["0", "0", "0", "5E-155", "0", "0", "-1E154", "0", "0"],
        ["0", "0", "0", "0", "0", "0", "0", "0", "0"],
    ]
    return fixed + [case(rng, separator) for _ in range(count)]


# What a typing case types: mostly what a number is made of, now and then a
# character the field refuses, a space or a letter, an umlaut or an emoji.
KEYS = "0123456789" * 3 + ",.,.eE+-+-" + " xä😀"


def typing(seed, count):
    """Typing cases: a field, its text (as pasted), a selection, and keys
    typed over it."""
    rng = random.Random(seed ^ 0x5EED)
    result = []
    for _ in range(count):
        text = rng.choice(["", "0", number(rng, rng.choice(",.")), _digits(rng, 1, 4),
                           "-" + _digits(rng, 1, 3) + "e" + _digits(rng, 1, 2)])
        start = rng.randint(0, len(text))
        end = rng.choice([start, start, rng.randint(start, len(text))])
        keys = "".join(rng.choice(KEYS) for _ in range(rng.randint(1, 8)))
        result.append({"field": "FloatEdit_" + rng.choice("abc") + rng.choice("xyz"),
                       "text": text, "start": start, "end": end, "keys": keys})
    return result
