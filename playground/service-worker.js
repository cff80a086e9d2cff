// The playground's service worker: it keeps the page, its scripts and every deliverable's engine
// in one cache and answers from it first, so that once the page has been opened it opens and
// plays with the network gone. The build writes in the files and a version made from their
// content (cmake/PlaygroundWorker.cmake): a new build gives a new worker, which fills a cache of
// its own and drops the old one, and the next opening of the page shows the new build.
"use strict";

const cacheName = "playground-@PLAYGROUND_VERSION@";
const pageFiles = ["./", ..."@PLAYGROUND_FILES@".split(" ")];

self.addEventListener("install", (event) => {
  // Past the browser's own HTTP cache: an older copy of a file must not enter a newer cache.
  const fresh = pageFiles.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(fresh))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("playground-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's options ride in its query ("?explain=0"): the kept page answers for all of them.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
