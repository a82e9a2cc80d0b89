// The page on a phone that is turned: the game keeps the landscape frame it
// laid itself out for, the canvas's pixels follow its new shape, the frame
// shows scaled to fit between bars, taps land where the picture shows, and
// a hint to turn the phone shows while it is upright.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, state, scene, boneOnPage, canvasSize, fitted } =
  require('./support');

const game = servedGame();

const TITLE = 'PreloaderLayer';
const RATIO = 3;  // device pixels a CSS pixel, as in every phone context of the suite
const SIDEWAYS = [844, 390];
const UPRIGHT = [390, 844];
const HINTS = { en: 'Turn your phone sideways to play', zh: '请把手机横过来玩' };

// Gives the page a viewport of `css`; the canvas's backing store must follow
// it (CSS size x device pixel ratio).
async function resizeTo(page, css, ratio = RATIO) {
  await page.setViewportSize({ width: css[0], height: css[1] });
  const pixels = css.map((v) => v * ratio);
  try {
    await page.waitForFunction(([w, h]) => canvas.width === w && canvas.height === h, pixels, { timeout: 5000 });
  } catch (e) {
    assert.fail(`the canvas did not follow ${css.join('x')}: ${JSON.stringify(await canvasSize(page))}`);
  }
  assert.deepEqual(await canvasSize(page), { pixels, css });
}

// The hint's text while it shows, null while it does not.
async function hint(page) {
  const turn = page.locator('#turn');
  return (await turn.isVisible()) ? turn.textContent() : null;
}

function assertNear(actual, expected, what) {
  assert.ok(Math.abs(actual.x - expected.x) <= 1.5 && Math.abs(actual.y - expected.y) <= 1.5,
            `${what}: ${JSON.stringify(actual)}, expected about ${JSON.stringify(expected)}`);
}

test('turned upright and back: the canvas follows, the hint shows upright only, Start works where shown', async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  const title = await scene(page, TITLE, 20);
  assert.deepEqual(title.frameSize, SIDEWAYS.map((v) => v * RATIO));
  assert.deepEqual(await canvasSize(page), { pixels: SIDEWAYS.map((v) => v * RATIO), css: SIDEWAYS });
  assert.equal(await hint(page), null);
  // Sideways the frame fills the canvas: no bars.
  const start = await boneOnPage(page, 'start');

  await resizeTo(page, UPRIGHT);
  assert.equal(await hint(page), HINTS.en);
  const upright = await state(page);
  assert.equal(upright.scene, TITLE, 'the title stays');
  assert.deepEqual(upright.frameSize, title.frameSize, 'the game is not laid out again');
  // The frame shrinks to the canvas's width, centred between a bar above and one below.
  const shown = fitted(SIDEWAYS, UPRIGHT, start);
  assert.ok(shown.y > 300 && shown.y < 544, `Start is in the middle band (${shown.y})`);
  assertNear(await boneOnPage(page, 'start'), shown, 'Start upright, as the game places it');
  await page.touchscreen.tap(shown.x, shown.y);
  await scene(page, 'Level0Layer', 5);

  await resizeTo(page, SIDEWAYS);
  assert.equal(await hint(page), null);
  const back = await state(page);
  assert.equal(back.scene, 'Level0Layer', 'the prologue goes on');
  assert.deepEqual(back.frameSize, title.frameSize);
  await context.close();
});

test('opened upright, the game lays itself out sideways; turned, a tap on Start plays', async () => {
  const context = await newPhone(game.browser, { viewport: { width: UPRIGHT[0], height: UPRIGHT[1] } });
  const page = await openGame(context, game.origin, '?fresh=1&lang=zh');
  const title = await scene(page, TITLE, 20);
  assert.deepEqual(await canvasSize(page), { pixels: UPRIGHT.map((v) => v * RATIO), css: UPRIGHT });
  assert.deepEqual(title.frameSize, SIDEWAYS.map((v) => v * RATIO), 'the frame is the canvas turned sideways');
  assert.equal(await hint(page), HINTS.zh);
  const startUpright = await boneOnPage(page, 'start');

  await resizeTo(page, SIDEWAYS);
  assert.equal(await hint(page), null);
  assert.deepEqual((await state(page)).frameSize, title.frameSize);
  // Sideways the frame fills the canvas; upright it showed the same picture scaled into the middle band.
  const start = await boneOnPage(page, 'start');
  assertNear(startUpright, fitted(SIDEWAYS, UPRIGHT, start), 'Start upright against sideways');
  await page.touchscreen.tap(start.x, start.y);
  await scene(page, 'Level0Layer', 5);
  await context.close();
});

test('a desktop browser window made wider: the frame shows between side bars, a click lands on Levels', async () => {
  const WINDOW = [1280, 720];
  const WIDE = [1280, 500];
  const context = await game.browser.newContext({ viewport: { width: WINDOW[0], height: WINDOW[1] }, locale: 'en-US' });
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  const title = await scene(page, TITLE, 20);
  assert.deepEqual(title.frameSize, WINDOW);
  const levels = await boneOnPage(page, 'select');
  await resizeTo(page, WIDE, 1);
  assert.equal(await hint(page), null, 'no hint in a landscape window');
  const shown = fitted(WINDOW, WIDE, levels);
  assertNear(await boneOnPage(page, 'select'), shown, 'Levels between side bars');
  await page.mouse.click(shown.x, shown.y);
  await scene(page, 'MenuLayer', 5);
  await context.close();
});
