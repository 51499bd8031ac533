// Two tabs of the page with the same options: each plays a game of its own,
// the second saying that the kept game is being played in the first; a
// reload of either goes on with its own game, and a tab opened once the
// first has closed goes on with the game that tab left.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {launch, open, startLimit, until} from './lib/browser.js';
import {assertSameFrame, boardUp, firstMove, play} from './lib/page.js';
import {served, serveSite} from './lib/site.js';

serveSite();

const frame = (page) => page.evaluate(() => window.korvane.frame());
const bar = (page) => page.evaluate(() => document.getElementById('status').textContent);
const elsewhere = /The kept game is being played in another tab/;

// Reloads `page` and waits until it goes on with its kept game.
async function reloaded(page) {
  await page.bringToFront();
  await page.reload({waitUntil: 'load'});
  await until(page, 'k.waiting', {timeout: startLimit});
}

describe('two tabs with the same options', () => {
  it('each keep a game of their own', {timeout: 120000}, async () => {
    const chromium = await launch();
    try {
      const url = served.url + '?no-mouse';
      const first = (await open(chromium.browser, url)).page;
      await until(first, boardUp, {timeout: startLimit});
      await play(first, firstMove);
      const firstGame = await frame(first);

      const second = (await open(chromium.browser, url)).page;
      await until(second, boardUp, {timeout: startLimit});
      assert.match(await bar(second), /in another tab: this tab plays a game of its own, kept apart/);
      assert.ok((await second.evaluate(() => window.korvane.trace[0])).includes(' print '),
        'the second tab starts afresh');
      await play(second, ['h']);
      const secondGame = await frame(second);
      await second.evaluate(() => window.korvaneJournal.stored());

      await reloaded(first);
      assertSameFrame(await frame(first), firstGame);
      assert.doesNotMatch(await bar(first), elsewhere);
      await reloaded(second);
      assertSameFrame(await frame(second), secondGame);
      assert.doesNotMatch(await bar(second), elsewhere);

      // The first tab closed: a new one goes on with its game.
      await first.close();
      const third = (await open(chromium.browser, url)).page;
      await until(third, 'k.waiting', {timeout: startLimit});
      assertSameFrame(await frame(third), firstGame);
      assert.doesNotMatch(await bar(third), elsewhere);
    } finally {
      await chromium.close();
    }
  });
});
