// The page's contrast look: ?contrast and the bar's "Contrast" switch
// (remembered for the next visit). The canvas's colours at every circle's
// centre, measured by the native contrast_measure against the board the
// page's recording replays to, are at least 3:1 apart in WCAG contrast
// between the player's, the computer's and the empty cells, as seen and
// for the three common colour-vision deficiencies; the switch turned off
// shows the screen as the game drew it, which is the headless host's; the
// recording replays to the same run either way.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameFrame, assertSameRun, boardUp, ended, firstMove, play,
  withPage} from './lib/page.js';
import {writePng} from './lib/png.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

const measure = path.join(path.dirname(korvane), 'contrast_measure');
const frame = (page) => page.evaluate(() => window.korvane.frame());
const pressed = (page) => page.evaluate(() =>
  document.getElementById('contrast').getAttribute('aria-pressed'));

// contrast_measure's report of `picture` against `recording`; it fails the
// test when a pair of cells is closer than 3:1.
function measured(recording, picture) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-contrast-'));
  try {
    fs.writeFileSync(path.join(dir, 'game.rec'), recording);
    fs.writeFileSync(path.join(dir, 'frame.png'), writePng(picture));
    return execFileSync(measure, ['game.rec', 'frame.png', '0', '0', String(picture.width),
      String(picture.height), '1', '3'], {cwd: dir, encoding: 'utf8'});
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

describe('the contrast look on the page', {concurrency: true}, () => {
  for (const adapter of ['vga', 'herc']) {
    it(`?contrast on ${adapter}: the circles far apart at every centre, the same game`,
      {timeout: 60000}, async () => {
        await withPage(`${served.url}?contrast&no-mouse&record&adapter=${adapter}`, {},
          async (opened) => {
            const {page} = opened;
            await until(page, boardUp, {timeout: startLimit});
            assert.equal(await pressed(page), 'true');
            await play(page, firstMove);
            const shown = await frame(page);
            await page.keyboard.press('q');
            const end = await ended(page);
            const recording = await page.evaluate(() => window.korvane.recording);
            const report = measured(recording, shown);
            assert.match(report, /^yours +\d+ cells/m);
            assert.match(report, /^the computer's +\d+ cells/m);
            assertSameRun(end, runHeadless(korvane, recording));
            assertQuiet(opened);
          });
      });
  }

  it('the switch: the look and back to the screen as drawn, remembered', {timeout: 60000},
    async () => {
      await withPage(`${served.url}?no-mouse&record`, {}, async (opened) => {
        const {page} = opened;
        await until(page, boardUp, {timeout: startLimit});
        assert.equal(await pressed(page), 'false');
        await play(page, firstMove);
        const drawn = await frame(page);
        await page.click('#contrast');
        assert.equal(await pressed(page), 'true');
        await until(page, 'k.frames > 0');
        const looked = await frame(page);
        assert.notDeepEqual(looked.rgba, drawn.rgba, 'the switch changed nothing');
        await page.click('#contrast');
        assertSameFrame(await frame(page), drawn);
        await page.click('#contrast');
        await page.keyboard.press('q');
        const end = await ended(page);
        const recording = await page.evaluate(() => window.korvane.recording);
        assertSameRun(end, runHeadless(korvane, recording));
        // Remembered: the next visit starts in the look, its yellow shown.
        await page.reload({waitUntil: 'load'});
        await until(page, boardUp, {timeout: startLimit});
        assert.equal(await pressed(page), 'true');
        await until(page, `(() => { const f = k.frame(); for (let i = 0; i < f.rgba.length; i += 4)
          if (f.rgba[i] === 255 && f.rgba[i + 1] === 255 && f.rgba[i + 2] === 85) return true;
          return false; })()`, {timeout: startLimit});
        assertQuiet(opened);
      });
    });
});
