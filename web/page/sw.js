// Keeps the game for offline play: on install it stores every file of the
// page (the list and the version are stamped in by the build); later visits
// are answered from that copy first. A new build has a new version, whose
// install replaces the old copy. Scripts, analytics and anything not part of
// the page go to the network as usual.
'use strict';

var CACHE = 'mirthwick-@VERSION@';
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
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
  if (new URL(request.url).origin !== self.location.origin) return;
  // The page itself is the same whatever its query (?script=…&lang=…).
  var options = { ignoreSearch: request.mode === 'navigate' };
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, options).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
