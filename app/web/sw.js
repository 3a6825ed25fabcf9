// Keeps the page playable offline: the bundle is cached when the worker installs, and every
// later fetch goes to the network first (a new build is picked up at once) and falls back to the
// cache when there is no network.
const CACHE = 'corvalin-page';
const BUNDLE = [
  './',
  'index.html',
  'corvalin.js',
  'corvalin.wasm',
  'corvalin.data',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'loading-background.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(BUNDLE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((cached) => cached || Response.error())),
  );
});
