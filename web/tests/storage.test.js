// Storage that fails: a full quota, IndexedDB refused, a transaction aborted
// in the middle of the game. The game starts within 3 s all the same, plays
// from memory, and shows on the canvas (the game's own notice, in the
// player's language) that progress could not be saved; once storage works
// again the next save keeps it all and the notice goes.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { servedGame, newPhone, openGame, scene, state, waitFor } = require('./support');

const game = servedGame();
const TITLE = 'PreloaderLayer';

async function scriptPassed(page, seconds = 60) {
  await page.waitForFunction(() => document.title.startsWith('mirthwick: '), null, { timeout: seconds * 1000 });
  assert.equal(await page.title(), 'mirthwick: passed', page.lines.slice(-20).join('\n'));
}

// The notices the page has shown so far, in order ({ key, text } each).
function recordNotices(context) {
  return context.addInitScript(() => {
    window.shownNotices = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) {
          if (node.parentNode && node.parentNode.id === 'notice' && node.dataset && node.dataset.key &&
              getComputedStyle(node.parentNode).display !== 'none') {
            window.shownNotices.push({ key: node.dataset.key, text: node.textContent });
          }
        }
      }
    }).observe(document, { subtree: true, childList: true });
  });
}
const notices = (page) => page.evaluate(() => window.shownNotices);
const NO_OFFLINE = { key: 'noOffline', text: 'There is not enough space to keep the game for offline play.' };

// Each case: how the storage fails, set up before the page loads.
// expect: the page's own notices. A full quota also leaves no room for the
// offline copy.
const REFUSED = [
  ['a quota of 1 byte', 'en', { quota: 1, expect: [NO_OFFLINE] }],
  ['a quota of 100 KB', 'en', { quota: 100 * 1024, expect: [NO_OFFLINE] }],
  ['IndexedDB refused at once', 'zh', {
    init: () => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); }; },
  }],
  ['IndexedDB refused later, without an error object', 'zh', {
    init: () => {
      IDBFactory.prototype.open = function () {
        const request = { result: undefined, error: null };
        setTimeout(() => request.onerror && request.onerror({ preventDefault() {} }), 10);
        return request;
      };
    },
  }],
];

for (const [what, lang, setUp] of REFUSED) {
  test(`with ${what} the game starts, plays from memory and says that progress could not be saved`, async () => {
    const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
    await recordNotices(context);
    if (setUp.init) await context.addInitScript(setUp.init);
    const page = await context.newPage();
    page.lines = [];
    page.on('console', (message) => page.lines.push(message.text()));
    const cdp = await context.newCDPSession(page);
    if (setUp.quota) await cdp.send('Storage.overrideQuotaForOrigin', { origin: game.origin, quotaSize: setUp.quota });
    try {
      await page.goto(`${game.origin}/?fresh=1&lang=${lang}&headless=1&script=/test-fixtures/buy-tip.mws`);
      await scriptPassed(page, 20);
      const firstFrame = await page.evaluate(() => Module.firstFrameMs);
      assert.ok(firstFrame < 3000, `first frame after ${firstFrame} ms`);
      const now = await state(page);
      assert.equal(now.saveNotice, true, 'the game shows that progress could not be saved');
      assert.equal(now.coins, 60, 'the tip is paid from memory');
      assert.deepEqual(await notices(page), setUp.expect || []);
    } finally {
      if (setUp.quota) await cdp.send('Storage.overrideQuotaForOrigin', { origin: game.origin });
      await context.close();
    }
  });
}

test('with a quota of 1 MB the game starts, says there is no room for the offline copy, and keeps progress', async () => {
  const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
  await recordNotices(context);
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: game.origin, quotaSize: 1024 * 1024 });
  try {
    await page.goto(`${game.origin}/?fresh=1&lang=en&headless=1&script=/test-fixtures/buy-tip.mws`);
    await scriptPassed(page, 20);
    const firstFrame = await page.evaluate(() => Module.firstFrameMs);
    assert.ok(firstFrame < 3000, `first frame after ${firstFrame} ms`);
    assert.deepEqual(await notices(page), [NO_OFFLINE]);
    assert.equal((await state(page)).saveNotice, false, 'progress is saved');
    await page.goto(`${game.origin}/?lang=en`);
    assert.equal((await scene(page, TITLE, 20)).coins, 60);
  } finally {
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: game.origin });
    await context.close();
  }
});

test('a save aborted mid-game is shown until the next save, once storage works, keeps everything', async () => {
  const context = await newPhone(game.browser, { deviceScaleFactor: 1 });
  await recordNotices(context);
  // While failWrites is set, every transaction that writes is aborted just
  // after its requests are placed, as a full quota aborts it at commit.
  // Asks for persistent storage are counted.
  await context.addInitScript(() => {
    window.failWrites = false;
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (stores, mode) {
      const t = transaction.apply(this, arguments);
      if (window.failWrites && mode === 'readwrite') queueMicrotask(() => t.abort());
      return t;
    };
    window.persistAsks = 0;
    if (navigator.storage) {
      navigator.storage.persist = () => { window.persistAsks += 1; return Promise.resolve(false); };
    }
  });
  const page = await openGame(context, game.origin, '?fresh=1&lang=en&script=/test-fixtures/tip-twice.mws');
  await scene(page, 'Level1Layer', 20);
  await page.evaluate(() => { window.failWrites = true; });
  await waitFor(page, 'the first tip, not saved', (s) => s.coins === 60 && s.saveNotice, 10);
  await page.evaluate(() => { window.failWrites = false; });
  await scriptPassed(page);
  assert.equal((await state(page)).saveNotice, false, 'the next save worked');
  assert.deepEqual(await notices(page), []);

  await page.goto(`${game.origin}/?lang=en`);
  const kept = await scene(page, TITLE, 20);
  assert.equal(kept.coins, 20, 'both tips are paid for in the stored balance');
  assert.deepEqual(await notices(page), []);
  assert.equal(await page.evaluate(() => window.persistAsks), 1, 'persistent storage asked for once');
  await context.close();
});
