// A new build reaches the player: after a deploy, the first launch fetches it
// in the background and the second runs it, whatever caching headers the
// server sends; one cache remains; and a first visit downloads each large
// file once (the service worker's download is the page's).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startServer, launchBrowser, newPhone, openGame, scene, SITE } = require('./support');

const TITLE = 'PreloaderLayer';
const LARGE = ['/mirthwick.wasm', '/mirthwick.data', '/mirthwick.js'];

// Two builds of the site: the one built, and a later one whose main.js
// marks itself and whose service worker has a new version.
function twoBuilds() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'mirthwick-deploy-'));
  const before = path.join(folder, 'before');
  const after = path.join(folder, 'after');
  fs.cpSync(SITE, before, { recursive: true });
  fs.cpSync(SITE, after, { recursive: true });
  fs.appendFileSync(path.join(after, 'main.js'), '\nwindow.mirthwickDeployed = "after";\n');
  const worker = path.join(after, 'sw.js');
  const text = fs.readFileSync(worker, 'utf8');
  const version = /var CACHE = '(mirthwick-[^']+)'/.exec(text)[1];
  fs.writeFileSync(worker, text.replace(version, version + '-after'));
  return { folder, before, after, cache: version + '-after' };
}

const SERVERS = [
  ['old file dates', () => ({ 'Last-Modified': 'Mon, 01 Jan 2024 00:00:00 GMT' })],
  ['max-age=600', () => ({ 'Cache-Control': 'max-age=600' })],
  ['no-cache without an ETag', () => ({ 'Cache-Control': 'no-cache' })],
];

// Waits until the page's origin keeps one cache, named `name`.
async function onlyCache(page, name, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  let keys = [];
  while (Date.now() < end) {
    keys = await page.evaluate(() => caches.keys());
    if (keys.length === 1 && keys[0] === name) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${seconds} s for the one cache ${name}; there are ${JSON.stringify(keys)}`);
}

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(async () => { await browser.close(); });

for (const [what, headers] of SERVERS) {
  test(`a server sending ${what}: one download per file, the new build on the second launch, one cache`, async () => {
    const builds = twoBuilds();
    let served = builds.before;
    const { server, origin, requests } = await startServer({ site: () => served, headers });
    const context = await newPhone(browser, { deviceScaleFactor: 1 });
    try {
      const page = await openGame(context, origin, '?lang=en');
      await scene(page, TITLE, 20);
      for (const file of LARGE) {
        assert.equal(requests.filter((name) => name === file).length, 1, `${file} downloaded once`);
      }
      assert.equal(await page.evaluate(() => window.mirthwickDeployed), undefined);

      served = builds.after;
      await page.reload();  // the first launch after the deploy: the old build, the new one downloading
      await scene(page, TITLE, 20);
      await onlyCache(page, builds.cache);
      await page.reload();  // the second: the new build
      await scene(page, TITLE, 20);
      assert.equal(await page.evaluate(() => window.mirthwickDeployed), 'after');
      assert.deepEqual(await page.evaluate(() => caches.keys()), [builds.cache]);
    } finally {
      await context.close();
      server.close();
      fs.rmSync(builds.folder, { recursive: true, force: true });
    }
  });
}
