// Whole games in the page, from the keyboard alone against level 2 and with
// the mouse alone against level 4, against the headless host: the tries the
// game takes are found there first (lib/games.js); the page plays them,
// each after the computer's answer to the last (a click on the centre of
// the cell the headless host's pointer position selects), and must give
// the same events in the same order, the same final screen and status 1.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {keyboardTries, mouseTries, takenTries, triesScript} from './lib/games.js';
import {runToPrompt} from './lib/headless.js';
import {onCell} from './lib/cells.js';
import {assertQuiet, assertSameRun, boardUp, ended, keyOnPrompt, pictureArea, settled,
  traceLength, withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

describe('whole games, as on the headless host', {concurrency: true}, () => {
  it('from the keyboard alone at level 2', {timeout: 180000}, async () => {
    // Level 2 and the sound off, so that blocked cursor moves are silent.
    const args = ['--no-mouse', '--frozen-time', '--epoch=7'];
    const start = 'wait 2500\nkey 2\nwait 500\nkey s\nwait 500\n';
    const tries = takenTries(korvane, start, 3500, keyboardTries(30), args);
    const reference = runToPrompt(korvane, triesScript(start, tries), args);
    assert.equal(reference.status, 1);
    assert.ok(reference.trace.some((l) => l.endsWith('"Switched to Level 2"')));

    await withPage(served.url + '?no-mouse&frozen-time&epoch=7', {}, async ({page, ...rest}) => {
      await until(page, boardUp, {timeout: startLimit});
      const before = await traceLength(page);
      await page.keyboard.press('2');
      await settled(page, before);
      await page.keyboard.press('s');  // the sound off: nothing to see
      await settled(page);
      await keyOnPrompt(page);
      for (const t of tries) {
        const before = await traceLength(page);
        await page.keyboard.type(t.keys);
        await settled(page, before);
      }
      const end = await ended(page);
      assertSameRun(end, reference);
      assertQuiet({page, ...rest});
    });
  });

  it('with the mouse alone at level 4', {timeout: 180000}, async () => {
    const args = ['--frozen-time', '--epoch=11'];
    const start = 'wait 2500\n';
    const tries = takenTries(korvane, start, 2500, mouseTries(20), args);
    const reference = runToPrompt(korvane, triesScript(start, tries), args);
    assert.equal(reference.status, 1);

    await withPage(served.url + '?frozen-time&epoch=11', {}, async ({page, ...rest}) => {
      await until(page, boardUp, {timeout: startLimit});
      await settled(page);
      await keyOnPrompt(page);
      const area = await pictureArea(page);
      for (const t of tries) {
        const before = await traceLength(page);
        const at = onCell(area, t.x, t.y);
        await page.mouse.click(at.x, at.y);
        await settled(page, before);
      }
      const end = await ended(page);
      assertSameRun(end, reference);
      assertQuiet({page, ...rest});
    });
  });
});
