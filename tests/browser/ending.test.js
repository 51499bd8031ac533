// What the bar says once a game is over: the result in words with the
// final score, read from the game's own result message and scores (the
// quit key's "You quit." is in play.test.js). The games are demo games (the
// computer playing both sides), the calendar choosing each one's outcome,
// replayed from a link to their end.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameRun, ended, withPage} from './lib/page.js';
import {korvane, linkOf, serveSite} from './lib/site.js';

serveSite();

const demo = (calendar) => 'adapter vga\nmouse-driver off\n' +
  `calendar ${calendar}\nwait 2500\nkey +\nwait 600000\nkey x\n`;

describe('the bar at the end of a game', {concurrency: true}, () => {
  const cases = [
    {outcome: 'lost', calendar: 1, words: 'The computer won, 54 to 34.'},
    {outcome: 'won', calendar: 2, words: 'You won, 45 to 43.'},
    {outcome: 'tied', calendar: 467, words: 'A tie, 44 to 44.'},
  ];
  for (const c of cases) {
    it(`a game ${c.outcome}: "${c.words}"`, {timeout: 60000}, async () => {
      const reference = runHeadless(korvane, demo(c.calendar), ['--no-mouse']);
      await withPage(linkOf(demo(c.calendar)), {}, async (opened) => {
        const {page} = opened;
        await page.waitForSelector('#skip-to-end:not([hidden])', {timeout: startLimit});
        await page.click('#skip-to-end');
        const end = await ended(page, 20000);
        assertSameRun(end, reference);
        assert.equal(end.status, 1);
        assert.equal(end.said, c.words);
        assertQuiet(opened);
      });
    });
  }
});
