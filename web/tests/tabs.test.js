// One tab at a time: a second tab waits, in the player's language, until the
// player asks to play there; the first tab then stops and hands over its
// stored data, and neither tab's progress is lost. With the Web Locks API and
// with the page's fallback where a browser lacks it.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, scene, state } = require('./support');

const game = servedGame();
const TITLE = 'PreloaderLayer';

async function scriptPassed(page) {
  await page.waitForFunction(() => document.title.startsWith('mirthwick: '), null, { timeout: 60000 });
  assert.equal(await page.title(), 'mirthwick: passed', page.lines.slice(-20).join('\n'));
}

function screenShows(page, key) {
  return page.waitForFunction((k) => {
    const screen = document.getElementById('screen');
    return screen.dataset.key === k && getComputedStyle(screen).display !== 'none';
  }, key, { timeout: 10000 });
}

const screenText = (page) => page.evaluate(() => {
  const screen = document.getElementById('screen');
  return [screen.querySelector('p').textContent, screen.querySelector('button').textContent];
});

const MODES = [
  ['the Web Locks API', null],
  ['no Web Locks API', () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined })],
];

for (const [mode, setUp] of MODES) {
  test(`a level won in one tab and a tip bought in another are both kept (${mode})`, async () => {
    const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
    if (setUp) await context.addInitScript(setUp);
    const first = await openGame(context, game.origin, '?fresh=1&lang=en&headless=1&script=/test-fixtures/win-level1.mws');
    await scriptPassed(first);

    // The second tab waits, says why, and has not started its game.
    const second = await openGame(context, game.origin, '?lang=zh&headless=1&script=/test-fixtures/buy-tip.mws');
    await screenShows(second, 'elsewhere');
    assert.deepEqual(await screenText(second), ['游戏已在另一个标签页中打开。', '在这里玩']);
    // A fixed wait: what it checks is that nothing happens (no game starts).
    await second.waitForTimeout(300);
    assert.deepEqual(await state(second), {}, 'the waiting tab runs no game');

    // Play here: the first tab stops and says so; the second plays from the stored win.
    await second.click('#screen button');
    await screenShows(first, 'movedAway');
    assert.deepEqual(await screenText(first), ['Mirthwick is now playing in another tab.', 'Play here']);
    await scriptPassed(second);

    // A new visit in the second tab: the win and the coins left after the tip.
    await second.goto(`${game.origin}/?lang=en`);
    const kept = await scene(second, TITLE, 20);
    assert.equal(kept.availableLevel, 2);
    assert.equal(kept.coins, 60);

    // The first tab again: it waits, takes over, and finds both as well.
    await first.goto(`${game.origin}/?lang=en`);
    await screenShows(first, 'elsewhere');
    await first.click('#screen button');
    const back = await scene(first, TITLE, 20);
    assert.equal(back.availableLevel, 2);
    assert.equal(back.coins, 60);
    await screenShows(second, 'movedAway');
    await context.close();
  });
}

for (const [mode, setUp] of MODES) {
  test(`a tab that does not answer (frozen) loses the game after 5 s; the new tab's progress is kept (${mode})`, async () => {
    const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
    if (setUp) await context.addInitScript(setUp);
    // The first tab hears no request to stop, as a tab the browser froze.
    const first = await context.newPage();
    first.lines = [];
    first.on('console', (message) => first.lines.push(message.text()));
    await first.addInitScript(() => {
      window.BroadcastChannel = class { postMessage() {} close() {} };
    });
    await first.goto(`${game.origin}/?fresh=1&lang=en`);
    await scene(first, TITLE, 20);

    const second = await openGame(context, game.origin, '?lang=en&headless=1&script=/test-fixtures/buy-tip.mws');
    await screenShows(second, 'elsewhere');
    const asked = Date.now();
    await second.click('#screen button');
    await scriptPassed(second);
    assert.ok(Date.now() - asked >= 4500, 'the other tab had its time to answer');
    await screenShows(first, 'movedAway');

    await second.goto(`${game.origin}/?lang=en`);
    assert.equal((await scene(second, TITLE, 20)).coins, 60);
    await context.close();
  });
}
