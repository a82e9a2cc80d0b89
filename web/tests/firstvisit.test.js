// The first visit: the page's own loading bar in the player's language from
// the first byte to the first frame; what the first frame needs kept small;
// music fetched as the game first plays a track, then kept for offline play.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const os = require('node:os');
const { execFileSync } = require('node:child_process');
const { servedGame, newPhone, openGame, scene, waitFor, SITE } = require('./support');

const game = servedGame();
const TITLE = 'PreloaderLayer';
const MB = 1000 * 1000;

test('the loading bar speaks the player\'s language from the first byte and goes at the first frame', async () => {
  for (const [locale, label] of [['zh-CN', '正在加载'], ['en-US', 'Loading']]) {
    const context = await newPhone(game.browser, { locale, deviceScaleFactor: 1 });
    // Everything the bar says, as it says it.
    await context.addInitScript(() => {
      window.barTexts = [];
      document.addEventListener('DOMContentLoaded', () => {
        const bar = document.getElementById('progress');
        const seen = () => {
          if (getComputedStyle(bar).display !== 'none') window.barTexts.push(bar.textContent);
        };
        seen();
        new MutationObserver(seen).observe(bar, { subtree: true, childList: true, characterData: true });
      });
    });
    const page = await openGame(context, game.origin, '?fresh=1');
    await scene(page, TITLE, 20);
    const texts = await page.evaluate(() => window.barTexts);
    assert.ok(texts.length >= 2, JSON.stringify(texts));
    assert.equal(texts[0], `${label}… 0%`);
    for (const line of texts) assert.match(line, /^(正在加载|正在启动|Loading|Starting)… \d+%$/);
    assert.ok(texts.some((line) => line.startsWith(label) && !line.endsWith(' 0%')), 'the bar moves');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('progress')).display), 'none');
    await context.close();
  }
});

test('what the first frame needs is at most 3.4 MB gzipped, its data at most 2.2 MB; music is not part of it', () => {
  const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
  const files = JSON.parse(/var FILES = (.*);/.exec(worker)[1]).map(([url]) => (url === './' ? 'index.html' : url.slice(2)));
  const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(SITE, name)), { level: 9 }).length;
  const sizes = Object.fromEntries([...new Set(files)].map((name) => [name, gzipped(name)]));
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  assert.ok(total <= 3.4 * MB, `first frame ${total} bytes gzipped: ${JSON.stringify(sizes)}`);
  assert.ok(sizes['mirthwick.data'] <= 2.2 * MB, `data ${sizes['mirthwick.data']} bytes gzipped`);
  assert.ok(!files.some((name) => name.includes('music/')), 'no music track before the first frame');
  assert.ok(fs.existsSync(path.join(SITE, 'music', 'audio', 'bg', 'bg0.mp3')), 'the tracks beside the page');
});

test('a track is fetched when the game first plays it, plays, and is kept for offline play', async () => {
  const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  const title = await scene(page, TITLE, 20);
  assert.equal(title.music, 'audio/bg/bg0.mp3');
  await page.waitForFunction(() => Module.mirthwickMusic && Module.mirthwickMusic['audio/bg/bg0.mp3'] === 'ready',
                             null, { timeout: 10000 });
  // Only the track met so far has come.
  assert.deepEqual(Object.keys(await page.evaluate(() => Module.mirthwickMusic)), ['audio/bg/bg0.mp3']);
  assert.ok(await page.evaluate(() => FS.stat('/assets/audio/bg/bg0.mp3').size > 1000), 'the track is in place');
  // The service worker keeps the track (one cache, holding it). The cache
  // answers asynchronously and waitForFunction does not wait for a promise:
  // each poll starts a look, and a later poll reads what it found.
  await page.waitForFunction(() => {
    if (window.trackKept === undefined) {
      window.trackKept = null;
      caches.keys().then(async (keys) => {
        window.trackKept = keys.length === 1 && !!(await (await caches.open(keys[0])).match('music/audio/bg/bg0.mp3'))
          ? true : undefined;
      });
    }
    return window.trackKept === true;
  }, null, { polling: 100, timeout: 5000 });

  // Offline, the title's track still plays; the game goes on where a track never met cannot come.
  await context.setOffline(true);
  await page.reload();
  await scene(page, TITLE, 20);
  await page.waitForFunction(() => Module.mirthwickMusic && Module.mirthwickMusic['audio/bg/bg0.mp3'] === 'ready',
                             null, { timeout: 10000 });
  await context.close();
});

test('the frame time with the GPU\'s work grows with the pixels drawn', async () => {
  const figures = {};
  for (const scale of [1, 3]) {
    const context = await newPhone(game.browser, { deviceScaleFactor: scale });
    const page = await openGame(context, game.origin, '?fresh=1&lang=en');
    const title = await scene(page, TITLE, 20);
    const settled = await waitFor(page, 'sampled frames', (s) => s.frame >= title.frame + 40 && s.frameMsWithGpu > 0, 30);
    figures[scale] = settled;
    await context.close();
  }
  const [small, large] = [figures[1], figures[3]];
  assert.ok(large.frameMsWithGpu > 2 * small.frameMsWithGpu,
            `with the GPU: ${small.frameMsWithGpu.toFixed(1)} ms at 1 pixel a point, ${large.frameMsWithGpu.toFixed(1)} ms at 3`);
});

test('the packaged fonts hold the characters of the texts the game\'s code holds, not only the tip files\'', () => {
  const repo = path.resolve(__dirname, '..', '..');
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'mirthwick-font-text-')), 'text.txt');
  execFileSync('python3', [path.join(repo, 'scripts', 'web-font-text.py'), out,
                           path.join(repo, 'Classes', 'SaveNotice.cpp')]);
  const text = fs.readFileSync(out, 'utf8');
  for (const c of '进度未能保存') assert.ok(text.includes(c), `${c} is cut out of the fonts`);
  fs.rmSync(path.dirname(out), { recursive: true, force: true });
});
