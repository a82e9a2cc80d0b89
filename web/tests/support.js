// What the browser tests share: a static server for the built page (and the
// repository's playthrough scripts under /test-scripts/), Debian's chromium
// driven by Playwright in a phone-sized touch context, and readers of what
// the game shows (its state, where a bone is on the page).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const test = require('node:test');
const { chromium } = require('playwright-core');

const REPO = path.resolve(__dirname, '..', '..');
const SITE = path.resolve(process.env.MIRTHWICK_WEB_SITE || path.join(REPO, 'build', 'web'));
const SCRIPTS = path.join(REPO, 'tests', 'scripts');
const FIXTURES = path.join(__dirname, 'fixtures');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.mws': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// Serves SITE at /, SCRIPTS at /test-scripts/ and FIXTURES at /test-fixtures/ on a free loopback port.
// options.site(): the folder served at / now (default SITE); options.headers(file):
// the caching headers of a file (default no-cache, no ETag); options.answer(path,
// response): true when it has answered the request itself. The returned
// `requests` lists every path asked for, in order.
function startServer(options = {}) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const site = options.site ? options.site() : SITE;
    let root = site;
    let name = decodeURIComponent(url.pathname);
    requests.push(name);
    if (options.answer && options.answer(name, response)) return;
    for (const [prefix, folder] of [['/test-scripts/', SCRIPTS], ['/test-fixtures/', FIXTURES]]) {
      if (name.startsWith(prefix)) {
        root = folder;
        name = name.slice(prefix.length - 1);
      }
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    const caching = options.headers ? options.headers(file) : { 'Cache-Control': 'no-cache' };
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', ...caching });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}`, requests }));
  });
}

// Debian's chromium: MIRTHWICK_CHROMIUM, else the first of the usual names on PATH.
function chromiumPath() {
  if (process.env.MIRTHWICK_CHROMIUM) return process.env.MIRTHWICK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set MIRTHWICK_CHROMIUM)');
}

// Headless, WebGL by SwiftShader, none of the browser's own connections (the
// test machine's network is closed). The sandbox stays on unless we are root.
function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    chromiumSandbox: process.getuid() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-quic', '--no-first-run',
           '--autoplay-policy=user-gesture-required'],
  });
}

// A file's server and browser: started before its first test and stopped
// after its last. The returned object holds `origin` and `browser` from then on.
function servedGame() {
  const game = {};
  test.before(async () => {
    ({ server: game.server, origin: game.origin } = await startServer());
    game.browser = await launchBrowser();
  });
  test.after(async () => {
    await game.browser.close();
    game.server.close();
  });
  return game;
}

// A phone on its side: 844 x 390 CSS pixels at 3 device pixels each, touch.
function newPhone(browser, options = {}) {
  return browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true,
                              isMobile: true, locale: 'en-US', ...options });
}

// Opens the page and keeps what it says on the console.
async function openGame(context, origin, query) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.lines.push('pageerror: ' + error.message));
  await page.goto(`${origin}/${query || ''}`);
  return page;
}

async function state(page) {
  try {
    return await page.evaluate(() => {
      if (!window.Module || !Module.calledRun || !Module._mirthwick_state) return {};
      const text = Module.UTF8ToString(Module._mirthwick_state());
      return text ? JSON.parse(text) : {};
    });
  } catch (e) {
    return {};  // the page is between two documents (a reload)
  }
}

// Waits until `test(state)` holds; fails with the last state seen.
async function waitFor(page, what, test, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let last = {};
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(30);
  }
  throw new Error(`waited ${seconds} s for ${what}; the game shows ${JSON.stringify(last)}\n` +
                  page.lines.slice(-15).join('\n'));
}

// Waits until the page has said `line` on the console (now or before).
async function consoleLine(page, line, seconds = 5) {
  if (page.lines.includes(line)) return;
  await page.waitForEvent('console', { predicate: (message) => message.text() === line, timeout: seconds * 1000 });
}

const scene = (page, name, seconds) => waitFor(page, `scene ${name}`, (s) => s.scene === name, seconds);

// The centre of a shown bone on the page in CSS pixels, as the game places
// it, as soon as one shows it: { x, y }.
async function boneOnPage(page, bone, seconds = 5) {
  const end = Date.now() + seconds * 1000;
  let where = '';
  while (!where && Date.now() < end) {
    // A direct call: ccall would wait for the frame the game is in.
    where = await page.evaluate((name) => {
      const size = Module.lengthBytesUTF8(name) + 1;
      const text = Module._malloc(size);
      Module.stringToUTF8(name, text, size);
      const answer = Module.UTF8ToString(Module._mirthwick_bone_on_page(text));
      Module._free(text);
      return answer;
    }, bone);
    if (!where) await page.waitForTimeout(30);
  }
  if (!where) throw new Error(`no shown bone ${bone}; the game shows ${JSON.stringify(await state(page))}`);
  const [x, y] = where.split(' ').map(Number);
  return { x, y };
}

// A real touch on the page at the centre of a shown bone, as soon as one shows it.
async function tapBone(page, bone, seconds = 5) {
  const { x, y } = await boneOnPage(page, bone, seconds);
  await page.touchscreen.tap(x, y);
}

// The canvas: its backing store in pixels and its box on the page in CSS pixels.
function canvasSize(page) {
  return page.evaluate(() => {
    const box = canvas.getBoundingClientRect();
    return { pixels: [canvas.width, canvas.height], css: [box.width, box.height] };
  });
}

// Where the game's 16:9 frame shows on a canvas of `css` CSS pixels: the
// largest 16:9 box that fits, centred between two bars. { x, y, w, h }
function frameOn(css) {
  const w = Math.min(css[0], css[1] * 16 / 9);
  const h = w * 9 / 16;
  return { x: (css[0] - w) / 2, y: (css[1] - h) / 2, w, h };
}

// Where a point shown at `point` on a canvas of `from` CSS pixels shows on one
// of `to` CSS pixels: the same place of the same frame.
function fitted(from, to, point) {
  const a = frameOn(from), b = frameOn(to);
  return { x: b.x + (point.x - a.x) / a.w * b.w, y: b.y + (point.y - a.y) / a.h * b.h };
}

module.exports = { startServer, launchBrowser, servedGame, newPhone, openGame, state, waitFor, consoleLine, scene, boneOnPage, tapBone,
                   canvasSize, frameOn, fitted, SITE };
