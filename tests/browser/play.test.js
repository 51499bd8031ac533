// Single moves in the page against the headless host: a tap and a click
// place a circle on the cell under them, the keys the game reads in two
// parts (the cursor keys), the help screen and back, a level change and the
// quit key, which ends the program with status 0.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameRun, boardUp, ended, onPage, pictureArea, settled, traceLength,
  withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

describe('the pointer', {concurrency: true}, () => {
  // The pointer's move, its press and its release all at once, as a tap or a
  // quick click brings them: the circle goes on the cell under the pointer.
  const script = 'wait 2500\nmouse 380 96\npress left\nrelease left\nwait 3000\nkey q\n';
  const cases = [
    {name: 'a tap places a circle where it touches', touch: true},
    {name: 'a click places a circle where it points', touch: false},
  ];
  for (const c of cases) {
    it(c.name, {timeout: 60000}, async () => {
      const reference = runHeadless(korvane, script, ['--frozen-time', '--epoch=5']);
      assert.ok(reference.trace.some((l) => l.endsWith('outtext 36 79 3 "4"')),
        'the headless move captured a circle');
      await withPage(served.url + '?frozen-time&epoch=5', {hasTouch: c.touch}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        await settled(page);
        const at = onPage(await pictureArea(page), 380, 96);
        const before = await traceLength(page);
        if (c.touch) await page.touchscreen.tap(at.x, at.y);
        else await page.mouse.click(at.x, at.y);
        await settled(page, before);
        await page.keyboard.press('q');
        const end = await ended(page);
        assertSameRun(end, reference);
        assert.equal(end.status, 0);
        assertQuiet(opened);
      });
    });
  }
});

describe('the keyboard', () => {
  it('plays keys read in two parts, the help screen and back, level 2 and quit', {timeout: 60000},
    async () => {
      // Right, down-right twice, the cursor key right (0, then its scan
      // code), help, back, level 2, quit.
      const keys = ['h', 'b', 'b', 'ArrowRight', '?', 'x', '2', 'q'];
      const script = 'wait 2500\nkey h\nwait 500\nkey b\nwait 500\nkey b\nwait 500\n' +
          'scan 77\nwait 500\nkey ?\nwait 1000\nkey x\nwait 1000\nkey 2\nwait 1000\nkey q\n';
      const reference = runHeadless(korvane, script, ['--no-mouse']);
      assert.ok(reference.trace.some((l) => l.endsWith('"Switched to Level 2"')));
      await withPage(served.url + '?no-mouse', {}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        for (const k of keys) {
          await settled(page);
          await page.keyboard.press(k);
        }
        const end = await ended(page);
        assertSameRun(end, reference);
        assert.equal(end.status, 0);
        assert.equal(end.said, 'You quit.');
        assertQuiet(opened);
      });
    });
});
