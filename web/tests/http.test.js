// The browser's HTTP transport (the engine's client over the browser's
// fetch) keeps the same answer limit as the desktop's: an answer of exactly
// the limit arrives whole, one byte more is a failure with one log line.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { startServer, launchBrowser, newPhone } = require('./support');

// The probe program (tests/web/HttpProbe.cpp), built beside the game.
const PROBE = path.resolve(process.env.MIRTHWICK_WEB_PROBE ||
                           path.join(__dirname, '..', '..', 'build-web', 'cmake'));
const LIMIT = 64 * 1024;  // HttpClient::kMaxResponseBytes

// /answer/N answers N bytes; /probe.html runs the probe on the URLs of its query.
function answer(name, response) {
  const sized = /^\/answer\/(\d+)$/.exec(name);
  if (sized) {
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    response.end('1'.repeat(Number(sized[1])));
    return true;
  }
  const files = { '/probe.js': ['mirthwick_web_http_probe.js', 'text/javascript'],
                  '/mirthwick_web_http_probe.wasm': ['mirthwick_web_http_probe.wasm', 'application/wasm'] };
  if (files[name]) {
    response.writeHead(200, { 'Content-Type': files[name][1] });
    fs.createReadStream(path.join(PROBE, files[name][0])).pipe(response);
    return true;
  }
  if (name === '/probe.html') {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end('<!doctype html><script>var Module = { arguments: new URLSearchParams(location.search).getAll("url"),' +
                 ' print: (t) => console.log(t), printErr: (t) => console.log(t) };</script>' +
                 '<script src="probe.js"></script>');
    return true;
  }
  return false;
}

test('an answer of exactly 64 KB arrives whole; one byte more fails with one log line', async () => {
  const { server, origin } = await startServer({ answer });
  const browser = await launchBrowser();
  try {
    const context = await newPhone(browser, { deviceScaleFactor: 1 });
    const page = await context.newPage();
    const lines = [];
    page.on('console', (message) => lines.push(message.text()));
    page.on('pageerror', (error) => lines.push('pageerror: ' + error.message));
    const urls = [LIMIT, LIMIT + 1].map((n) => `${origin}/answer/${n}`);
    const done = page.waitForEvent('console', { predicate: (m) => m.text() === 'http-probe done', timeout: 20000 });
    await page.goto(`${origin}/probe.html?${urls.map((u) => 'url=' + encodeURIComponent(u)).join('&')}`);
    await done.catch(() => assert.fail(lines.join('\n')));
    const outcome = (url) => lines.find((line) => line.startsWith(`http-probe ${url} `));
    assert.equal(outcome(urls[0]), `http-probe ${urls[0]} succeed=1 code=200 bytes=${LIMIT}`, lines.join('\n'));
    assert.equal(outcome(urls[1]), `http-probe ${urls[1]} succeed=0 code=200 bytes=0`, lines.join('\n'));
    const failures = lines.filter((line) => line.includes('failed:'));
    assert.equal(failures.length, 1, lines.join('\n'));
    assert.match(failures[0], new RegExp(`answer/${LIMIT + 1} .*longer than ${LIMIT} bytes`));
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
});
