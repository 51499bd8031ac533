// The page for a player who cannot see the screen, read from the
// accessibility tree: the grid named "Board" and its cells' names, the
// cursor's cell, the live region's sentences, "Describe the board" and
// Alt+D (which the game never gets), the text pages as plain text; and no
// WCAG 2.1 A or AA violation that axe-core finds, on the desktop, on a
// phone both ways, on a short phone with its drawer shut and open, on the
// help page and once the game has ended.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {heard, newlySaid, wcagViolations} from './lib/heard.js';
import {assertQuiet, assertSameRun, boardUp, ended, settled, traceLength,
  withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';
import {drawerButton, landscape, phone, portrait, tapButton} from './lib/touch.js';

serveSite();

const opening = {
  'Row 4, cell 6': "the computer's", 'Row 5, cell 6': 'yours', 'Row 5, cell 7': "the computer's",
  'Row 6, cell 6': 'yours',
};

// Presses `key` (with `modifier` held) and waits until the page has said
// something new; what it said.
async function say(page, key, modifier) {
  const before = (await heard(page)).said;
  const n = await traceLength(page);
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  if (modifier) await page.keyboard.up(modifier);
  for (let i = 0; i < 100; i++) {
    const now = newlySaid(before, (await heard(page)).said);
    if (now.length > 0) {
      await settled(page, n - 1);
      return newlySaid(before, (await heard(page)).said);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`nothing was said after ${key}`);
}

describe('for a player who cannot see', () => {
  it('the grid, the live region and the text pages follow the game', {timeout: 60000},
    async () => {
      await withPage(served.url + '?no-mouse&record', {}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        const first = await heard(page);
        assert.deepEqual(first.said.slice(-2),
          ["You go first. It's your turn.", 'You 2, PC 2. Row 5, cell 1: empty']);
        // Nine rows of 8 to 12 cells, each named by its place and holder.
        assert.deepEqual(first.board.map((r) => r.length), [8, 9, 10, 11, 12, 11, 10, 9, 8]);
        first.board.forEach((row, r) => row.forEach((cellName, c) => {
          const place = `Row ${r + 1}, cell ${c + 1}`;
          assert.equal(cellName, `${place}: ${opening[place] || 'empty'}`);
        }));
        const current = () => page.evaluate(() => Array.from(
          document.querySelectorAll('[role=gridcell][aria-current=true]'), (c) => c.textContent));
        assert.deepEqual(await current(), ['Row 5, cell 1: empty']);

        assert.deepEqual(await say(page, 'h'), ['Row 5, cell 2: empty']);
        assert.deepEqual(await say(page, '3'), ['Switched to Level 3']);
        assert.deepEqual(await current(), ['Row 5, cell 2: empty']);
        const board = "Yours: row 5 cell 6; row 6 cell 6. The computer's: row 4 cell 6; " +
          'row 5 cell 7. You 2, PC 2, 84 empty. The cursor: row 5, cell 2.';
        assert.deepEqual(await say(page, 'd', 'Alt'), [board]);
        // The bar's button, from the keyboard.
        await page.focus('#describe');
        assert.deepEqual(await say(page, 'Enter'), [board]);
        await page.focus('#screen');

        // The help page: its lines as plain text, no grid meanwhile.
        const help = await say(page, '?');
        assert.match(help.join('\n'), /^CURSOR MOVEMENT:[^]*HIT ANY KEY TO GO BACK TO GAME SCREEN$/);
        const onHelp = await heard(page);
        assert.equal(onHelp.board, null);
        assert.ok(onHelp.text.some((t) => t.includes('G (or button click)  =  place circle')),
          JSON.stringify(onHelp.text));
        assert.deepEqual(await say(page, 'x'), ['You 2, PC 2. Row 5, cell 2: empty']);
        assert.equal((await heard(page)).board.length, 9);

        const n = await traceLength(page);
        await page.keyboard.press('q');
        const end = await ended(page);
        // Alt+D and the button were never the game's: the recording has
        // none of them and replays to the same run.
        const recording = await page.evaluate(() => window.korvane.recording);
        assert.doesNotMatch(recording, /^(key d|text .*d|key 13)$/m);
        assertSameRun(end, runHeadless(korvane, recording));
        assert.ok(n > 0);
        assertQuiet(opened);
      });
    });
});

// axe-core, pinned in package-lock.json, with the rules of WCAG 2.1 A and AA.
describe('axe-core finds no WCAG 2.1 A or AA violation', {concurrency: true}, () => {
  const cases = [
    {name: 'on the desktop page', options: {}},
    {name: 'on a phone in portrait', options: {device: portrait}},
    {name: 'on a phone in landscape', options: {device: landscape}},
    {name: 'on a short phone, its drawer shut and open', options: {device: phone(320, 568)},
      drawer: true},
  ];
  for (const c of cases) {
    it(c.name, {timeout: 60000}, async () => {
      await withPage(served.url, c.options, async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        assert.deepEqual(await wcagViolations(page), []);
        if (c.drawer) {
          await tapButton(page, drawerButton);
          assert.deepEqual(await wcagViolations(page), []);
        }
      });
    });
  }
  it('on the help page and after the game', {timeout: 60000}, async () => {
    await withPage(served.url + '?no-mouse', {}, async ({page}) => {
      await until(page, boardUp, {timeout: startLimit});
      await settled(page);
      const n = await traceLength(page);
      await page.keyboard.press('?');
      await settled(page, n);
      assert.deepEqual(await wcagViolations(page), []);
      await page.keyboard.press('x');
      await settled(page, n + 1);
      await page.keyboard.press('q');
      await ended(page);
      assert.deepEqual(await wcagViolations(page), []);
    });
  });
});
