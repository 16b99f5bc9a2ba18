// The service worker: every file of the site is cached when it installs and
// served from that cache first, so that the page works offline after one
// visit. web/generate.py writes the cache's name, a digest of all the files,
// and their list: a new build installs a new cache, whole, and removes the
// old one once it takes over.

const CACHE = ${cache};
const FILES = ${files};

self.addEventListener("install", (event) => {
    // Past the browser's HTTP cache, which may still hold the old build.
    const fresh = FILES.map((file) => new Request(file, { cache: "reload" }));
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(fresh))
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
