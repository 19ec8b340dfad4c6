// The site's offline copy: every file of one build, kept together in a cache
// named by the build, so the game starts without the network after one
// visit. tools/web/build.sh writes the build's version and file list in.
// A page is served from the cache of the worker that controls it: a newer
// build's worker fills its own cache and takes over only when no page of the
// old build runs (or one that has not started the game asks it to), so an
// old wasm never meets a new data pack.
//
// On a first visit the page has just downloaded the game itself; it puts
// what it got into this build's cache before it registers the worker (the
// page knows its build too), so the worker fetches only what the page did
// not put there: each file crosses the network once.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "zerant-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const missing = [];
    for (const file of FILES) {
      if (!(await cache.match(new URL(file, self.location).href))) missing.push(file);
    }
    // Straight from the server, never from the browser's own cache: a file
    // kept there may be of an older build.
    await cache.addAll(missing.map((file) => new Request(file, { cache: "reload" })));
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("zerant-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  // The folder is its index page; the page's command line is no other file.
  const key = url.pathname.endsWith("/") ? new URL("index.html", url).href : url.href;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
