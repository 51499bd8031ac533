// The last move survives a killed browser: Chromium ended with SIGKILL as
// soon as the page has kept the move, then started again on the same
// profile, opens the page on the game as it stood, the move and all.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, it} from 'node:test';
import {launch, open, startLimit, until} from './lib/browser.js';
import {assertSameFrame, boardUp, firstMove, play} from './lib/page.js';
import {served, serveSite} from './lib/site.js';

serveSite();

describe('a killed browser', () => {
  it('loses no move the page has kept', {timeout: 90000}, async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-profile-'));
    try {
      const url = served.url + '?no-mouse';
      const before = await launch({profile});
      let shown;
      try {
        const {page} = await open(before.browser, url);
        await until(page, boardUp, {timeout: startLimit});
        await play(page, firstMove);
        shown = await page.evaluate(() => window.korvane.frame());
        const kept = await page.evaluate(() => window.korvaneJournal.stored());
        assert.match(kept, /^key g$/m, 'the move is kept');
      } finally {
        await before.kill();
      }

      const after = await launch({profile});
      try {
        const {page} = await open(after.browser, url);
        await until(page, 'k.waiting', {timeout: startLimit});
        assertSameFrame(await page.evaluate(() => window.korvane.frame()), shown);
        assert.match(await page.evaluate(() => window.korvaneJournal.stored()), /^key g$/m);
      } finally {
        await after.close();
      }
    } finally {
      fs.rmSync(profile, {recursive: true, force: true});
    }
  });
});
