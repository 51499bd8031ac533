// When the page draws the emulated screen: a key's change is drawn as soon
// as the game has made it, before the browser's next animation frame, and
// however fast the changes come, at most once for each paint.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {assertQuiet, boardUp, settled, withPage} from './lib/page.js';
import {served, serveSite} from './lib/site.js';

serveSite();

describe('drawing the screen', () => {
  it('draws a key\'s change before the next animation frame', {timeout: 60000}, async () => {
    await withPage(served.url + '?no-mouse', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await settled(page);
      // Whether the cursor's move was drawn when the first animation frame
      // after the key came, for a key to the right and one back.
      for (const key of ['h', 'f']) {
        const drawn = await page.evaluate((k) => new Promise((resolve) => {
          const before = window.korvane.frames;
          document.addEventListener('keydown', () => {
            requestAnimationFrame(() => resolve(window.korvane.frames - before));
          }, {once: true, capture: true});
          document.dispatchEvent(new KeyboardEvent('keydown', {key: k}));
        }), key);
        assert.equal(drawn, 1, `the move ${key} drawn once, before the next frame`);
        await settled(page);
      }
      assertQuiet(opened);
    });
  });

  it('draws at most once for each paint', {timeout: 60000}, async () => {
    await withPage(served.url + '?no-mouse', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await page.keyboard.press('s');  // no tone's pause after each move
      await settled(page);
      // Cursor keys, ten at a time every few milliseconds for two seconds,
      // against the animation frames counted meanwhile.
      const counted = await page.evaluate(() => new Promise((resolve) => {
        const before = window.korvane.frames;
        let frames = 0;
        let counting = true;
        const count = () => {
          frames++;
          if (counting) requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
        let sent = 0;
        const keys = setInterval(() => {
          for (let i = 0; i < 10; i++) {
            document.dispatchEvent(new KeyboardEvent('keydown', {key: sent++ % 2 ? 'f' : 'h'}));
          }
        }, 3);
        setTimeout(() => {
          clearInterval(keys);
          counting = false;
          resolve({draws: window.korvane.frames - before, frames});
        }, 2000);
      }));
      assert.ok(counted.draws > 10, `${counted.draws} draws`);
      assert.ok(counted.draws <= counted.frames + 1,
        `${counted.draws} draws for ${counted.frames} animation frames`);
      assertQuiet(opened);
    });
  });
});
