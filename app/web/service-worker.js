// Keeps the page's files so that the game starts without a network. Each build has its
// own cache, named after what it holds: the page, its program and its data come from
// one build, never mixed. A new build's worker fills its own cache, waits until no page
// of the old one is open, then takes over and drops the old cache.
const build = '@BUILD@';
const files = @FILES@;
const cacheName = 'driftaway-' + build;

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so that every file comes from this build.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('driftaway-') && name !== cacheName)
    .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let file = url.pathname.slice(scope.pathname.length);
  if (file === '') file = 'driftaway.html';
  if (!files.includes(file)) return;
  // The page's address carries the game's flags; the page is the same for all of them.
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(file, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
