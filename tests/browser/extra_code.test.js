// The page without korvane-replay.wasm (the code only some pages run: a
// replay, the contrast look, gamepads), missing or a module that compiles
// but does not fit korvane.wasm. A page that cannot play without it (a
// link) says that this file failed; one that only wants it for the
// contrast look or a gamepad plays in the usual look and says so once,
// the Contrast switch shown off; the switch and a gamepad plugged in
// again try the download again.
import assert from 'node:assert/strict';
import zlib from 'node:zlib';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {plugIn, stubPads, unplug} from './lib/gamepads.js';
import {runHeadless} from './lib/headless.js';
import {assertSameRun, boardUp, ended, firstMove, play, settled, withPage} from './lib/page.js';
import {serve} from './lib/server.js';
import {korvane, site} from './lib/site.js';

const path = '/korvane-replay.wasm';
const missing = {status: 404, body: ''};
// A module that imports a function korvane.wasm does not export.
const name = (text) => [text.length, ...Buffer.from(text)];
const foreign = {status: 200, body: Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0,
  1, 4, 1, 0x60, 0, 0, 2, 19, 1, ...name('primary'), ...name('nothing'), 0, 0])};
const damaged = /korvane-replay\.wasm is damaged or is not the game \(.+\)\./;
const notDownloaded = /korvane-replay\.wasm could not be downloaded\./;

// The page's server, answering for the replay's code with `answer` while
// `state.broken`, else with the file itself.
async function serving(answer) {
  const state = {broken: true};
  const server = await serve(site, 0, {answers: {
    [path]: (data) => state.broken ? answer : {status: 200, body: data},
  }});
  return {server, state};
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(check, ms = startLimit) {
  for (const end = Date.now() + ms; !check(); await sleep(50)) {
    if (Date.now() > end) throw new Error(`not so within ${ms} ms: ${check}`);
  }
}

const status = (page) => page.evaluate(() => document.getElementById('status').textContent);
// What the live region has said that matches `pattern`.
const saidTimes = (page, pattern) => page.evaluate((source) =>
  Array.from(document.querySelectorAll('#said p'))
    .filter((p) => new RegExp(source).test(p.textContent)).length, pattern.source);
const pressed = (page) => page.evaluate(() =>
  document.getElementById('contrast').getAttribute('aria-pressed'));
const barSays = (page, pattern) => page.waitForFunction((source) =>
  new RegExp(source).test(document.getElementById('status').textContent),
{timeout: startLimit, polling: 50}, pattern.source);
const yellowShown = `(() => { const f = k.frame(); for (let i = 0; i < f.rgba.length; i += 4)
  if (f.rgba[i] === 255 && f.rgba[i + 1] === 255 && f.rgba[i + 2] === 85) return true;
  return false; })()`;

describe('without the replay code', {concurrency: true}, () => {
  it('a link cannot be replayed: the file that failed is named', {timeout: 90000}, async () => {
    const {server} = await serving(foreign);
    try {
      const link = server.url + '?no-mouse#replay=' +
        zlib.deflateRawSync('version 0.93\nadapter vga\n').toString('base64url');
      await withPage(link, {}, async ({page}) => {
        await barSays(page, /could not be loaded/);
        const said = await status(page);
        assert.match(said, /^The game could not be loaded: /);
        assert.match(said, damaged);
        assert.doesNotMatch(said, /korvane\.wasm/);
        assert.ok(await page.evaluate(() => !document.getElementById('retry').hidden));
      });
    } finally {
      await server.close();
    }
  });

  // The contrast look asked for at the start, by the query or by the
  // switch as it was left: the game plays all the same, in its own look.
  const asked = [
    {name: '?contrast', query: '?contrast&no-mouse&record', answer: foreign, says: damaged},
    {name: 'the switch remembered on', query: '?no-mouse&record', remembered: true,
      answer: missing, says: notDownloaded},
  ];
  for (const c of asked) {
    it(`${c.name}: the game plays in the usual look, said once`, {timeout: 120000}, async () => {
      const {server} = await serving(c.answer);
      try {
        await withPage(server.url + c.query, {}, async ({page}) => {
          if (c.remembered) {
            await page.evaluateOnNewDocument(() => localStorage.setItem('korvane-contrast', 'on'));
            await page.reload({waitUntil: 'load'});
          }
          await until(page, boardUp, {timeout: startLimit});
          const said = await status(page);
          assert.match(said, /^The contrast look could not be loaded: /);
          assert.match(said, c.says);
          assert.equal(await saidTimes(page, /contrast look/), 1);
          assert.equal(await pressed(page), 'false');
          await play(page, firstMove);
          await page.keyboard.press('q');
          const end = await ended(page);
          const recording = await page.evaluate(() => window.korvane.recording);
          assertSameRun(end, runHeadless(korvane, recording));
          // What the player chose stays for a later visit, when the code may be there.
          assert.equal(await page.evaluate(() => localStorage.getItem('korvane-contrast')),
            c.remembered ? 'on' : null);
        });
      } finally {
        await server.close();
      }
    });
  }

  it('the Contrast switch: back off, not remembered on, tried again when pressed',
    {timeout: 90000}, async () => {
      const {server, state} = await serving(missing);
      try {
        await withPage(server.url + '?no-mouse', {}, async ({page}) => {
          await until(page, boardUp, {timeout: startLimit});
          await page.click('#contrast');
          await barSays(page, /contrast look could not be loaded/);
          assert.match(await status(page), notDownloaded);
          assert.equal(await pressed(page), 'false');
          assert.notEqual(await page.evaluate(() => localStorage.getItem('korvane-contrast')),
            'on');
          state.broken = false;
          await page.click('#contrast');
          await until(page, yellowShown, {timeout: startLimit});
          assert.equal(await pressed(page), 'true');
          assert.equal(await page.evaluate(() => localStorage.getItem('korvane-contrast')), 'on');
        });
      } finally {
        await server.close();
      }
    });

  it('a gamepad: said once, and it works once the code can be had', {timeout: 90000},
    async () => {
      const {server, state} = await serving(missing);
      try {
        await withPage(server.url + '?no-mouse', {}, async ({page}) => {
          await stubPads(page);
          await page.reload({waitUntil: 'load'});
          await until(page, boardUp, {timeout: startLimit});
          await page.keyboard.press('Shift');  // a gesture, no key of the PC's
          const asked = () => server.served.filter((s) => s.path === path).length;
          await plugIn(page);
          await barSays(page,
            /^The gamepad cannot be used: korvane-replay\.wasm could not be downloaded\.$/);
          // Plugged in again: asked for again, not said again.
          await unplug(page);
          await plugIn(page);
          await waitFor(() => asked() >= 2);
          await settled(page);
          assert.equal(await saidTimes(page, /gamepad/), 1);
          // The code back, the pad plugged in again moves the cursor.
          await unplug(page);
          state.broken = false;
          await plugIn(page);
          await page.evaluate(() => { window.pad.axes[0] = 1; });
          await until(page, "/^key h$/m.test(k.journal || '')", {timeout: startLimit});
          assert.equal(await saidTimes(page, /gamepad/), 1);
        });
      } finally {
        await server.close();
      }
    });
});
