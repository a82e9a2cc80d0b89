// The page on a phone: the title, real touch taps through the prologue into
// level 1 and its win, progress kept over a reload, offline play after one
// visit, the tab's lifecycle, the back key, the language, the host bridge.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, state, waitFor, consoleLine, scene, boneOnPage, tapBone } = require('./support');

const game = servedGame();

const TITLE = 'PreloaderLayer';
const STORE_PAGE = 'https://play.google.com/store/apps/details?id=com.quorvane.mirthwick';

// Waits until the car's centre shows right of `x` (CSS pixels) on the page.
async function movedPast(page, what, x, seconds = 6) {
  const end = Date.now() + seconds * 1000;
  let car = await boneOnPage(page, 'car');
  while (car.x <= x && Date.now() < end) car = await boneOnPage(page, 'car');
  assert.ok(car.x > x, `waited ${seconds} s for ${what}: the car at ${car.x}, not past ${x}`);
}

// Waits for `count` animation frames of the page: the game's chances to draw.
function pageFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), count);
}

test('the title appears in the device language, and a tap counts once', async () => {
  for (const [locale, language] of [['en-US', 'en'], ['zh-CN', 'zh'], ['fr-FR', 'en']]) {
    const context = await newPhone(game.browser, { locale });
    const page = await openGame(context, game.origin, '?fresh=1');
    const title = await scene(page, TITLE, 20);
    assert.equal(title.language, language, locale);
    assert.equal(title.music, 'audio/bg/bg0.mp3');
    assert.ok(await page.evaluate(() => Module.firstFrameMs > 0), 'a first frame was drawn');
    // The canvas has the device's pixels: 844 x 390 CSS pixels at 3 each.
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [844 * 3, 390 * 3]);
    // A tap on nothing reaches the game once (as a finger, not also as a mouse).
    const before = title.touches;
    await page.touchscreen.tap(4, 4);
    // Counted, and a few frames later still once: a mouse copy would have come by then.
    const counted = await waitFor(page, 'the tap', (s) => s.touches > before, 5);
    const after = await waitFor(page, 'frames after the tap', (s) => s.frame >= counted.frame + 5, 5);
    assert.equal(after.touches, before + 1, 'one touch for one tap');
    assert.equal(after.scene, TITLE);
    await context.close();
  }
});

test('touch taps play from Start through the prologue into level 1 and win it; a reload keeps the progress', async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  assert.equal((await scene(page, TITLE, 20)).availableLevel, 1);
  await tapBone(page, 'start');
  await scene(page, 'Level0Layer', 5);
  await tapBone(page, 'kuang1');
  await waitFor(page, 'the tap hurrying the prologue', (s) => s.movements && s.movements.level1_pre !== 'wait1_1', 5);
  await tapBone(page, 'kuang1');
  await waitFor(page, 'the prologue\'s second picture', (s) => s.movements && s.movements.level1_pre === 'wait2_1', 8);
  await tapBone(page, 'kuang1');
  await waitFor(page, 'the tap hurrying the second picture', (s) => s.scene !== 'Level0Layer' || s.movements.level1_pre !== 'wait2_1', 5);
  await tapBone(page, 'kuang1');
  const level1 = await scene(page, 'Level1Layer', 8);
  assert.equal(level1.currentLevel, 1);
  assert.equal(level1.music, 'audio/bg/bg6.mp3');

  // The car lights the bomb, stops before the line and survives it.
  const parked = await boneOnPage(page, 'car');
  await tapBone(page, 'car');
  await waitFor(page, 'the bomb lit', (s) => s.movements.level1 === 'boom1', 2);
  await movedPast(page, 'the car on its way', parked.x + 10);
  await tapBone(page, 'car');
  await waitFor(page, 'the car stopped', (s) => s.movements.level1 === 'boom2', 6);
  // Off again; past the line the mine is moved off the road, and the car leaves.
  await tapBone(page, 'car');
  // The mine moves only once the car's middle is past the line's (kuang3).
  await movedPast(page, 'the car past the line', (await boneOnPage(page, 'kuang3')).x + 10);
  await tapBone(page, 'dilei');
  const passed = await waitFor(page, 'the pass dialog', (s) => s.dialogs.includes('PassLevelLayer'), 10);
  assert.equal(passed.availableLevel, 2);

  // A new visit (no fresh start) finds level 2 unlocked: the store reached IndexedDB.
  await page.goto(`${game.origin}/?lang=en`);
  assert.equal((await scene(page, TITLE, 20)).availableLevel, 2);
  await context.close();
});

test('the page plays offline after one visit', async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?lang=en');
  await scene(page, TITLE, 20);
  // The service worker has stored the page once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  const title = await scene(page, TITLE, 20);
  assert.equal(title.music, 'audio/bg/bg0.mp3');
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'answered by the service worker');
  await context.close();
});

// What the page does when the browser hides or shows it: the visibility the
// page reads is set, and the browser's event sent.
async function setHidden(page, hidden) {
  await page.evaluate((on) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => on });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (on ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden tab goes to the background: music paused, no frames; shown again it resumes', async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  const title = await scene(page, TITLE, 20);
  assert.equal(title.musicPlaying, true);
  // Hidden only once the frame loop runs steadily: a slow machine's first
  // frames can still be in flight when the title first shows.
  await waitFor(page, 'a few frames of the title', (s) => s.frame >= title.frame + 10, 20);
  await setHidden(page, true);
  const hidden = await waitFor(page, 'the background', (s) => s.background, 5);
  assert.equal(hidden.musicPlaying, false);
  assert.equal(hidden.animating, false);
  await pageFrames(page, 10);
  assert.equal((await state(page)).frame, hidden.frame, 'no frames while hidden');
  await setHidden(page, false);
  const shown = await waitFor(page, 'the foreground', (s) => !s.background, 5);
  assert.equal(shown.musicPlaying, true);
  assert.equal(shown.animating, true);
  assert.equal(shown.scene, TITLE);
  await context.close();
});

test('the browser\'s back is the game\'s back key; the store page opens in a new tab', async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  await scene(page, TITLE, 20);
  await page.goBack();
  const back = await waitFor(page, 'a dialog after back', (s) => s.dialogs.length === 1, 5);
  assert.equal(back.scene, TITLE);
  assert.equal(page.url().startsWith(game.origin), true, 'the page stays');

  const other = await newPhone(game.browser);
  const title = await openGame(other, game.origin, '?fresh=1&lang=en');
  await scene(title, TITLE, 20);
  // A new tab opens (it cannot load here: the test machine has no network) on the store page.
  await Promise.all([other.waitForEvent('page', { timeout: 5000 }), tapBone(title, 'more')]);
  // The bridge's console line may arrive after the new tab.
  await consoleLine(title, 'mirthwick host: openUrl ' + STORE_PAGE);
  await context.close();
  await other.close();
});
