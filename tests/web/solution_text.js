// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// solutionText() gives the section "Der Lösungsweg" as a screen reader reads
// it and a copy takes it: every text but what is hidden from both (the
// fractions and roots as set), as worksheet::AlsText writes the solution: the
// heading, then each step's heading and lines, a blank line before each
// step. Run in the page by the tests in both browsers (harness.SOLUTION_TEXT,
// test_firefox.mjs).
function solutionText() {
  const read = node => node.nodeType === Node.TEXT_NODE ? node.textContent
    : node.nodeType !== Node.ELEMENT_NODE || node.getAttribute("aria-hidden") === "true" ? ""
    : [...node.childNodes].map(read).join("");
  const section = document.getElementById("loesungsweg");
  let text = section.querySelector("h2").textContent + "\n";
  for (const step of section.querySelectorAll(".schritt")) {
    text += "\n" + step.querySelector("h3").textContent + "\n";
    for (const line of step.querySelectorAll(".zeile"))
      text += read(line) + "\n";
  }
  return text;
}
