// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The message boxes: modal, captioned, one OK button that Enter, Esc and the
// close button all press, as the desktop's shell::ShowMessage shows them
// (src/shell/shell.cpp). Messages often carry what the user typed or pasted:
// the core hands them over as one paragraph (worksheet::EinAbsatz), which the
// box shows as plain text, its middle given up to "…" where it is too wide
// for the screen in the box's font. Boxes asked for while one is open follow
// one after another.

const dialog = document.querySelector("dialog.meldung");
const caption = dialog.querySelector("#meldung-titel");
const paragraph = dialog.querySelector("#meldung-text");
const okButton = dialog.querySelector(".meldung-ok");
const closeButton = dialog.querySelector(".meldung-zu");
const description = dialog.querySelector("#meldung-beschreibung");

const waiting = [];
let current = null;

const ELLIPSIS = "\u2026";

function isHighSurrogate(unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}

function isLowSurrogate(unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

// The text with its middle replaced by "…" so that it is at most `limit`
// wide: as much kept at its start as at its end, never half a surrogate pair.
export function elideMiddle(text, measure, limit) {
    if (measure(text) <= limit)
        return text;
    const cut = (kept) => {
        let head = Math.ceil(kept / 2);
        let tail = text.length - Math.floor(kept / 2);
        if (head > 0 && isHighSurrogate(text.charCodeAt(head - 1)))
            --head;
        if (tail < text.length && isLowSurrogate(text.charCodeAt(tail)))
            ++tail;
        return text.slice(0, head) + ELLIPSIS + text.slice(tail);
    };
    let low = 0;
    let high = text.length - 1;
    while (low < high) {
        const middle = Math.ceil((low + high) / 2);
        if (measure(cut(middle)) <= limit)
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

// The text, shortened in its middle so that the box shows it on a few lines
// of `limit` pixels. A text that begins with a quotation mark quotes what the
// user typed; then the quote alone gives way, down to one line, so that both
// marks and what is said about the quote stay in sight (unless the rest leaves
// the quote too little room). Any other text keeps three lines when the box
// can wrap it at its spaces, else one.
export function elided(text, measure, limit) {
    if (measure(text) <= limit)
        return text;
    if (text.startsWith("'") || text.startsWith('"')) {
        const close = text.lastIndexOf(text[0]);
        if (close > 0) {
            const open = text[0];
            const rest = text.slice(close);
            const room = limit - measure(open) - measure(rest.split(" ")[0]);
            if (room >= limit / 4)
                return open + elideMiddle(text.slice(1, close), measure, room) + rest;
        }
    }
    const wraps = text.split(" ").every((word) => measure(word) <= limit);
    return elideMiddle(text, measure, wraps ? 3 * limit : limit);
}

// The widest line of text the box may take: three quarters of a small
// window, else all of it but 480 pixels, at most 1000, less what the box
// needs beside its text.
function lineLimit(beside, averageCharWidth) {
    const width = document.documentElement.clientWidth;
    const boxLimit = width <= 1024 ? Math.floor((width * 3) / 4) : Math.min(width - 480, 1000);
    return Math.max(boxLimit - beside - averageCharWidth, 0);
}

function measurer(element) {
    const context = document.createElement("canvas").getContext("2d");
    const style = getComputedStyle(element);
    context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    return (text) => context.measureText(text).width;
}

// The kind of a message as a word: what a screen reader says of the box
// before its text, where the eye sees the symbol.
export function messageKind(message) {
    return message.kind === "error" ? "Fehler" : "Hinweis";
}

function open(message) {
    current = message;
    dialog.classList.toggle("info", message.kind !== "error");
    caption.textContent = message.caption;
    // The box is named by its kind and caption and described by its text as
    // shown, before the focus enters, so that a screen reader says all of it
    // then; the caption shown stays the desktop's.
    dialog.setAttribute("aria-label", `${messageKind(message)}: ${message.caption}`);
    paragraph.textContent = "";
    paragraph.style.maxWidth = "";
    dialog.showModal();
    // What the box needs beside its text: its border, the margins and the
    // icon left of the text, the margin right of it.
    const row = paragraph.parentElement;
    const beside = Math.ceil(
        paragraph.getBoundingClientRect().left - dialog.getBoundingClientRect().left
            + parseFloat(getComputedStyle(row).paddingRight) + dialog.clientLeft);
    const measure = measurer(paragraph);
    const limit = lineLimit(beside, Math.ceil(measure("x")));
    paragraph.style.maxWidth = `${limit}px`;
    paragraph.textContent = elided(message.text, measure, limit);
    description.textContent = paragraph.textContent;
    okButton.focus();
}

function closeBox() {
    if (current)
        dialog.close();
}

dialog.addEventListener("close", () => {
    const message = current;
    current = null;
    message.closed();
    if (waiting.length > 0)
        open(waiting.shift());
});

okButton.addEventListener("click", closeBox);
closeButton.addEventListener("click", closeBox);
// Enter presses OK wherever the focus is in the box; Esc cancels, which
// closes the box as well.
dialog.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && !event.isComposing) {
        event.preventDefault();
        closeBox();
    }
});

// Shows a message {caption, kind: "info" | "error", text} once the boxes
// before it are closed. When it closes, the focus goes back to `returnTo`
// (by default what had it when the box was asked for), its selection as it
// was. Resolves once the box is closed.
export function showMessage(message, returnTo = document.activeElement) {
    const selection =
        returnTo && typeof returnTo.selectionStart === "number"
            ? [returnTo.selectionStart, returnTo.selectionEnd, returnTo.selectionDirection]
            : null;
    return new Promise((resolve) => {
        const entry = {
            ...message,
            closed() {
                if (returnTo && returnTo.isConnected) {
                    returnTo.focus({ preventScroll: true });
                    if (selection)
                        returnTo.setSelectionRange(...selection);
                }
                resolve();
            },
        };
        if (current)
            waiting.push(entry);
        else
            open(entry);
    });
}

// Whether a box is open: the worksheet then takes no keys.
export function messageOpen() {
    return current !== null;
}
