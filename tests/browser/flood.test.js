// A flood of keys on the page: 2000 `g` on the opening cursor cell, given in
// bursts while the game refuses each one it takes with a tone. As in the
// PC's own keyboard buffer, at most 15 keys wait for the game and the rest
// are dropped, so it takes `q` again within seconds; the recording holds
// just the keys the game took and replays headless to the same run.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {event, runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameRun, boardUp, ended, settled, withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

describe('a flood of keys', () => {
  it('is dropped past 15 waiting keys, and q is taken again', {timeout: 90000}, async () => {
    await withPage(served.url + '?record', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await settled(page);
      await page.evaluate(async () => {
        const key = () => document.dispatchEvent(new KeyboardEvent('keydown', {key: 'g'}));
        for (let burst = 0; burst < 20; ++burst) {
          for (let i = 0; i < 100; ++i) key();
          await new Promise((r) => setTimeout(r, 100));
        }
      });
      // Without a bound the game would be refusing placements for minutes;
      // with one it takes q some seconds after the flood (20 s is a wide
      // margin).
      await page.evaluate(() => {
        window.floodQuit = setInterval(
          () => document.dispatchEvent(new KeyboardEvent('keydown', {key: 'q'})), 500);
      });
      const end = await ended(page, 20000);
      assert.equal(end.status, 0);
      const recording = await page.evaluate(() => window.korvane.recording);
      const taken = recording.split('\n').filter((l) => l === 'key g').length;
      const refused = end.trace.map(event).filter((e) => e.startsWith('tone 800')).length;
      assert.ok(taken >= 15 && taken < 400, `${taken} of the 2000 keys reached the game`);
      assert.equal(refused, taken);
      assertSameRun(end, runHeadless(korvane, recording));
      assertQuiet(opened);
    });
  });
});
