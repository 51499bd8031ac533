// The pointer over every cell: on each adapter the mouse is moved, and on a
// phone a finger taps, onto the drawn centre of each of the 88 cells in
// turn, at two sizes of the page (a desktop window and a smaller one; a
// phone in portrait and in landscape). The recording holds what the mouse
// driver was given: each position must be one that the game's bands turn
// into that very cell; replayed headless, it is the page's run.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {boardCells, cellOnPage, recordedCells} from './lib/cells.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameRun, boardUp, ended, pictureArea, settled,
  withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';
import {landscape, portrait} from './lib/touch.js';

serveSite();

const everyCell = Array.from({length: 88}, (_, i) => i + 1);

// Two frames of the page: its resize handlers have run and laid it out.
function laidOut(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

async function pointAtEveryCell(page, board, touch) {
  const area = await pictureArea(page);
  for (const n of everyCell) {
    const at = cellOnPage(area, board, n);
    if (touch) await page.touchscreen.tap(at.x, at.y);
    else await page.mouse.move(at.x, at.y);
  }
}

// Opens the page on `adapter` as `first`, points at every cell, becomes
// `second` and points at every cell again, then quits.
async function everyCellTwice(adapter, touch, first, second) {
  const board = boardCells(adapter);
  await withPage(`${served.url}?record&frozen-time&adapter=${adapter}`, first,
    async ({page, ...rest}) => {
      await until(page, boardUp, {timeout: startLimit});
      await settled(page);
      await pointAtEveryCell(page, board, touch);
      if (second.device) await page.emulate(second.device);
      else await page.setViewport(second);
      await laidOut(page);
      await pointAtEveryCell(page, board, touch);
      await page.keyboard.press('q');
      const end = await ended(page);
      assert.equal(end.status, 0);
      const recording = await page.evaluate(() => window.korvane.recording);
      assert.deepEqual(recordedCells(recording), [...everyCell, ...everyCell],
        'the cells the pointer on each centre selected');
      assertSameRun(end, runHeadless(korvane, recording));
      assertQuiet({page, ...rest});
    });
}

describe('every cell under the pointer', {concurrency: true}, () => {
  for (const adapter of ['vga', 'ega', 'herc']) {
    it(`with the mouse on ${adapter}, in a large window and a small one`, {timeout: 60000},
      () => everyCellTwice(adapter, false, {width: 1280, height: 900}, {width: 640, height: 420}));
    it(`by taps on ${adapter}, on a phone in portrait and in landscape`, {timeout: 90000},
      () => everyCellTwice(adapter, true, {device: portrait}, {device: landscape}));
  }
});
