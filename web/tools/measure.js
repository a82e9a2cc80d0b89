// The browser build's figures for docs/web.md:
//   node web/tools/measure.js [SITE]      (after `make web`; SITE defaults to build/web)
// 1. what the first frame needs, gzipped (the service worker's install list);
// 2. a first visit's time to the first title frame through a loopback server
//    that sends gzip and holds each response back by a round trip and the
//    whole link to a bandwidth (slow 4G: 1.6 Mbit/s, 150 ms; fast 4G: 9 Mbit/s, 60 ms);
// 3. the title's frame time, update and draw alone and with the GPU's work,
//    at 844 x 390 points and 1 and 3 device pixels a point.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const REPO = path.resolve(__dirname, '..', '..');
process.env.MIRTHWICK_WEB_SITE = path.resolve(process.argv[2] || path.join(REPO, 'build', 'web'));
const { launchBrowser, newPhone, openGame, scene, waitFor, SITE } = require('../tests/support');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.mp3': 'audio/mpeg' };
const LINKS = [['slow 4G', 1.6e6, 150], ['fast 4G', 9e6, 60]];

function firstFrameFiles() {
  const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
  const files = JSON.parse(/var FILES = (.*);/.exec(worker)[1]).map(([url]) => (url === './' ? 'index.html' : url.slice(2)));
  return [...new Set(files)];
}

// A link of `bitsPerSecond` shared by every response, each first held back by `rttMs`.
function throttledServer(bitsPerSecond, rttMs) {
  const gzipped = new Map();
  let linkFreeAt = 0;  // when the link has sent everything queued so far (ms)
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(SITE, path.normalize(name));
    if (!file.startsWith(SITE + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    const body = gzipped.get(file);
    setTimeout(() => {
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                                'Content-Encoding': 'gzip', 'Cache-Control': 'no-cache' });
      // 16 KB pieces, each when the shared link has carried the ones before.
      const piece = 16 * 1024;
      let offset = 0;
      const send = () => {
        if (offset >= body.length) {
          response.end();
          return;
        }
        const chunk = body.subarray(offset, offset + piece);
        offset += chunk.length;
        const now = Date.now();
        linkFreeAt = Math.max(linkFreeAt, now) + (chunk.length * 8 * 1000) / bitsPerSecond;
        setTimeout(() => response.write(chunk, send), Math.max(0, linkFreeAt - now));
      };
      send();
    }, rttMs);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` })));
}

async function main() {
  const files = firstFrameFiles();
  const sizes = files.map((name) => [name, zlib.gzipSync(fs.readFileSync(path.join(SITE, name)), { level: 9 }).length]);
  const total = sizes.reduce((sum, [, n]) => sum + n, 0);
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`first frame, gzipped: ${mb(total)}`);
  for (const [name, n] of sizes.sort((a, b) => b[1] - a[1]).slice(0, 4)) console.log(`  ${name}: ${mb(n)}`);

  const browser = await launchBrowser();
  try {
    for (const [link, bps, rtt] of LINKS) {
      const { server, origin } = await throttledServer(bps, rtt);
      const context = await newPhone(browser, { deviceScaleFactor: 1 });
      const page = await openGame(context, origin, '?lang=en');
      await scene(page, 'PreloaderLayer', 120);
      const ms = await page.evaluate(() => Module.firstFrameMs);
      console.log(`first visit to the first title frame, ${link} (${bps / 1e6} Mbit/s, ${rtt} ms): ${(ms / 1000).toFixed(1)} s`);
      await context.close();
      server.close();
    }
    const { startServer } = require('../tests/support');
    const { server, origin } = await startServer();
    for (const scale of [1, 3]) {
      const context = await newPhone(browser, { deviceScaleFactor: scale });
      const page = await openGame(context, origin, '?fresh=1&lang=en');
      const title = await scene(page, 'PreloaderLayer', 30);
      const s = await waitFor(page, '5 s of the title', (st) => st.frame >= title.frame + 300, 120);
      console.log(`title at ${844 * scale} x ${390 * scale} pixels: frameMs ${s.frameMs.toFixed(1)} ms, ` +
                  `frameMsWithGpu ${s.frameMsWithGpu.toFixed(1)} ms`);
      await context.close();
    }
    server.close();
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
