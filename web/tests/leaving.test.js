// Leaving the game as a phone player does: quitting from the title shows the
// page's own farewell with a working "play again", and the browser's back
// then leaves the site. Also the home-screen icon a launcher masks.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, scene, waitFor, tapBone } = require('./support');

const game = servedGame();
const TITLE = 'PreloaderLayer';

// The page's own screen: which one shows, its line and its button.
function shownScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    if (getComputedStyle(screen).display === 'none') return null;
    return { key: screen.dataset.key, text: screen.querySelector('p').textContent,
             button: screen.querySelector('button').textContent };
  });
}

test('quitting from the title shows the farewell in the player\'s language; play again; back then leaves', async () => {
  for (const [lang, thanks, again] of [['en', 'Thanks for playing!', 'Play again'], ['zh', '谢谢游玩！', '再玩一次']]) {
    const context = await newPhone(game.browser);
    const page = await openGame(context, game.origin, 'test-fixtures/elsewhere.html');
    await page.goto(`${game.origin}/?fresh=1&lang=${lang}`);
    await scene(page, TITLE, 20);
    await page.goBack();
    await waitFor(page, 'the exit dialog', (s) => s.dialogs && s.dialogs.includes('ExitLayer'), 5);
    assert.ok(page.url().startsWith(`${game.origin}/?`), 'back on the title stays on the page');
    await tapBone(page, 'ok');
    await page.waitForFunction(() => document.getElementById('screen').dataset.key === 'thanks', null, { timeout: 5000 });
    assert.deepEqual(await shownScreen(page), { key: 'thanks', text: thanks, button: again });

    // Play again: the title once more, with the stored progress (no fresh start).
    await page.click('#screen button');
    await scene(page, TITLE, 20);
    assert.equal(await shownScreen(page), null);
    assert.ok(!page.url().includes('fresh=1'), page.url());

    // Quit again; one back now leaves the site.
    await page.goBack();
    await waitFor(page, 'the exit dialog', (s) => s.dialogs && s.dialogs.includes('ExitLayer'), 5);
    await tapBone(page, 'ok');
    await page.waitForFunction(() => document.getElementById('screen').dataset.key === 'thanks', null, { timeout: 5000 });
    await page.goBack();
    assert.equal(page.url(), `${game.origin}/test-fixtures/elsewhere.html`);
    await context.close();
  }
});

test('an installed app asks to close its window after quitting, and shows the farewell where it may not', async () => {
  const context = await newPhone(game.browser);
  // Opened from the home screen: the display mode is fullscreen; the window's close is recorded.
  await context.addInitScript(() => {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => (query === '(display-mode: fullscreen)' ? { matches: true, media: query } : matchMedia(query));
    window.closeAsked = 0;
    window.close = () => { window.closeAsked += 1; };
  });
  const page = await openGame(context, game.origin, '?fresh=1&lang=en');
  await scene(page, TITLE, 20);
  await page.goBack();
  await waitFor(page, 'the exit dialog', (s) => s.dialogs && s.dialogs.includes('ExitLayer'), 5);
  await tapBone(page, 'ok');
  await page.waitForFunction(() => document.getElementById('screen').dataset.key === 'thanks', null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => window.closeAsked), 1);
  await context.close();
});

test('the maskable icon draws nothing outside its safe zone', async () => {
  const context = await newPhone(game.browser);
  const page = await context.newPage();
  await page.goto(`${game.origin}/test-fixtures/elsewhere.html`);
  const manifest = await (await page.request.get(`${game.origin}/manifest.webmanifest`)).json();
  const maskable = manifest.icons.filter((icon) => (icon.purpose || 'any').split(' ').includes('maskable'));
  assert.ok(maskable.length >= 1, 'a maskable icon');
  for (const icon of maskable) {
    // Pixels farther from the centre than 40 % of the size must be the background (the top-left pixel).
    const outside = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const n = image.naturalWidth;
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = n;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      const data = g.getImageData(0, 0, n, n).data;
      let count = 0;
      for (let y = 0; y < n; y++) {
        for (let x = 0; x < n; x++) {
          if (Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) <= 0.4 * n) continue;
          const i = (y * n + x) * 4;
          if (data[i] !== data[0] || data[i + 1] !== data[1] || data[i + 2] !== data[2]) count++;
        }
      }
      return count;
    }, `${game.origin}/${icon.src}`);
    assert.equal(outside, 0, `${icon.src}: pixels drawn outside the safe zone`);
  }
  await context.close();
});
