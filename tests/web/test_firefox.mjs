// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page in Debian's Firefox ESR, headless, driven over WebDriver BiDi
// by npm's puppeteer-core as a user drives it: real key events and mouse
// clicks, the message boxes closed by Enter and Esc. The page must behave as
// it does in Chromium (tests/web/test_page.py): both read what it shows from
// expected.json.
//
//     node --test-reporter=tap tests/web/test_firefox.mjs
//
// ABSTAND_SITE: the site (build-web/site); ABSTAND_NPM: the folder into which
// tests/web/run installs tests/web/npm (puppeteer-core); ABSTAND_AXE: axe-core's
// script, without which the accessibility check is skipped, or fails where
// ABSTAND_REQUIRE_AXE=1. Runs on Node.js 18 (Debian 12's) and later.

import { after, afterEach, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const expected = JSON.parse(fs.readFileSync(path.join(here, "expected.json"), "utf8"));
const solutionText = fs.readFileSync(path.join(here, "solution_text.js"), "utf8");
const npmFolder = process.env.ABSTAND_NPM
    ?? path.join(process.env.XDG_CACHE_HOME ?? path.join(os.homedir(), ".cache"), "abstand", "web-tests");
const puppeteer = (() => {
    try {
        return createRequire(path.join(npmFolder, "package.json"))("puppeteer-core");
    } catch (failure) {
        throw new Error(`no puppeteer-core in ${npmFolder} (ABSTAND_NPM; tests/web/run installs it): `
            + failure.message);
    }
})();

const FIREFOX = "/usr/bin/firefox-esr";
// Each test's bound, a page load and every key of it included.
const BOUND = { timeout: 90_000 };

const { inputs: INPUTS, shown: SHOWN, results: RESULTS } = expected.fields;
const { same_as_a: SAME_AS_A, overflow: OVERFLOW } = expected.messages;
// The worksheet's client size, as the desktop's form stores it, and a phone's.
const [STORED, PHONE] = [expected.screens.worksheet, expected.screens.phone]
    .map(([width, height]) => ({ width, height }));

function typedOf(row) {
    return row.points ? INPUTS.map((name, i) => [name, row.points[Math.floor(i / 3)][i % 3]])
        : row.typed;
}

// The site served as test_page.py serves it (harness.Server), by harness.py
// run as a program, which serves until its input closes.
let server = null;
let siteUrl = "";

async function serve() {
    server = spawn("/usr/bin/python3", [path.join(here, "harness.py")],
        { stdio: ["pipe", "pipe", "inherit"] });
    const lines = readline.createInterface({ input: server.stdout });
    const url = await new Promise((resolve, reject) => {
        lines.once("line", resolve);
        server.once("exit", (code) => reject(new Error(`harness.py ended (${code}) before serving`)));
    });
    lines.close();
    return url.trim();
}

function stopServing() {
    if (server && server.exitCode === null) {
        server.stdin.end();
        const killer = setTimeout(() => server.kill(), 2000);
        server.once("exit", () => clearTimeout(killer));
    }
}

// One headless Firefox in the given language (de-DE gives the page the comma,
// en-US the point), its profile in a fresh folder of its own.
async function launch(language) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "abstand-firefox-"));
    try {
        const browser = await puppeteer.launch({
            browser: "firefox",
            executablePath: FIREFOX,
            headless: true,
            userDataDir: profile,
            defaultViewport: { width: 1000, height: 800 },
            extraPrefsFirefox: { "intl.accept_languages": language },
            protocolTimeout: 60_000,
        });
        return { browser, profile };
    } catch (failure) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw failure;
    }
}

// Closes the browser, which puppeteer started as a child of this process:
// by its own id where closing hangs. Then the profile goes.
async function close(session) {
    if (!session)
        return;
    const { browser, profile } = session;
    const child = browser.process();
    try {
        await Promise.race([browser.close(), new Promise((_, reject) =>
            setTimeout(() => reject(new Error("Firefox did not close")), 15_000))]);
    } catch {
        child?.kill("SIGKILL");
    } finally {
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// A page of one browser, and what it logged as errors since the last look.
class Worksheet {
    constructor(session) {
        this.session = session;
        this.errors = [];
    }

    async open() {
        this.page = await this.session.browser.newPage();
        this.page.on("pageerror", (error) => this.errors.push(String(error.message ?? error)));
        this.page.on("console", (message) => {
            if (message.type() === "error")
                this.errors.push(message.text());
        });
        // Once a field was changed the page asks before it is left; each
        // test's fresh load answers that it may.
        this.page.on("dialog", (dialog) => {
            if (dialog.type() === "beforeunload")
                dialog.accept();
        });
    }

    takeErrors() {
        return this.errors.splice(0);
    }

    // Loads the page and waits for the start-up's results: the page sets
    // window.abstandReady in the animation frame after writing them.
    async load() {
        await this.page.goto(siteUrl);
        await this.page.waitForFunction(() => window.abstandReady === true,
            { timeout: 20_000, polling: 20 });
    }

    evaluate(fn, ...args) {
        return this.page.evaluate(fn, ...args);
    }

    texts(names = SHOWN) {
        return this.evaluate((names) => names.map((n) => document.getElementById(n).value), names);
    }

    exactLines(names = RESULTS) {
        return this.evaluate((names) => names.map(
            (n) => document.getElementById(n).title.split("\n").pop()), names);
    }

    // The focused element's id, and whether it is a field with all its text selected.
    focused() {
        return this.evaluate(() => {
            const f = document.activeElement;
            return [f.id, f.tagName === "INPUT" && f.selectionStart === 0
                && f.selectionEnd === f.value.length];
        });
    }

    beeps() {
        return this.evaluate(() => window.abstandBeeps);
    }

    // Lets the timers that follow a change or a click run.
    settle() {
        return this.evaluate(() => new Promise((done) => setTimeout(() => setTimeout(done, 0), 20)));
    }

    // Presses each of the keys: a character, a key's name, or a chord of
    // names and a character joined by "+".
    async keys(keys) {
        const keyboard = this.page.keyboard;
        for (const key of keys) {
            const chord = key.length > 1 && key.includes("+") ? key.split("+") : [key];
            for (const held of chord.slice(0, -1))
                await keyboard.down(held);
            await keyboard.press(chord.at(-1));
            for (const held of chord.slice(0, -1).reverse())
                await keyboard.up(held);
        }
    }

    // Replaces a field's text as a user does: into it with all its text
    // selected, as Tab leaves it, and typed over, every key through the
    // field's filter. Gives the text the field then holds.
    async typeInto(name, text) {
        await this.evaluate((name) => {
            const field = document.getElementById(name);
            field.focus();
            field.select();
        }, name);
        if (text === "")
            await this.keys(["Backspace"]);
        else
            await this.keys([...text]);
        return (await this.texts([name]))[0];
    }

    // Clicks the element with the mouse once it stands still, as a user
    // does: the page scrolls smoothly to the solution as it opens.
    async click(name) {
        await this.page.waitForFunction((name) => new Promise((done) => {
            const top = () => document.getElementById(name).getBoundingClientRect().top;
            const first = top();
            requestAnimationFrame(() => requestAnimationFrame(() => done(top() === first)));
        }), { timeout: 5000, polling: 10 }, name);
        await this.page.click(`#${name}`);
    }

    openBox() {
        return this.evaluate(() => {
            const dialog = document.querySelector("dialog.meldung");
            if (!dialog.open)
                return null;
            return {
                caption: dialog.querySelector("#meldung-titel").textContent,
                text: dialog.querySelector("#meldung-text").textContent,
                info: dialog.classList.contains("info"),
                focus: document.activeElement.className,
                buttons: [...dialog.querySelectorAll(".meldung-knoepfe button")]
                    .map((b) => b.textContent),
            };
        });
    }

    // How many boxes have closed since the page loaded.
    closedCount() {
        return this.evaluate(() => {
            const dialog = document.querySelector("dialog.meldung");
            if (window.testClosedBoxes === undefined) {
                window.testClosedBoxes = 0;
                dialog.addEventListener("close", () => { window.testClosedBoxes += 1; });
            }
            return window.testClosedBoxes;
        });
    }

    // Reads every box as it opens and closes it by the key; gives them in order.
    async closeBoxes(key = "Enter") {
        const shown = [];
        for (;;) {
            const closed = await this.closedCount();
            await this.settle();
            const box = await this.openBox();
            if (box === null)
                return shown;
            shown.push(box);
            await this.keys([key]);
            await this.page.waitForFunction((closed) => window.testClosedBoxes > closed,
                { timeout: 2000, polling: 10 }, closed)
                .catch(() => assert.fail(`the box ${JSON.stringify(box)} stayed open after ${key}`));
        }
    }

    // A field focused with the text set as pasted (past the key filter), the
    // selection [start, end), and no beeps counted.
    prepare(name, text, start, end) {
        return this.evaluate((name, text, start, end) => {
            const field = document.getElementById(name);
            field.focus();
            field.value = text;
            field.dispatchEvent(new InputEvent("input", { inputType: "insertFromPaste", bubbles: true }));
            field.setSelectionRange(start, end);
            window.abstandBeeps = 0;
        }, name, text, start, end);
    }

    async solution() {
        return (await this.evaluate(`${solutionText}\nsolutionText();`)).split("\n");
    }
}

// A field's text as a key filter row marks it: "|" the caret, "[...]" the
// selection; gives the text and the selection [start, end) in UTF-16 units,
// as the field counts them.
function unmarked(marked) {
    if (marked.includes("|")) {
        const [before, rest] = marked.split("|");
        return [before + rest, before.length, before.length];
    }
    const [before, rest] = marked.split("[");
    const [selected, after] = rest.split("]");
    return [before + selected + after, before.length, before.length + selected.length];
}

before(async () => {
    siteUrl = await serve();
}, BOUND);

after(() => stopServing());

// A browser for the tests of one language; each test loads the page anew,
// and must leave no error logged.
function inFirefox(language) {
    const sheet = { session: null, page: null };
    before(async () => {
        sheet.session = await launch(language);
        sheet.page = new Worksheet(sheet.session);
        await sheet.page.open();
    }, BOUND);
    after(() => close(sheet.session), BOUND);
    afterEach(() => {
        if (sheet.page)
            assert.deepEqual(sheet.page.takeErrors(), [], "the page logged errors");
    });
    return sheet;
}

// The worked example as start-up shows it, with the given separator.
async function checkStartUp(page, separator) {
    assert.deepEqual(await page.texts(INPUTS), expected.start.inputs);
    assert.deepEqual(await page.texts(),
        expected.start.shown.map((text) => text.replace(",", separator)));
    // The first field has the focus, its text selected.
    assert.deepEqual(await page.focused(), ["FloatEdit_ax", true]);
    assert.deepEqual(await page.exactLines(), expected.start.exact.map((e) => `exakt: ${e}`));
    assert.equal(await page.openBox(), null);
    // The line that said the core was loading is gone.
    assert.equal(await page.evaluate(() => document.getElementById("laden")), null);
}

// Types the texts, clicks OK, and checks the fields and the boxes, each
// captioned as the desktop's, with one button, an information's or an error's.
async function clickThrough(page, row) {
    const boxes = [];
    for (const [name, text] of typedOf(row)) {
        assert.equal(await page.typeInto(name, text), text, `${name} refused part of ${text}`);
        boxes.push(...await page.closeBoxes());
    }
    await page.click("Button_OK");
    boxes.push(...await page.closeBoxes());
    assert.deepEqual(await page.texts(), row.shown);
    assert.deepEqual(boxes.map((box) => box.text), row.messages);
    for (const box of boxes) {
        assert.equal(box.caption, expected.caption);
        assert.equal(box.info, box.text === SAME_AS_A);
        assert.deepEqual(box.buttons, ["OK"]);
    }
}

describe("the page in Firefox, in German", () => {
    const sheet = inFirefox("de-DE");

    it("starts with the worked example and the comma", BOUND, async () => {
        await sheet.page.load();
        await checkStartUp(sheet.page, ",");
    });

    describe("OK, after typing", () => {
        for (const row of expected.ok_click.rows) {
            it(row.name, BOUND, async () => {
                await sheet.page.load();
                await clickThrough(sheet.page, row);
            });
        }
    });

    describe("the key filter", () => {
        before(() => sheet.page.load(), BOUND);
        for (const group of expected.key_filter.groups) {
            for (const [name, before, keys, after, beeps] of group.rows) {
                it(name, BOUND, async () => {
                    const page = sheet.page;
                    const [text, start, end] = unmarked(before);
                    await page.prepare("FloatEdit_ax", text, start, end);
                    assert.deepEqual(await page.closeBoxes(), []);
                    await page.keys(keys);
                    await page.settle();
                    const shown = await page.evaluate(() => {
                        const f = document.getElementById("FloatEdit_ax");
                        return [f.value, f.selectionStart, f.selectionEnd];
                    });
                    assert.deepEqual([...shown, await page.beeps()], [...unmarked(after), beeps]);
                    assert.equal(await page.openBox(), null);
                });
            }
        }
    });

    describe("the message boxes", () => {
        for (const key of ["Enter", "Escape"]) {
            it(`A = B says so in an information, closed by ${key}; the worksheet takes no keys meanwhile`,
                BOUND, async () => {
                    const page = sheet.page;
                    await page.load();
                    for (const [name, text] of typedOf(expected.ok_click.rows[2]))
                        await page.typeInto(name, text);
                    await page.click("Button_OK");
                    await page.settle();
                    const box = await page.openBox();
                    assert.deepEqual([box.caption, box.text, box.info, box.focus],
                        [expected.caption, SAME_AS_A, true, "meldung-ok"]);
                    // Keys typed at the box go nowhere into the worksheet;
                    // Shift+Tab and Tab go to the close button and back.
                    const before = await page.texts(INPUTS);
                    await page.keys(["7", "Shift+Tab", "7", "Tab"]);
                    assert.deepEqual(await page.texts(INPUTS), before);
                    assert.equal((await page.openBox()).focus, "meldung-ok");
                    assert.equal((await page.closeBoxes(key)).length, 1);
                    assert.equal(await page.openBox(), null);
                });
        }

        // After the box the field with the refused text has the focus and its
        // text selected, whatever had it before, whichever key closed the box.
        const refused = [
            ["point under comma", "FloatEdit_by", "2.5", "Enter",
                "'2.5' ist kein gültiger Fließkommawert."],
            ["empty field", "FloatEdit_cz", "", "Escape", "'' ist kein gültiger Fließkommawert."],
            ["beyond the double range", "FloatEdit_bz", "1e400", "Enter", OVERFLOW],
        ];
        for (const [name, field, text, key, message] of refused) {
            it(`${name}: the field selected once the box is closed by ${key}`, BOUND, async () => {
                const page = sheet.page;
                await page.load();
                await page.typeInto(field, text);
                await page.closeBoxes(key);
                await page.evaluate(() => document.getElementById("BitBtn_Ende").focus());
                await page.click("Button_OK");
                const boxes = await page.closeBoxes(key);
                assert.deepEqual(boxes.map((box) => [box.caption, box.text, box.info]),
                    [[expected.caption, message, false]]);
                assert.deepEqual(await page.focused(), [field, true]);
            });
        }
    });

    describe("der Lösungsweg", () => {
        async function state(page) {
            return [
                await page.evaluate(() => {
                    const opener = document.getElementById("Loesungsweg_anzeigen");
                    return [!document.getElementById("loesungsweg").hidden,
                        opener.getAttribute("aria-expanded"), opener.textContent];
                }),
                (await page.focused())[0],
            ].flat();
        }
        const hidden = [false, "false", "Lösungsweg anzeigen"];

        it("shows and hides by its button and by Esc", BOUND, async () => {
            const page = sheet.page;
            await page.load();
            assert.deepEqual(await state(page), [...hidden, "FloatEdit_ax"]);
            // Not written before it is first opened.
            assert.deepEqual(await page.solution(), ["Der Lösungsweg", ""]);
            await page.click("Loesungsweg_anzeigen");
            // A screen reader goes on from the section's heading.
            assert.deepEqual(await state(page),
                [true, "true", "Lösungsweg ausblenden", "loesungsweg-titel"]);
            const lines = await page.solution();
            assert.deepEqual(lines.slice(0, 3), expected.solution.head);
            for (const line of expected.solution.holds)
                assert.ok(lines.includes(line), line);
            // The numerator over its bar and the denominator, the radicand
            // under its bar. Firefox gives the generated text's computed
            // value as the style writes it, attr(...), where Chromium gives
            // the attribute's text: that text is read from the attribute.
            assert.deepEqual(await page.evaluate(() => {
                const fraction = document.querySelector('#loesungsweg .bruch > [data-zaehler="102"]');
                const [over, under] = ["::before", "::after"].map((p) => getComputedStyle(fraction, p));
                const generated = (content) => content.replace(/^attr\(([-\w]+)\)$/,
                    (_, name) => JSON.stringify(fraction.getAttribute(name)));
                const radicand = document.querySelector("#loesungsweg .wurzel .radikand");
                return [getComputedStyle(fraction).flexDirection, generated(over.content),
                    over.borderBottomStyle, generated(under.content),
                    getComputedStyle(radicand).borderTopStyle];
            }), ["column", '"102"', "solid", '"107"', "solid"]);
            // The button hides it, the focus staying on the button; Esc in
            // the section or on the button hides it, the focus on the button.
            await page.click("Loesungsweg_anzeigen");
            assert.deepEqual(await state(page), [...hidden, "Loesungsweg_anzeigen"]);
            for (const start of ["loesungsweg-titel", "Loesungsweg_kopieren", "Loesungsweg_anzeigen"]) {
                if ((await state(page))[0] === false)
                    await page.click("Loesungsweg_anzeigen");
                await page.evaluate((id) => document.getElementById(id).focus(), start);
                await page.keys(["Escape"]);
                assert.deepEqual(await state(page), [...hidden, "Loesungsweg_anzeigen"], start);
            }
        });

        it("is written anew on each OK while it is shown, a message's end too", BOUND, async () => {
            const page = sheet.page;
            await page.load();
            await page.click("Loesungsweg_anzeigen");
            const row = expected.ok_click.rows.find((r) => r.messages[0] === SAME_AS_A);
            for (const [name, text] of typedOf(row))
                await page.typeInto(name, text);
            await page.click("Button_OK");
            assert.deepEqual((await page.closeBoxes()).map((box) => box.text), [SAME_AS_A]);
            const lines = await page.solution();
            assert.deepEqual(lines.slice(-3), [`Meldung: ${SAME_AS_A}`, "Die Rechnung endet hier.", ""]);
            assert.equal(lines[0], "Lösungsweg: A(1 | 2 | 3), B(1 | 2 | 3), C(0 | 0 | 0)");
        });
    });

    // axe-core finds no violation, at the stored width and on a phone's, with
    // the solution hidden and shown.
    describe("accessibility", () => {
        const axePath = process.env.ABSTAND_AXE;
        const axe = axePath && fs.existsSync(axePath) ? fs.readFileSync(axePath, "utf8") : null;
        const skip = axe === null && process.env.ABSTAND_REQUIRE_AXE !== "1"
            ? "no axe-core (ABSTAND_AXE)" : false;
        for (const size of [STORED, PHONE]) {
            it(`axe-core at ${size.width}x${size.height}`, { ...BOUND, skip }, async () => {
                assert.ok(axe, `no axe-core at ${axePath} (ABSTAND_AXE)`);
                const page = sheet.page;
                await page.page.setViewport(size);
                try {
                    await page.load();
                    await page.evaluate(axe);
                    for (const solution of ["hidden", "shown"]) {
                        const violations = await page.evaluate(() => axe.run(document).then(
                            (result) => result.violations.map(
                                (v) => [v.id, v.nodes.map((n) => n.target.join(" "))])));
                        assert.deepEqual(violations, [], `the solution ${solution}`);
                        await page.click("Loesungsweg_anzeigen");
                    }
                } finally {
                    await page.page.setViewport({ width: 1000, height: 800 });
                }
            });
        }
    });
});

describe("the page in Firefox, in English", () => {
    const sheet = inFirefox("en-US");

    it("starts with the point, and computes with it", BOUND, async () => {
        await sheet.page.load();
        await checkStartUp(sheet.page, ".");
        await clickThrough(sheet.page, {
            points: [["0", "0", "0"], ["1", "1", "1"], ["0.5", "0.5", "0.5"]],
            shown: ["0", "0", "0", "1", "1", "1", "3", "-3", "0.75", "1.5", "3", "0.5", "0", "0"],
            messages: [],
        });
    });
});
