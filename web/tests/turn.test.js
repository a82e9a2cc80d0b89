// The page on a phone that is turned, and in a window made another shape: the
// canvas's pixels follow the page, the game's 16:9 frame is fitted into them
// between bars (its layout never changes), taps land where the picture shows,
// and a hint to turn the phone shows while it is upright.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, waitFor, scene, boneOnPage, canvasSize, frameOn, fitted } =
  require('./support');

const game = servedGame();

const TITLE = 'PreloaderLayer';
const RATIO = 3;  // device pixels a CSS pixel, as in every phone context of the suite
const SIDEWAYS = [844, 390];
const UPRIGHT = [390, 844];
const HINTS = { en: 'Turn your phone sideways to play', zh: '请把手机横过来玩' };
const LAYOUT = [853.3, 480];  // the points every scene is laid out in, on every canvas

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

function assertNear(actual, expected, what, within = 1.5) {
  assert.ok(Math.abs(actual.x - expected.x) <= within && Math.abs(actual.y - expected.y) <= within,
            `${what}: ${JSON.stringify(actual)}, expected about ${JSON.stringify(expected)}`);
}

// The game's own account of the canvas (pixels) and of where its frame sits
// on it, once the game has seen the canvas at `css` CSS pixels.
async function fittedTo(page, css, ratio = RATIO) {
  const pixels = css.map((v) => v * ratio);
  const last = await waitFor(page, `the game following the canvas to ${pixels.join('x')} pixels`,
                             (s) => s.surfaceSize && s.surfaceSize[0] === pixels[0] && s.surfaceSize[1] === pixels[1], 5);
  const want = frameOn(pixels);
  const [x, y, w, h] = last.frameRect;
  assertNear({ x, y }, want, `the frame's corner on ${css.join('x')}`, 0.01);
  assertNear({ x: w, y: h }, { x: want.w, y: want.h }, `the frame's size on ${css.join('x')}`, 0.01);
  assert.ok(Math.abs(last.visibleSize[0] - LAYOUT[0]) < 0.1 && last.visibleSize[1] === LAYOUT[1],
            `the layout stays ${LAYOUT}: ${last.visibleSize}`);
  return last;
}

test('turned upright and back: the frame is fitted anew, the hint shows upright only, Start works where shown', async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  await scene(page, TITLE, 20);
  assert.deepEqual(await canvasSize(page), { pixels: SIDEWAYS.map((v) => v * RATIO), css: SIDEWAYS });
  await fittedTo(page, SIDEWAYS);  // 19.5:9: bars left and right
  assert.equal(await hint(page), null);
  const start = await boneOnPage(page, 'start');

  await resizeTo(page, UPRIGHT);
  assert.equal(await hint(page), HINTS.en);
  const upright = await fittedTo(page, UPRIGHT);  // the frame across the width, bars above and below
  assert.equal(upright.scene, TITLE, 'the title stays');
  const shown = fitted(SIDEWAYS, UPRIGHT, start);
  const band = frameOn(UPRIGHT);
  assert.ok(shown.y > band.y && shown.y < band.y + band.h, `Start is in the middle band (${shown.y})`);
  assertNear(await boneOnPage(page, 'start'), shown, 'Start upright, as the game places it');
  await page.touchscreen.tap(shown.x, shown.y);
  await scene(page, 'Level0Layer', 5);

  await resizeTo(page, SIDEWAYS);
  assert.equal(await hint(page), null);
  const back = await fittedTo(page, SIDEWAYS);
  assert.equal(back.scene, 'Level0Layer', 'the prologue goes on');
  await context.close();
});

test('opened upright, the frame shows across the width; turned, a tap on Start plays', async () => {
  const context = await newPhone(game.browser, { viewport: { width: UPRIGHT[0], height: UPRIGHT[1] } });
  const page = await openGame(context, game.origin, '?fresh=1&lang=zh');
  await scene(page, TITLE, 20);
  assert.deepEqual(await canvasSize(page), { pixels: UPRIGHT.map((v) => v * RATIO), css: UPRIGHT });
  await fittedTo(page, UPRIGHT);
  assert.equal(await hint(page), HINTS.zh);
  const startUpright = await boneOnPage(page, 'start');

  await resizeTo(page, SIDEWAYS);
  assert.equal(await hint(page), null);
  await fittedTo(page, SIDEWAYS);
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
  await scene(page, TITLE, 20);
  await fittedTo(page, WINDOW, 1);
  const levels = await boneOnPage(page, 'select');
  await resizeTo(page, WIDE, 1);
  await fittedTo(page, WIDE, 1);
  assert.equal(await hint(page), null, 'no hint in a landscape window');
  const shown = fitted(WINDOW, WIDE, levels);
  assertNear(await boneOnPage(page, 'select'), shown, 'Levels between side bars');
  await page.mouse.click(shown.x, shown.y);
  await scene(page, 'MenuLayer', 5);
  await context.close();
});
