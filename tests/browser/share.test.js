// "Share" on a game the page went on with after a reload: the link holds
// the whole kept game at once, before any new input, and replays headless
// to where the page stands; and once it is clicked, the keys go to the
// game again, not to the button.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameFrame, boardUp, firstMove, play, settled, traceLength,
  withPage} from './lib/page.js';
import {korvane, scriptOf, served, serveSite} from './lib/site.js';

serveSite();

describe('"Share" on a resumed game', () => {
  it('links the whole kept game and gives the keys back to the game', {timeout: 90000},
    async () => {
      await withPage(served.url + '?no-mouse', {}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await play(page, firstMove);
        const kept = await page.evaluate(() => window.korvaneJournal.stored());
        await page.reload({waitUntil: 'load'});
        await until(page, 'k.waiting', {timeout: startLimit});
        // What the page copies, each time it copies.
        await page.evaluate(() => {
          window.copied = [];
          navigator.clipboard.writeText = (text) => {
            window.copied.push(text);
            return Promise.resolve();
          };
        });

        await page.click('#share');
        await page.waitForFunction(() => /link/.test(document.getElementById('status').textContent),
          {timeout: 5000});
        const shared = await page.evaluate(() => ({
          link: window.copied[0], said: document.getElementById('status').textContent,
          frame: window.korvane.frame(), focused: document.activeElement.id,
        }));
        assert.match(shared.said, /^A link to this game is copied/);
        assert.equal(scriptOf(shared.link), kept, 'the link holds the whole kept game');
        const replay = runHeadless(korvane, '', [`--script=${shared.link}`]);
        assertSameFrame(replay.frame, shared.frame);
        assert.equal(shared.focused, 'screen', 'the screen has the focus again');

        // The help screen and back with Space: both keys reach the game,
        // and neither presses "Share" again.
        for (const key of ['?', 'Space']) {
          const before = await traceLength(page);
          await page.keyboard.press(key);
          await settled(page, before);
        }
        const after = await page.evaluate(() => ({
          trace: window.korvane.trace.slice(), copies: window.copied.length,
        }));
        assert.ok(after.trace.some((l) => l.endsWith(' mode text')), 'the help screen showed');
        assert.ok(after.trace.at(-1).includes(' outtext '), 'and the board came back');
        assert.equal(after.copies, 1, '"Share" was not pressed again');
        assertQuiet(opened);
      });
    });
});
