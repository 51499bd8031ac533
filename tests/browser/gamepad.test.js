// Gamepads in the page, through a stubbed navigator.getGamepads: nothing
// listens for them before a first key, click or tap; then the stick, the
// D-pad and the buttons type the game's keys (recorded, and replayed
// headless to the same run), with a pad plugged in after the start and
// again after being unplugged, and the sound switch flashes for a muted
// tone.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {launch, startLimit, until} from './lib/browser.js';
import {plugIn, stubPads, unplug} from './lib/gamepads.js';
import {runHeadless} from './lib/headless.js';
import {assertSameRun, boardUp, ended, settled, traceLength} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

// Two frames, so that the page's poll has seen the change.
const frames = (page) => page.evaluate(() =>
  new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// Sets the pad (`change` runs in the page on window.pad), lets the game
// answer, and puts the pad back at rest.
async function use(page, change, arg) {
  await settled(page);
  await page.evaluate(change, arg);
  await frames(page);
  await page.evaluate(() => {
    window.pad.axes = [0, 0, 0, 0];
    for (const b of window.pad.buttons) b.pressed = false;
  });
  await frames(page);
}

describe('gamepads', () => {
  it('move, place, take back, pass, help and continue; plugged in and out', {timeout: 60000},
    async () => {
      const chromium = await launch();
      try {
        const page = await chromium.browser.newPage();
        await page.setViewport({width: 1024, height: 800});
        await stubPads(page);
        await page.goto(served.url + '?record&no-mouse&mute', {waitUntil: 'load'});
        await until(page, boardUp, {timeout: startLimit});
        await plugIn(page);
        await frames(page);
        assert.equal(await page.evaluate(() => window.asked), 0, 'no pad asked for before a gesture');
        await unplug(page);
        await page.keyboard.press('Shift');  // a gesture, no key of the PC's
        await page.evaluate(() => {
          window.flashes = 0;
          const sound = document.getElementById('sound');
          new MutationObserver(() => {
            if (sound.classList.contains('unheard')) window.flashes++;
          }).observe(sound, {attributes: true});
        });
        await plugIn(page);
        await use(page, () => { window.pad.axes[0] = 1; });  // right
        await use(page, () => {  // down and right on the D-pad
          window.pad.buttons[13].pressed = true;
          window.pad.buttons[15].pressed = true;
        });
        for (const b of [0, 1, 2, 3, 9]) {  // A, B, X (refused: a move is left), Y, Start
          await use(page, (i) => { window.pad.buttons[i].pressed = true; }, b);
        }
        await unplug(page);
        await frames(page);
        await plugIn(page);
        await use(page, () => { window.pad.buttons[3].pressed = true; });  // Y
        await use(page, () => { window.pad.buttons[9].pressed = true; });  // Start
        await settled(page);
        const n = await traceLength(page);
        await page.keyboard.press('q');
        const end = await ended(page);
        assert.ok(end.trace.length > n);
        const seen = await page.evaluate(() => ({recording: window.korvane.recording,
          flashes: window.flashes}));
        const keys = seen.recording.split('\n').filter((l) => /^(key|scan) /.test(l));
        assert.deepEqual(keys, ['key h', 'key b', 'key g', 'key <', 'key p', 'key ?', 'key 32',
          'key ?', 'key 32', 'key q']);
        assertSameRun(end, runHeadless(korvane, seen.recording));
        // The refused pass, muted.
        assert.ok(seen.flashes >= 1, 'the sound switch flashed');
      } finally {
        await chromium.close();
      }
    });
});
