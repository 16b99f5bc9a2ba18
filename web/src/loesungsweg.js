// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The section "Der Lösungsweg" below the worksheet: the solution the core
// writes (loesungsweg(), web/core/abstand.h), each step a heading and
// its lines, fractions set over a bar and roots under one. A screen reader
// and a copy by selection read every fraction and root in its plain form
// ("102/107", "√642"), which a visually hidden text in the line's flow holds
// beside the set one; the button "Kopieren" copies the core's plain text.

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
    return element("span", className, element("span", "klartext", plain), shown);
}

function piece(teil) {
    switch (teil.art) {
    case "bruch": {
        // Numerator and denominator as the style's generated text
        // (page.css), which a copy skips: a block of the line's own text
        // after the fraction would break the copied line there.
        const fraction = setPiece("bruch", teil.klartext);
        Object.assign(fraction.lastChild.dataset, { zaehler: teil.zaehler, nenner: teil.nenner });
        return fraction;
    }
    case "wurzel":
        return setPiece("wurzel", teil.klartext,
            element("span", "wurzelzeichen", "√"), element("span", "radikand", teil.radikand));
    default:
        return document.createTextNode(teil.text);
    }
}

// Writes the solution into the section's container, in place of the last,
// and its title, which names the points, into the section's heading. Each
// line a block of its own, with no margin, which a copy by selection ends
// with one line break, not two.
export function showSolution(container, weg) {
    const heading = container.closest("section")?.querySelector("h2");
    if (heading)
        heading.textContent = weg.titel;
    const steps = weg.schritte.map((schritt) => element("section", "schritt",
        element("h3", "", schritt.titel),
        ...schritt.zeilen.map((zeile) => element("div", "zeile", ...zeile.teile.map(piece)))));
    container.replaceChildren(...steps);
}

// The text onto the clipboard: through the clipboard API, else, where the
// browser refuses it (no secure context, no permission), by the copy command
// on a scratch field. Gives whether either took it.
async function copyText(text) {
    try {
        await navigator.clipboard.writeText(text);
        return true;
    } catch {
        const focused = document.activeElement;
        const scratch = element("textarea", "kopierfeld");
        scratch.value = text;
        scratch.readOnly = true;
        scratch.setAttribute("aria-hidden", "true");
        scratch.tabIndex = -1;
        document.body.append(scratch);
        scratch.select();
        let copied = false;
        try {
            copied = document.execCommand("copy");
        } catch {
            copied = false;
        }
        scratch.remove();
        focused?.focus({ preventScroll: true });
        return copied;
    }
}

// The button that shows and hides the section, and the section: the
// solution is written when the section opens, anew on each OK while it is
// open, and before the page is printed, where it follows the worksheet
// whether open or not. solve() gives the core's solution. Gives changed(),
// for each OK.
export function connectSolution(opener, section, solve) {
    const steps = section.querySelector(".loesungsweg-schritte");
    const heading = section.querySelector("h2");
    const copier = section.querySelector(".loesungsweg-kopieren");
    const status = section.querySelector(".loesungsweg-meldung");
    // The plain text of the solution in the section; null while that is
    // older than the last click.
    let text = null;

    function write() {
        if (text !== null)
            return;
        const weg = solve();
        showSolution(steps, weg);
        text = weg.text;
    }

    function show(open) {
        if (open)
            write();
        section.hidden = !open;
        opener.setAttribute("aria-expanded", String(open));
        opener.textContent = open ? "Lösungsweg ausblenden" : "Lösungsweg anzeigen";
        status.textContent = "";
    }

    // Opened, the focus goes to its heading, from where a screen reader
    // reads on; closed by the button, the focus stays on the button.
    opener.addEventListener("click", () => {
        if (!section.hidden) {
            show(false);
            return;
        }
        show(true);
        heading.tabIndex = -1;
        heading.focus({ preventScroll: true });
        section.scrollIntoView({ block: "start", behavior: "smooth" });
    });
    // Esc on the button or in the section closes it, the focus back on the
    // button.
    opener.closest(".loesungsweg-bereich").addEventListener("keydown", (event) => {
        if (event.key !== "Escape" || event.defaultPrevented || section.hidden)
            return;
        event.preventDefault();
        show(false);
        opener.focus();
    });
    copier.addEventListener("click", async () => {
        write();
        status.textContent = "";
        const copied = await copyText(text);
        status.textContent = copied ? "Der Lösungsweg ist in der Zwischenablage."
            : "Der Browser lässt nicht kopieren: markieren Sie den Lösungsweg und kopieren Sie ihn mit Strg+C.";
    });
    window.addEventListener("beforeprint", write);

    return {
        changed() {
            text = null;
            if (!section.hidden)
                write();
        },
    };
}
