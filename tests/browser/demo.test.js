// The demo game to its end in the page against the native executable on the
// headless host: the computer plays both sides (levels 4 and 3, the frozen
// clock and the epoch choosing its numbers), the same events come in the
// same order, the same final screen pixel for pixel and the same status;
// and the page says how the game ended and offers to play again.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {runToPrompt} from './lib/headless.js';
import {assertQuiet, assertSameRun, boardUp, ended, keyOnPrompt, withPage} from './lib/page.js';
import {startLimit, until} from './lib/browser.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

describe('a demo game to its end, as on the headless host', {concurrency: true}, () => {
  const cases = [
    {adapter: 'vga', epoch: 90, words: 'You won, 17 to 0.'},
    {adapter: 'herc', epoch: 31, words: 'You won, 21 to 0.'},
  ];
  for (const c of cases) {
    it(`on ${c.adapter}`, {timeout: 180000}, async () => {
      const args = [`--adapter=${c.adapter}`, '--no-mouse', '--frozen-time', `--epoch=${c.epoch}`];
      const reference = runToPrompt(korvane, 'wait 2500\nkey +\n', args);
      assert.equal(reference.status, 1);

      const query = `?adapter=${c.adapter}&no-mouse&frozen-time&epoch=${c.epoch}`;
      await withPage(served.url + query, {}, async (opened) => {
        await until(opened.page, boardUp, {timeout: startLimit});
        await keyOnPrompt(opened.page);
        await opened.page.keyboard.press('+');
        const end = await ended(opened.page, 150000);
        assertSameRun(end, reference);
        assert.equal(end.said, c.words);
        assert.ok(end.again, 'the page offers to play again');
        assertQuiet(opened);
      });
    });
  }
});
