// Existing playthrough scripts through the page's address query: the real
// game and its packaged data in the browser, on the headless virtual clock.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame } = require('./support');

const SCRIPTS = [
  ['framework/title.mws', 'en'],
  ['framework/level_select.mws', 'zh'],
  ['framework/progress_survives_restart.mws', 'en'],
  ['levels/level1_win_and_next.mws', 'zh'],
  ['levels/level13.mws', 'en'],
  ['host/lifecycle.mws', 'en'],
];

const game = servedGame();

for (const [script, lang] of SCRIPTS) {
  test(`${script} (${lang}) passes in the browser`, async () => {
    // One device pixel a CSS pixel: the frames the script draws cost less.
    const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
    const page = await openGame(context, game.origin,
      `?script=/test-scripts/${script}&lang=${lang}&fresh=1&headless=1`);
    await page.waitForFunction(() => document.title.startsWith('mirthwick: '), null, { timeout: 120000 });
    const title = await page.title();
    assert.equal(title, 'mirthwick: passed', page.lines.slice(-20).join('\n'));
    assert.ok(page.lines.includes(title), 'the same line on the console');
    await context.close();
  });
}

test('a script that fails or cannot be fetched says so in the title and on the console', async () => {
  const cases = [
    ['/test-fixtures/fails.mws', /^mirthwick: failed: \/scripts\/fails\.mws:3: expected scene MenuLayer, got PreloaderLayer$/],
    ['/test-fixtures/missing.mws', /^mirthwick: failed: the script \/test-fixtures\/missing\.mws could not be fetched/],
  ];
  for (const [url, expected] of cases) {
    const context = await newPhone(game.browser);
    const page = await openGame(context, game.origin, `?script=${url}&fresh=1&headless=1`);
    await page.waitForFunction(() => document.title.startsWith('mirthwick: '), null, { timeout: 60000 });
    const title = await page.title();
    assert.match(title, expected);
    assert.ok(page.lines.includes(title), 'the same line on the console');
    await context.close();
  }
});
