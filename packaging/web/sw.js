// The page's offline worker: every file of the page in one cache named by the build's version,
// so that a second visit plays without a network. packaging/web/finish.py writes the version
// and the file list in. A new version fills its own cache whole (or not at all) while the old
// one goes on serving; it takes over when the page asks ('take-over', before a game has begun)
// or when no page of the old version is open, and then drops every older cache.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'whiskerleap-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((name) => new Request(name, {cache: 'reload'})))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('whiskerleap-') && name !== cacheName)
    .map((name) => caches.delete(name)))));
});

// The page's own files come from this version's cache only; anything else (a replay a test
// names) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const page = request.mode === 'navigate';
    let hit = await cache.match(request, {ignoreSearch: page});
    if (!hit && page) hit = await cache.match('index.html');
    return hit || fetch(request);
  })());
});
