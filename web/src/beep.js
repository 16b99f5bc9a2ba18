// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The beep of a refused key: a short tone, as the desktop rings the bell.
// Browsers let a page make sound only after the user has done something on
// it; a refused key is such a deed, so the audio context is made at the
// first beep and not before. window.abstandBeeps counts the beeps, so that
// tests can hear them.

let context = null;
// When the tone last begun ends: a beep while it sounds is heard in it, as
// the bell rung again while ringing, rather than as a louder tone -- a long
// commit refused character by character rings once, not thousands of times.
let toneEnds = 0;

window.abstandBeeps = 0;

export function beep() {
    window.abstandBeeps += 1;
    try {
        context ??= new AudioContext();
        if (context.state === "suspended")
            context.resume();
        const now = context.currentTime;
        if (now < toneEnds)
            return;
        toneEnds = now + 0.1;
        const tone = context.createOscillator();
        const volume = context.createGain();
        tone.type = "sine";
        tone.frequency.value = 880;
        // Rising and falling quickly, so that the tone does not click.
        volume.gain.setValueAtTime(0.0001, now);
        volume.gain.exponentialRampToValueAtTime(0.15, now + 0.005);
        volume.gain.exponentialRampToValueAtTime(0.0001, now + 0.09);
        tone.connect(volume).connect(context.destination);
        tone.start(now);
        tone.stop(now + 0.1);
    } catch {
        // A browser without audio stays silent; the key is refused all the same.
    }
}
