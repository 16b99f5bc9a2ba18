// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The service worker: every file of the site is cached when it installs and
// served from that cache first, so that the page works offline after one
// visit. web/generate.py writes the cache's name, a digest of all the files,
// and their lists: a new build installs a new cache, whole, and removes the
// old one once it takes over.

const CACHE = ${cache};
// Files that keep their names from build to build: fetched past the browser's
// HTTP cache, which may still hold an older build's.
const FILES = ${files};
// Files named with a digest of their contents: any copy of them is right,
// the one the HTTP cache has from the visit that installs the worker too.
const HASHED = ${hashed};

self.addEventListener("install", (event) => {
    const requests = [...FILES.map((file) => new Request(file, { cache: "reload" })), ...HASHED];
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(requests))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith("abstand-") && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
        .then((cached) => cached ?? fetch(event.request)));
});
