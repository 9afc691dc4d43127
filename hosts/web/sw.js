// Keeps the browser game for starts without a network: the page, its program and its packages come from this
// build's cache first. A new build's worker fills its own cache in the background (reusing the unchanged hashed
// files of the old one, and fetching the new versions of the languages the player had), waits until the game is
// closed, and removes the old cache when it takes over at the next start.
const BUILD = null; // the build's file lists, written in by package_web.py
const CACHE = 'lexavo-' + BUILD.id;
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;
const scope = new URL(self.registration.scope);

function local(path) {
  return new URL(path, scope).href;
}

async function fill() {
  const cache = await caches.open(CACHE);
  const wanted = new Set(BUILD.shell.concat(BUILD.precache));
  const older = (await caches.keys()).filter((name) => name.startsWith('lexavo-') && name !== CACHE);
  for (const name of older) {
    for (const request of await (await caches.open(name)).keys()) {
      const language = request.url.match(/\/lang-([A-Z]+)\.[0-9a-f]{12}\.pack$/);
      if (language && BUILD.languages[language[1]]) BUILD.languages[language[1]].forEach((u) => wanted.add(u));
    }
  }
  for (const path of wanted) {
    const url = local(path);
    if (await cache.match(url)) continue;
    const kept = HASHED.test(path) ? await caches.match(url) : null;
    if (kept) await cache.put(url, kept);
    // The page, manifest and icons are asked again of the server; hashed files may come from the HTTP cache.
    else await cache.add(new Request(url, { cache: HASHED.test(path) ? 'default' : 'no-cache' }));
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  const names = (await caches.keys()).filter((name) => name.startsWith('lexavo-') && name !== CACHE);
  await Promise.all(names.map((name) => caches.delete(name)));
  // The first visit's page is kept from now on; a new build only ever starts with a new page.
  if (!names.length) await self.clients.claim();
})()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const path = url.pathname.slice(scope.pathname.length);
  const page = request.mode === 'navigate' && (path === '' || path === 'index.html');
  // The cloud, the feeds and anything else of the origin go to the network as they would without a worker.
  if (!page && !HASHED.test(path) && !BUILD.shell.includes(path)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(page ? local('index.html') : request, { ignoreSearch: page });
    if (hit) return hit;
    const answer = await fetch(request);
    if (answer.ok && HASHED.test(path)) await cache.put(request, answer.clone());
    return answer;
  })());
});
