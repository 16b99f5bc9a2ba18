// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The field for one number, as the desktop's TFloatEdit
// (src/MathEdit/TFloatEdit.cpp): every character typed, by a key, an input
// method or the keyboard of a phone, goes through the computing core's key
// filter one code point after another; a refused one beeps. Keys that move
// the caret or delete forward are the browser's; the clipboard and undo
// shortcuts beep and do nothing; every other shortcut beeps too, and is left
// to the browser; Enter and Esc beep. What is pasted or dropped through the
// browser's own menu is not filtered, as on the desktop.
//
// What one key or one commit types goes in as one edit by the browser's own
// editing command, so that the browser's undo (in the field's context menu)
// takes it back in one step.

import { beep } from "./beep.js";

// Keys that move the caret or edit without typing a character.
const NAVIGATION = new Set([
    "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown",
    "Delete", "Tab", "Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super", "Hyper",
    "CapsLock", "NumLock", "ScrollLock", "ContextMenu", "Fn", "FnLock",
]);

// The keyboards' own keys for the clipboard and for undo.
const CLIPBOARD_KEYS = new Set([
    "Copy", "Cut", "Paste", "Undo", "Redo", "Again", "F14", "F16", "F18", "F20",
]);

// The letter a shortcut is known by: the key's own where it is a Latin letter,
// else the letter at that place of a US keyboard, as Qt falls back to.
function shortcutLetter(event) {
    if (/^[a-z]$/i.test(event.key))
        return event.key.toLowerCase();
    return /^Key[A-Z]$/.test(event.code) ? event.code.slice(3).toLowerCase() : "";
}

function hasShortcutModifier(event) {
    return (event.ctrlKey || event.metaKey) && !event.getModifierState("AltGraph");
}

// Whether a key names one printable character: a letter, digit, mark or
// space, rather than a key such as F5 or Tab.
function isPrintable(key) {
    return [...key].length === 1 && !/[\u0000-\u001f\u007f-\u009f]/.test(key);
}

// Copy, cut, paste, undo, redo and select all, by any of their keys.
function isClipboardShortcut(event) {
    if (CLIPBOARD_KEYS.has(event.key))
        return true;
    if (hasShortcutModifier(event) && !event.altKey) {
        if ("acvxyz".includes(shortcutLetter(event)) && shortcutLetter(event) !== "")
            return true;
        if (event.key === "Insert")
            return true;
    }
    return event.shiftKey && !event.ctrlKey && (event.key === "Insert" || event.key === "Delete");
}

export class NumberField {
    // input: the <input>; core: the computing core; changed(text): called
    // after every change of the text.
    constructor(input, core, separator, changed) {
        this.input = input;
        this.core = core;
        this.separator = separator;
        this.changed = changed;
        this.applying = false;
        this.composition = null;
        // A shortcut refused at its key: the character some systems type for
        // it (Meta and a letter on Linux) is refused with it, not once more.
        this.shortcutRefused = false;
        this.notified = input.value;
        input.addEventListener("keydown", (event) => this.keyDown(event));
        input.addEventListener("keypress", (event) => this.keyPress(event));
        for (const type of ["keyup", "blur"])
            input.addEventListener(type, () => { this.shortcutRefused = false; });
        input.addEventListener("beforeinput", (event) => this.beforeInput(event));
        input.addEventListener("input", (event) => {
            if (!event.isComposing)
                this.notify();
        });
        input.addEventListener("compositionstart", () => this.compositionStart());
        input.addEventListener("compositionend", (event) => this.compositionEnd(event));
    }

    // The text a key types, as the filter sees it: the control characters of
    // Backspace, Enter and Esc, the regional separator for the keypad's
    // decimal key. Keys that type a character leave it to beforeinput.
    typedBy(event) {
        switch (event.key) {
        case "Backspace":
            return "\b";
        case "Enter":
            return "\r";
        case "Escape":
            return "\x1b";
        }
        const keypad = event.code === "NumpadDecimal" || event.code === "NumpadComma";
        if (keypad && (event.key === "." || event.key === ","))
            return this.separator;
        return "";
    }

    keyDown(event) {
        this.shortcutRefused = false;
        if (event.isComposing || event.keyCode === 229 || event.defaultPrevented)
            return;
        const clipboard = isClipboardShortcut(event);
        if (!clipboard && NAVIGATION.has(event.key))
            return;
        if (clipboard) {
            event.preventDefault();
            beep();
            return;
        }
        const typed = this.typedBy(event);
        if (typed === "") {
            // A shortcut's key types a control character, which the field
            // refuses; the browser's own shortcuts (a new tab, reloading,
            // zooming) still do what they do. A function key types nothing.
            if (hasShortcutModifier(event) && isPrintable(event.key)) {
                this.shortcutRefused = true;
                beep();
            }
            return;
        }
        event.preventDefault();
        // A shortcut's key types a control character: Ctrl+Backspace too.
        if (hasShortcutModifier(event))
            beep();
        else
            this.type(typed);
    }

    // A key that types some other control character, as a keyboard may map
    // one, has no name to tell it by and types nothing in the browser; the
    // filter refuses it all the same, with a beep.
    keyPress(event) {
        const code = event.charCode;
        const control = code > 0 && (code < 0x20 || (code >= 0x7f && code <= 0x9f));
        if (!control || hasShortcutModifier(event))
            return;
        event.preventDefault();
        this.type(String.fromCharCode(code));
    }

    beforeInput(event) {
        if (this.applying)
            return;
        switch (event.inputType) {
        case "insertText":
        case "insertReplacementText":
        case "insertFromComposition": {
            event.preventDefault();
            if (this.shortcutRefused && event.inputType === "insertText")
                break;
            if (event.inputType === "insertFromComposition")
                this.composition = null;  // typed here, not when it ends
            const text = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
            this.type(text);
            break;
        }
        case "insertTranspose":
        case "insertFromYank":
            // Editing shortcuts of their own on some systems: refused as
            // every shortcut is.
            event.preventDefault();
            beep();
            break;
        case "insertLineBreak":
        case "insertParagraph":
            event.preventDefault();
            break;
        default:
            // Pasting, dropping, cutting, deleting, undoing and an input
            // method's composing are the browser's.
            break;
        }
    }

    // Types a text one code point after another, each judged by the filter
    // against the text the ones before it have left; a refused one beeps.
    // What they make of the text goes in as one edit, however many there are.
    type(text) {
        const input = this.input;
        const typed = this.filtered(input.value, input.selectionStart, input.selectionEnd, text);
        if (typed.edits === 1)
            this.replace(typed.last.start, typed.last.start + typed.last.length,
                typed.last.backspace ? "" : typed.last.inserted);
        else if (typed.edits > 1)
            this.become(typed.text, typed.caret);
    }

    // The text and caret after typing `typed` over the selection [start, end)
    // of `text`, beeping for each refused code point; with the number of
    // accepted edits and the last of them.
    filtered(text, start, end, typed) {
        if ([...typed].length > 1) {
            // A long commit in one call to the core, rather than one for each
            // of its characters with the whole text each way.
            const all = this.core.type(text, start, end, typed);
            for (let i = 0; i < all.refused; ++i)
                beep();
            return { text: all.text, caret: all.caret, edits: all.edits, last: all.last };
        }
        let edits = 0;
        let last = null;
        for (const character of typed) {
            const edit = this.core.filter(text, start, end, character.codePointAt(0));
            if (!edit.accepted) {
                beep();
                continue;
            }
            ++edits;
            last = edit;
            text = edit.text;
            start = end = edit.caret;
        }
        return { text, caret: start, edits, last };
    }

    // Replaces [start, end) of the text by `text` through the browser's
    // editing, so that undo takes it back, and leaves the caret after it.
    replace(start, end, text) {
        const input = this.input;
        if (start === end && text === "")
            return;
        input.setSelectionRange(start, end);
        this.applying = true;
        let done;
        try {
            done = text === ""
                ? document.execCommand("delete")
                : document.execCommand("insertText", false, text);
        } finally {
            this.applying = false;
        }
        if (!done) {
            // A browser without the editing command: the same edit, without undo.
            input.setRangeText(text, start, end, "end");
            this.notify();
        }
    }

    // An input method shows what is being composed in the field, as the
    // browser does; what it commits is typed through the filter over the
    // text and selection that were there when composing began.
    compositionStart() {
        const input = this.input;
        this.composition = {
            text: input.value,
            start: input.selectionStart,
            end: input.selectionEnd,
        };
    }

    compositionEnd(event) {
        const before = this.composition;
        this.composition = null;
        if (!before)
            return;
        const input = this.input;
        const committed = input.value;
        // The browser has already put the commit into the text, as one step
        // of its undo: that step is taken back and the commit typed anew, so
        // that undo later leads back to the text before composing.
        if (committed !== before.text) {
            this.applying = true;
            try {
                document.execCommand("undo");
            } finally {
                this.applying = false;
            }
        }
        if (input.value === before.text) {
            input.setSelectionRange(before.start, before.end);
            this.type(event.data ?? "");
            this.notify();
            return;
        }
        // Where the browser's undo did something else, the text is put
        // right by a single edit instead.
        if (input.value !== committed) {
            this.applying = true;
            try {
                document.execCommand("redo");
            } finally {
                this.applying = false;
            }
        }
        const typed = this.filtered(before.text, before.start, before.end, event.data ?? "");
        this.become(typed.text, typed.caret);
        this.notify();
    }

    // Turns the text into `target` by one edit of the part that differs, and
    // puts the caret at `caret`; where the field's length limit cut the edit
    // short, after what went in, as typing stops at the limit.
    become(target, caret) {
        const now = this.input.value;
        let head = 0;
        while (head < now.length && head < target.length && now[head] === target[head])
            ++head;
        let tail = 0;
        while (tail < now.length - head && tail < target.length - head
            && now[now.length - 1 - tail] === target[target.length - 1 - tail])
            ++tail;
        if (now !== target)
            this.replace(head, now.length - tail, target.slice(head, target.length - tail));
        const value = this.input.value;
        if (value !== target)
            caret = value.length - tail;
        this.input.setSelectionRange(caret, caret);
    }

    // Tells the worksheet of a changed text, once for each change.
    notify() {
        if (this.input.value === this.notified)
            return;
        this.notified = this.input.value;
        this.changed(this.notified);
    }

    // Writes a text as the program does, unfiltered.
    set(text) {
        this.input.value = text;
        this.notify();
    }
}
