// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The section "Der Lösungsweg" below the worksheet: the solution the core
// writes (loesungsweg(), web/core/abstand.h), each step a heading and
// its lines, fractions set over a bar and roots under one. A screen reader
// and a copy read every fraction and root in its plain form ("102/107",
// "√642"), which a visually hidden text holds beside the set one.

function element(tag, className, ...children) {
    const node = document.createElement(tag);
    if (className)
        node.className = className;
    node.append(...children);
    return node;
}

// The plain form for reading and copying, and the set form, hidden from both.
function setPiece(className, plain, ...set) {
    const shown = element("span", "gesetzt", ...set);
    shown.setAttribute("aria-hidden", "true");
    return element("span", className, element("span", "nur-vorgelesen", plain), shown);
}

function piece(teil) {
    switch (teil.art) {
    case "bruch":
        return setPiece("bruch", `${teil.zaehler}/${teil.nenner}`,
            element("span", "zaehler", teil.zaehler), element("span", "nenner", teil.nenner));
    case "wurzel":
        return setPiece("wurzel", `√${teil.radikand}`,
            element("span", "wurzelzeichen", "√"), element("span", "radikand", teil.radikand));
    default:
        return document.createTextNode(teil.text);
    }
}

// Writes the solution into the section's container, in place of the last.
export function showSolution(container, weg) {
    const steps = weg.schritte.map((schritt) => element("section", "schritt",
        element("h3", "", schritt.titel),
        ...schritt.zeilen.map((zeile) => element("p", "", ...zeile.teile.map(piece)))));
    container.replaceChildren(...steps);
}

// The button that opens the section: shows it, scrolls it into sight and
// takes the focus to its heading, from where a screen reader reads on.
export function connectOpener(button, section) {
    const heading = section.querySelector("h2");
    button.addEventListener("click", () => {
        section.hidden = false;
        button.setAttribute("aria-expanded", "true");
        heading.tabIndex = -1;
        heading.focus({ preventScroll: true });
        section.scrollIntoView({ block: "start", behavior: "smooth" });
    });
}
