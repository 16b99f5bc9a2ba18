// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet's behaviour, as the desktop window's (src/mainwindow/TForm1.cpp):
// start-up fills it with the worked example, OK reads the nine fields and
// computes, and the computing core -- the desktop's own C++ core compiled to
// WebAssembly, abstand.mjs + abstand.wasm -- answers every question about
// numbers. The page writes what the core says, in the order it says it.
//
// web/generate.py bundles this script with the modules it imports, the
// core's abstand.mjs among them, into the one script the page loads, and
// defines ABSTAND_WASM, the name of the core's code in the site, and
// ABSTAND_START_POINT, the texts that start-up writes with the decimal point
// where they differ from those with the comma, which the page's markup holds.

import createAbstand from "abstand-core";
import { NumberField } from "./numberfield.js";
import { showMessage, messageOpen } from "./message.js";
import { connectSolution } from "./loesungsweg.js";
import separators from "./separators.json";

// The worksheet paints from the markup alone, its pictures with it. The
// core's code, most of the first visit's bytes, is fetched once that paint is
// on the screen, so that on a slow line it takes no share of the line from
// what the paint waits for; it compiles while it streams in. On the screen
// means the first contentful paint's entry is there: an animation frame
// runs before its paint, and the paint may reach the screen a frame or more
// later still. A browser without paint timing waits for the load and one
// frame; one that has it but gives no entry, for the load and two seconds.
// A visit that the service worker serves takes the code from its cache, with
// no line to share: at once.
const painted = new Promise((resolve) => {
    const afterLoad = (then) => {
        if (document.readyState === "complete")
            then();
        else
            window.addEventListener("load", then, { once: true });
    };
    // Served by the service worker, or painted before this script ran (an
    // observer would not hear of that paint where a browser buffers none).
    if (navigator.serviceWorker?.controller
        || performance.getEntriesByName("first-contentful-paint").length > 0) {
        resolve();
    } else if (globalThis.PerformanceObserver?.supportedEntryTypes?.includes("paint")) {
        const observer = new PerformanceObserver((entries) => {
            if (entries.getEntriesByName("first-contentful-paint").length > 0) {
                observer.disconnect();
                resolve();
            }
        });
        observer.observe({ type: "paint", buffered: true });
        afterLoad(() => setTimeout(resolve, 2000));
    } else {
        afterLoad(() => requestAnimationFrame(() => setTimeout(resolve)));
    }
});
const coreResponse = painted.then(() => fetch(ABSTAND_WASM, { credentials: "same-origin" }));
const compiledCore = coreResponse.then((response) => {
    if (!response.ok)
        throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
    // Compiling a stream needs the type application/wasm; from a server that
    // sends another, the code is compiled once all of it is there.
    if (response.headers.get("Content-Type")?.toLowerCase() === "application/wasm")
        return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
});

const INPUTS = ["ax", "ay", "az", "bx", "by", "bz", "cx", "cy", "cz"].map((p) => `FloatEdit_${p}`);
// The result fields: each shows the exact value of the number the
// computation wrote into it, for as long as it holds that number.
const RESULTS = ["Edit_konst", "Edit_r", "Edit_rquadrat", "Edit_Zaehler", "Edit_Nenner",
    "Edit_rmin", "Edit_dmin", "Edit_Flaeche"];

const worksheet = document.querySelector(".formular");
const fields = new Map([...worksheet.querySelectorAll("input")].map((input) => [input.id, input]));
const numberFields = new Map();
const tip = document.querySelector(".hinweisfenster");
// The field whose tool tip shows, if any.
let tipField = null;

// The computing core, once loaded.
let core = null;
// The description each field has in the form.
const descriptions = new Map();

function describedBy(field) {
    return document.getElementById(`${field.id}-beschreibung`);
}

// The core's functions, bound in web/core/abstand.cpp, take the page's
// strings as they are and answer with objects.
function loadCore() {
    return new Promise((resolve, reject) => {
        createAbstand({
            // The module made of the code compiled above; a failure there
            // fails the loading, which abstand.mjs would wait for forever.
            instantiateWasm(imports, receive) {
                compiledCore
                    .then((code) => WebAssembly.instantiate(code, imports)
                        .then((instance) => receive(instance, code)))
                    .catch(reject);
                return {};
            },
        }).then(resolve, reject);
    });
}

// The decimal separator of the browser's language; the core takes "," as it
// is and anything else as ".". The first number format that a page makes
// costs a slow phone a tenth of a second, so the common languages are looked
// up in separators.json, which lists the separator the browser's own format
// gives each of them (tests/web/test_page.py holds it against the browser);
// any other language asks the browser.
const knownSeparators = new Map(Object.entries(separators)
    .flatMap(([separator, languages]) => languages.map((tag) => [tag.toLowerCase(), separator])));

function regionalSeparator() {
    const known = knownSeparators.get(navigator.language.toLowerCase());
    if (known)
        return known;
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return parts.find((part) => part.type === "decimal")?.value ?? ".";
}

// Made at the first measurement: a canvas's context costs start-up time.
let context = null;
let contextFont = "";

// Whether a field shows its whole text: a line edit keeps a pixel for the
// caret beside the text.
function fits(field) {
    const style = getComputedStyle(field);
    const font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    context ??= document.createElement("canvas").getContext("2d");
    if (font !== contextFont) {
        context.font = font;
        contextFont = font;
    }
    const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return context.measureText(field.value).width + 1 <= room;
}

// A text wider than its field is shown whole as the field's tool tip; a
// result's exact value, which the core gives while the field shows the number
// it belongs to, follows on a line of its own, and in the field's description.
function updateTip(field, wide = !fits(field)) {
    const lines = [];
    if (wide)
        lines.push(field.value);
    const result = core !== null && RESULTS.includes(field.id);
    const exact = result ? core.exact(field.id, field.value) : "";
    if (exact)
        lines.push(exact);
    field.title = lines.join("\n");
    const description = describedBy(field);
    if (description && result) {
        const own = descriptions.get(field.id);
        description.textContent = exact ? `${own}\n${exact}` : own;
    }
    if (tipField === field)
        showTip(field);
}

// The tool tip a result field shows when the keyboard brings the focus to it,
// just below the field, so that the field stays readable; it shows once the
// key is released, as a key's release would hide it.
function showTip(field) {
    if (!field.title) {
        hideTip();
        return;
    }
    const box = field.getBoundingClientRect();
    tip.textContent = field.title;
    tip.style.left = "0px";
    tip.hidden = false;
    // Within the screen's width, where the field is near its right edge.
    const room = document.documentElement.clientWidth - tip.offsetWidth - 4;
    tip.style.left = `${Math.max(0, Math.min(box.left + 2, room)) + window.scrollX}px`;
    tip.style.top = `${box.bottom + window.scrollY + 16}px`;
    tipField = field;
}

function hideTip() {
    tip.hidden = true;
    tipField = null;
}

let tipAfterKey = null;

for (const name of RESULTS) {
    const field = fields.get(name);
    field.addEventListener("focus", () => {
        tipAfterKey = field.matches(":focus-visible") ? field : null;
    });
    field.addEventListener("keyup", () => {
        if (tipAfterKey === field) {
            tipAfterKey = null;
            showTip(field);
        }
    });
    field.addEventListener("blur", () => {
        tipAfterKey = null;
        // Not another result's, tapped as this one loses the focus.
        if (tipField === field)
            hideTip();
    });
    // A touch screen has no tool tips: a tap on a result shows it, until the
    // next touch anywhere.
    field.addEventListener("pointerup", (event) => {
        if (event.pointerType !== "mouse")
            showTip(field);
    });
}
document.addEventListener("keydown", (event) => {
    if (tipField && !["Shift", "Control", "Alt", "Meta", "AltGraph"].includes(event.key))
        hideTip();
}, true);
document.addEventListener("pointerdown", hideTip, true);
window.addEventListener("resize", hideTip);
// The tool tip is placed on the page; the worksheet scrolls sideways apart
// from it on a narrow screen.
document.querySelector(".rollfeld").addEventListener("scroll", hideTip, { passive: true });

for (const field of fields.values()) {
    const description = describedBy(field);
    descriptions.set(field.id, description ? description.textContent : "");
    field.addEventListener("input", () => updateTip(field));
}

// Carries out a reply of the core: its writes in order, the focus on the field
// whose text it could not read, with that text selected, then its message.
function apply(reply) {
    finish(write(reply), reply);
}

const announcement = document.getElementById("ansage");

let announcing = 0;

// Tells a screen reader the outcome of OK in one sentence, politely: the
// shortest distance and the area. A message's box says itself, by its name
// and description, so the line is left empty then. Emptied first, so that
// the same sentence after another click is said again.
function announce(reply) {
    clearTimeout(announcing);
    announcement.textContent = "";
    if (reply.message)
        return;
    const text = `Der kürzeste Abstand dmin ist ${fields.get("Edit_dmin").value}, `
        + `die Fläche des Dreiecks ABC ist ${fields.get("Edit_Flaeche").value}.`;
    announcing = setTimeout(() => { announcement.textContent = text; }, 50);
}

// In one column the results may lie below the screen's edge after OK: they
// are scrolled into sight, dmin above the area. The stored layout shows them
// where they always are.
function showResults() {
    if (stored.matches && !worksheet.classList.contains("fliessend"))
        return;
    const hidden = (field) => {
        const box = field.getBoundingClientRect();
        return box.top < 0 || box.bottom > document.documentElement.clientHeight;
    };
    for (const name of ["Edit_Flaeche", "Edit_dmin"]) {
        const field = fields.get(name);
        if (hidden(field))
            field.scrollIntoView({ block: "nearest" });
    }
}

// A reply's writes, in order; gives the fields written.
function write(reply) {
    const written = new Set();
    for (const [name, text] of reply.writes) {
        const field = fields.get(name);
        const numberField = numberFields.get(name);
        if (numberField)
            numberField.set(text);
        else
            field.value = text;
        written.add(field);
    }
    return written;
}

// The rest of a reply once its texts are in. Each field written reads from
// its first character, as the tail of a number that does not fit would read
// as another number, and gets its tool tip; measured after all the texts
// went in, the page is laid out once for all of them rather than once each.
function finish(written, reply) {
    for (const field of written) {
        field.setSelectionRange(0, 0);
        field.scrollLeft = 0;
    }
    // All measured before any tip is written: a tip changes the page, and a
    // field measured after that would have the page's style worked out anew.
    const wide = new Map([...written].map((field) => [field, !fits(field)]));
    for (const field of written)
        updateTip(field, wide.get(field));
    if (reply.focus) {
        const field = fields.get(reply.focus);
        field.focus();
        field.select();
    }
    if (reply.message)
        showMessage(reply.message);
}

// The solution of the last start or click, below the worksheet.
const solutionOpener = document.getElementById("Loesungsweg_anzeigen");

// Alt and the underlined letter press a button or focus the field a label
// names, with its text selected, as Qt's mnemonics do.
function accessKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || messageOpen())
        return;
    // By the key's place where it is a letter, which Alt may have changed.
    const letter = /^Key[A-Z]$/.test(event.code)
        ? event.code.slice(3).toLowerCase()
        : event.key.toLowerCase();
    const target = worksheet.querySelector(`[data-taste="${CSS.escape(letter)}"]`);
    if (!target)
        return;
    event.preventDefault();
    event.stopPropagation();
    if (target.tagName === "LABEL") {
        const field = target.control;
        field.focus();
        field.select();
    } else {
        target.focus();
        target.click();
    }
}

// The close button closes the window, as the desktop's does. A browser lets a
// page close only a window that a script opened or one that has shown nothing
// else; otherwise the page is left, as a closed program is: back to the page
// the user came from, or to an empty one.
// Each way is tried only while none before it began to leave: once the
// browser has begun, it may ask whether to leave (beforeunload comes
// first), and another way would ask again, or leave for the empty page
// after the user chose to stay.
function closePage() {
    let leaving = false;
    const begun = () => { leaving = true; };
    window.addEventListener("beforeunload", begun, { once: true });
    window.addEventListener("pagehide", begun, { once: true });
    window.close();
    setTimeout(() => {
        if (leaving || window.closed)
            return;
        if (history.length > 1)
            history.back();
        setTimeout(() => {
            if (!leaving)
                location.replace("about:blank");
        }, 400);
    }, 100);
}


// The browser's own question before the page is left, by the close button,
// Alt+S or otherwise, once the user has changed a field.
function guardLeaving() {
    window.addEventListener("beforeunload", (event) => {
        event.preventDefault();
        // Older browsers ask only when a text is given (and show their own).
        event.returnValue = "";
    });
}

// The stored layout holds while every text of the worksheet fits its place
// (to a pixel, as a font's rounding differs from one system to another);
// text grown larger, by a minimum font size or by wider spacing of letters,
// words and lines, lays the worksheet out in one column instead, where
// nothing is cut off. Measured at start, when the window's size changes and
// whenever a text's box changes its size.
const stored = matchMedia(worksheet.dataset.gespeichert);

function overflows(element) {
    const outer = element.getBoundingClientRect();
    for (const text of element.querySelectorAll(":scope > span, :scope > .titel")) {
        const inner = text.getBoundingClientRect();
        if (inner.width > outer.width + 1 || inner.height > outer.height + 1)
            return true;
    }
    return false;
}

function textGrown() {
    if (!stored.matches)
        return false;
    // Not the symbols drawn with text, the vector's arrow and the fraction's
    // bar, whose ends may be cut off as in the window.
    for (const label of worksheet.querySelectorAll(".beschriftung:not([role=img])"))
        if (overflows(label))
            return true;
    for (const group of worksheet.querySelectorAll(".gruppe")) {
        const title = group.querySelector(".titel");
        if (title.getBoundingClientRect().right > group.getBoundingClientRect().right)
            return true;
    }
    return false;
}

let layoutCheck = 0;

function checkLayout() {
    cancelAnimationFrame(layoutCheck);
    layoutCheck = requestAnimationFrame(() => {
        worksheet.classList.remove("fliessend");
        worksheet.classList.toggle("fliessend", textGrown());
    });
}

function watchTextSize() {
    const observer = new ResizeObserver(checkLayout);
    for (const text of worksheet.querySelectorAll(".beschriftung > span, .titel"))
        observer.observe(text);
    stored.addEventListener("change", checkLayout);
    document.fonts?.addEventListener?.("loadingdone", checkLayout);
    checkLayout();
}

// The worksheet no longer busy, and the line that said so gone.
function loaded() {
    worksheet.removeAttribute("aria-busy");
    document.getElementById("laden")?.remove();
}

async function start() {
    // The markup holds the worked example as start-up writes it with the
    // comma; with the point, the texts that differ are written at once,
    // before the core is there to write them all.
    const regional = regionalSeparator();
    if (regional !== ",") {
        for (const [name, text] of Object.entries(ABSTAND_START_POINT))
            fields.get(name).value = text;
    }
    try {
        core = await loadCore();
    } catch (failure) {
        // The worksheet stays as it is, taking no input: nothing could answer.
        // The one box whose text the core does not give, as there is none:
        // the browser's own line on what failed, which holds nobody's input.
        loaded();
        showMessage({
            caption: "Fehler",
            kind: "error",
            text: `Das Rechenwerk der Seite ließ sich nicht laden: ${failure.message ?? failure}`,
        });
        return;
    }
    const separator = core.setSeparator(regional);

    for (const name of INPUTS) {
        const field = fields.get(name);
        numberFields.set(name, new NumberField(field, core, separator, (text) => {
            const { message } = core.fieldChanged(text);
            // The box follows once the change has returned: whoever changed
            // the text must not wait inside the change for the user.
            if (message)
                setTimeout(() => showMessage(message, field));
        }));
    }

    // Start-up in two turns of the event loop, so that neither holds up the
    // page for long on a slow phone: the core's answer and its texts, then
    // the fields' tool tips, measured once the worksheet takes input.
    const reply = core.start();
    const written = write(reply);
    await new Promise((resolve) => setTimeout(resolve));
    // Until now the worksheet took no input: nothing could answer it.
    const solution = connectSolution(solutionOpener, document.getElementById("loesungsweg"),
        () => core.loesungsweg());
    document.getElementById("Button_OK").addEventListener("click", () => {
        const reply = core.ok(...INPUTS.map((name) => fields.get(name).value));
        apply(reply);
        solution.changed();
        announce(reply);
        if (!reply.focus)
            showResults();
    });
    document.getElementById("BitBtn_Ende").addEventListener("click", closePage);
    document.addEventListener("keydown", accessKey, true);
    loaded();
    worksheet.removeAttribute("inert");
    finish(written, reply);
    // The window starts with the focus on its close button, where Enter or
    // Space would leave the page at once: the page starts in the first field
    // instead, its text selected as Tab selects it, unless start-up focused
    // a field itself or the focus went elsewhere while the core loaded.
    const unfocused = document.activeElement === null || document.activeElement === document.body;
    if (unfocused && !messageOpen() && !reply.focus) {
        const first = worksheet.querySelector("input");
        first.focus({ preventScroll: true });
        first.select();
    }
    // Once anything typed could be lost, leaving the page asks first.
    worksheet.addEventListener("input", guardLeaving, { once: true });
    watchTextSize();

    requestAnimationFrame(() => {
        performance.mark("abstand-ready");
        window.abstandReady = true;
        // The solution below the worksheet, written once it is opened.
        solutionOpener.disabled = false;
    });

    if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
        navigator.serviceWorker.register("sw.js").catch(() => {});
}

start();
