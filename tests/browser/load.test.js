// A page that cannot start says why on its bar: a file missing, damaged or
// not the game's, JavaScript off, the page opened from a file; and an
// option of the query string that the page refuses.
import assert from 'node:assert/strict';
import path from 'node:path';
import {describe, it} from 'node:test';
import {pathToFileURL} from 'node:url';
import {launch} from './lib/browser.js';
import {withPage} from './lib/page.js';
import {serve} from './lib/server.js';
import {site} from './lib/site.js';

const barText = (page) => page.evaluate(() => document.getElementById('bar').innerText);
const retryShown = (page) => page.evaluate(() => !document.getElementById('retry').hidden);

// Waits until the bar no longer says it is loading.
async function settledBar(page) {
  await page.waitForFunction(() => {
    const t = document.getElementById('status').textContent;
    return t !== '' && t !== 'Loading…';
  }, {timeout: 15000, polling: 50});
  return barText(page);
}

describe('a page that cannot load', {concurrency: true}, () => {
  const html = {status: 200, type: 'text/html', body: '<!doctype html><p>Not here</p>'};
  const cases = [
    {name: 'korvane.wasm not found', answers: {'/korvane.wasm': {status: 404, body: ''}},
      says: /korvane\.wasm could not be downloaded/},
    {name: 'korvane.wasm cut to half',
      answers: {'/korvane.wasm': (d) => ({status: 200, body: d.subarray(0, d.length >> 1)})},
      says: /korvane\.wasm is damaged/},
    {name: 'korvane.wasm empty', answers: {'/korvane.wasm': {status: 200, body: ''}},
      says: /korvane\.wasm is damaged/},
    {name: 'korvane.wasm an HTML page', answers: {'/korvane.wasm': html},
      says: /korvane\.wasm is damaged/},
    {name: 'korvane.js not found', answers: {'/korvane.js': {status: 404, body: ''}},
      says: /korvane\.js could not be downloaded/},
  ];
  for (const c of cases) {
    it(`says so when ${c.name}, with a retry link`, {timeout: 30000}, async () => {
      const server = await serve(site, 0, {answers: c.answers});
      try {
        await withPage(server.url, {}, async ({page}) => {
          const said = await settledBar(page);
          assert.match(said, /The game could not be loaded: /);
          assert.match(said, c.says);
          assert.ok(await retryShown(page), 'the retry link is shown');
        });
      } finally {
        await server.close();
      }
    });
  }

  it('says that JavaScript is needed when it is off', {timeout: 30000}, async () => {
    const server = await serve(site);
    const chromium = await launch();
    try {
      const page = await chromium.browser.newPage();
      await page.setJavaScriptEnabled(false);
      await page.goto(server.url, {waitUntil: 'load'});
      const said = await barText(page);
      assert.match(said, /needs JavaScript/);
      assert.doesNotMatch(said, /Loading/);
    } finally {
      await chromium.close();
      await server.close();
    }
  });

  it('explains that a file:// page needs a server', {timeout: 30000}, async () => {
    const url = pathToFileURL(path.join(site, 'index.html')).href;
    await withPage(url, {}, async ({page}) => {
      const said = await settledBar(page);
      assert.match(said, /file:\/\/.*Serve this folder/);
      assert.equal(await page.evaluate(() => window.korvane), undefined, 'the game never started');
    });
  });
});

describe('a refused page option', {concurrency: true}, () => {
  const cases = [
    {query: '?mute=yes', says: /\?mute takes no value \(or 1, or true\), not "yes"/},
    {query: '?no-mouse=0', says: /\?no-mouse takes no value/},
    {query: '?adapter=', says: /\?adapter= needs a value/},
    {query: '?adapter', says: /\?adapter= needs a value/},
    {query: '?epoch=', says: /\?epoch= needs a value/},
    {query: '?adapter=vga%00ega', says: /\?adapter holds a NUL/},
    {query: '?epoch=%E0%A4%A', says: /not a well-formed query/},
  ];
  for (const c of cases) {
    it(`"${c.query}" is refused with the usage status and the reason`, {timeout: 30000},
      async () => {
        const server = await serve(site);
        try {
          await withPage(server.url + c.query, {}, async ({page}) => {
            const said = await settledBar(page);
            assert.match(said, /The game could not start: .*\(status 64\)/);
            assert.match(said, c.says);
            assert.ok(!server.served.some((s) => s.path === '/korvane.js'),
              'the game is not loaded');
          });
        } finally {
          await server.close();
        }
      });
  }
});
