// Round things stay round on a phone held either way: the width-to-height
// ratio of level 1's sun, measured in what the page shows, is the same on a
// phone on its side (19.5:9), upright, and on a 16:9 canvas.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, waitFor, scene, frameOn } = require('./support');

const game = servedGame();
const RATIO = 3;

// The box around the sun in a screenshot of the page (device pixels): its
// light yellow, in the upper left third of the frame where nothing else has
// that colour. Decoded in a blank page of the same context.
async function sunBox(page, css) {
  const png = (await page.screenshot({ type: 'png' })).toString('base64');
  const frame = frameOn(css.map((v) => v * RATIO));
  const blank = await page.context().newPage();
  const box = await blank.evaluate(async ([b64, f]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const { data } = g.getImageData(0, 0, c.width, c.height);
    let minX = c.width, maxX = -1, minY = c.height, maxY = -1;
    for (let y = Math.ceil(f.y); y < f.y + f.h / 2; ++y) {
      for (let x = Math.ceil(f.x); x < f.x + f.w / 3; ++x) {
        const i = 4 * (y * c.width + x);
        const dr = data[i] - 0xff, dg = data[i + 1] - 0xe2, db = data[i + 2] - 0x7a;
        if (dr * dr + dg * dg + db * db > 3 * 24 * 24) continue;
        minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y);
      }
    }
    return { w: maxX - minX + 1, h: maxY - minY + 1 };
  }, [png, frame]);
  await blank.close();
  assert.ok(box.w > 40 && box.h > 40, `no sun on ${css.join('x')}: ${JSON.stringify(box)}`);
  return box;
}

async function resizeTo(page, css) {
  await page.setViewportSize({ width: css[0], height: css[1] });
  const pixels = css.map((v) => v * RATIO);
  await page.waitForFunction(([w, h]) => canvas.width === w && canvas.height === h, pixels, { timeout: 5000 });
  const fitted = await waitFor(page, `the game at ${pixels.join('x')} pixels`,
                               (s) => s.surfaceSize && s.surfaceSize[0] === pixels[0] && s.surfaceSize[1] === pixels[1]);
  // Two more frames drawn at that size, so the screenshot shows one of them.
  await waitFor(page, 'frames at the new size', (s) => s.frame >= fitted.frame + 2);
}

test("level 1's sun has the same shape sideways, upright and on a 16:9 canvas", async () => {
  const context = await newPhone(game.browser);
  const page = await openGame(context, game.origin, '?script=/test-fixtures/to_level1.mws&lang=en&fresh=1');
  await page.waitForFunction(() => document.title.startsWith('mirthwick: '), null, { timeout: 60000 });
  assert.equal(await page.title(), 'mirthwick: passed', page.lines.slice(-20).join('\n'));
  await scene(page, 'Level1Layer', 5);
  const shapes = [[844, 390], [390, 844], [800, 450]];
  const boxes = [];
  for (const css of shapes) {
    await resizeTo(page, css);
    boxes.push(await sunBox(page, css));
  }
  const wide = boxes[2].w / boxes[2].h;
  for (let i = 0; i < 2; ++i) {
    const ratio = boxes[i].w / boxes[i].h;
    assert.ok(Math.abs(ratio / wide - 1) <= 0.02,
              `${shapes[i].join('x')}: the sun is ${boxes[i].w} x ${boxes[i].h} (${ratio.toFixed(3)}), ` +
              `on 16:9 ${boxes[2].w} x ${boxes[2].h} (${wide.toFixed(3)})`);
  }
  await context.close();
});
