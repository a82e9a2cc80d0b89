// Keeps the game for offline play. On install it downloads every file the
// first frame needs (the list, their sizes and the build's version are
// stamped in by the build) past the browser's HTTP cache, so a server's old
// dates or max-age never put the previous build's files into a new build's
// cache; the pages waiting for it hear how far it got. One cache per build:
// activating deletes the others. Later requests are answered from the cache;
// music is fetched when the game first asks for a track, then kept too.
// Scripts, analytics and anything not part of the page go to the network.
'use strict';

var CACHE = 'mirthwick-@VERSION@';
var FILES = @FILES@;
var LATER = /\/music\//;

function tell(message) {
  return self.clients.matchAll({ includeUncontrolled: true, type: 'window' }).then(function (clients) {
    clients.forEach(function (client) { client.postMessage(message); });
  });
}

// A response to keep: the body as it arrived (decoded), the type kept.
function keepable(response, chunks) {
  var headers = new Headers();
  var type = response.headers.get('Content-Type');
  if (type) headers.set('Content-Type', type);
  return new Response(new Blob(chunks, { type: type || '' }), { status: 200, headers: headers });
}

// One file from the network (never the HTTP cache), counting its bytes.
function download(url, onBytes) {
  return fetch(new Request(url, { cache: 'reload' })).then(function (response) {
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    var reader = response.body.getReader();
    var chunks = [];
    function next() {
      return reader.read().then(function (part) {
        if (part.done) return keepable(response, chunks);
        chunks.push(part.value);
        onBytes(part.value.byteLength);
        return next();
      });
    }
    return next();
  });
}

self.addEventListener('install', function (event) {
  var total = FILES.reduce(function (sum, file) { return sum + file[1]; }, 0);
  var loaded = 0;
  var told = 0;
  function counted(bytes) {
    loaded += bytes;
    if (Date.now() - told < 100) return;
    told = Date.now();
    tell({ mirthwick: 'progress', loaded: loaded, total: total });
  }
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      return download(file[0], counted).then(function (response) { return cache.put(file[0], response); });
    }));
  }).then(function () {
    return tell({ mirthwick: 'progress', loaded: total, total: total });
  }).then(function () {
    return self.skipWaiting();
  }).catch(function (error) {
    // Nothing half-kept: the page loads from the network and says why.
    return caches.delete(CACHE).then(function () {
      return tell({ mirthwick: 'failed', error: String(error) });
    }).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) {
      return key.indexOf('mirthwick-') === 0 && key !== CACHE;
    }).map(function (key) { return caches.delete(key); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself is the same whatever its query (?script=…&lang=…).
  var options = { ignoreSearch: request.mode === 'navigate' };
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, options).then(function (hit) {
      if (hit) return hit;
      if (!LATER.test(url.pathname)) return fetch(request);
      return fetch(new Request(request.url, { cache: 'reload' })).then(function (response) {
        if (response.ok) cache.put(request.url, response.clone());
        return response;
      });
    });
  }));
});
