// A page that cannot start says why on its bar, with Retry: a file missing,
// damaged or not the game's (korvane.js that is no script of the game's
// too: cut, empty, throwing, never starting it), JavaScript off, the page
// opened from a file; and an option of the query string that the page
// refuses. Without a working journal.js the game plays, unkept, and says so.
import assert from 'node:assert/strict';
import path from 'node:path';
import {describe, it} from 'node:test';
import {pathToFileURL} from 'node:url';
import {launch, startLimit, until} from './lib/browser.js';
import {boardUp, firstMove, play, withPage} from './lib/page.js';
import {serve} from './lib/server.js';
import {site} from './lib/site.js';

const barText = (page) => page.evaluate(() => document.getElementById('bar').innerText);
const retryShown = (page) => page.evaluate(() => !document.getElementById('retry').hidden);

// Waits until the bar no longer says it is loading.
async function settledBar(page) {
  await page.waitForFunction(() => {
    const t = document.getElementById('status').textContent;
    return t !== '' && t !== 'Loading…';
  }, {timeout: startLimit, polling: 50});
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
    // A korvane.js that is not the game's script: said as soon as it has
    // run, or (one that never gets the game going) once nothing has been
    // on its way for the start's 10 s.
    {name: 'korvane.js cut to half',
      answers: {'/korvane.js': (d) => ({status: 200, body: d.subarray(0, d.length >> 1)})},
      says: /korvane\.js is damaged or is not the game/},
    {name: 'korvane.js empty', answers: {'/korvane.js': {status: 200, body: ''}},
      says: /korvane\.js is damaged or is not the game\./},
    {name: 'korvane.js an HTML page', answers: {'/korvane.js': html},
      says: /korvane\.js is damaged or is not the game/},
    {name: 'korvane.js throwing at once',
      answers: {'/korvane.js': {status: 200, body: "throw new Error('not the game');"}},
      says: /korvane\.js is damaged or is not the game \(.*not the game\)/},
    // Its code instantiated (every import a function that does nothing),
    // and then nothing.
    {name: 'korvane.js never starting the game',
      answers: {'/korvane.js': {status: 200, body: 'Module.instantiateWasm({a: new Proxy({}, ' +
        '{get: function() { return function() { return 0; }; }})}, function() {});'}},
      says: /korvane\.js is damaged or is not the game: it did not start the game/},
  ];
  for (const c of cases) {
    it(`says so when ${c.name}, with a retry link`, {timeout: 90000}, async () => {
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

  it('explains that a file:// page needs a server', {timeout: 90000}, async () => {
    const url = pathToFileURL(path.join(site, 'index.html')).href;
    await withPage(url, {}, async ({page}) => {
      const said = await settledBar(page);
      assert.match(said, /file:\/\/.*Serve this folder/);
      assert.equal(await page.evaluate(() => window.korvane), undefined, 'the game never started');
    });
  });
});

// Without a working journal.js (missing, throwing, not JavaScript) the game
// plays, the bar says that it is not kept, and a reload starts afresh; a
// link, which journal.js unpacks, cannot be replayed.
describe('without a working journal.js', {concurrency: true}, () => {
  const cases = [
    {name: 'missing', answer: {status: 404, body: ''}},
    {name: 'throwing', answer: {status: 200, body: "throw new Error('no storage here');"}},
    {name: 'an HTML page',
      answer: {status: 200, type: 'text/html', body: '<!doctype html><p>Not here</p>'}},
  ];
  for (const c of cases) {
    it(`(${c.name}) plays a game that is not kept, and says so`, {timeout: 60000}, async () => {
      const server = await serve(site, 0, {answers: {'/journal.js': c.answer}});
      try {
        await withPage(server.url + '?no-mouse', {}, async ({page}) => {
          await until(page, boardUp, {timeout: startLimit});
          const said = await barText(page);
          assert.match(said, new RegExp('This game is not kept in the browser ' +
            '\\(journal\\.js could not be loaded\\): a reload starts afresh'));
          await play(page, firstMove);
          await page.reload({waitUntil: 'load'});
          await until(page, boardUp, {timeout: startLimit});
          const trace = await page.evaluate(() => window.korvane.trace.map((l) => l.split(' ')[1]));
          assert.equal(trace[0], 'print', 'the reload starts afresh, with the banner');
        });
        const linked = await withPage(server.url + '?no-mouse#replay=AAAA', {},
          ({page}) => settledBar(page));
        assert.match(linked,
          /could not be loaded: journal\.js could not be loaded, so the link cannot be replayed/);
      } finally {
        await server.close();
      }
    });
  }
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
