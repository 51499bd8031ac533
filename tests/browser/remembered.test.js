// The page remembers its own switches in the browser: the sound switch
// (the query's ?mute winning over it) and the buttons, through a reload.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {assertQuiet, withPage} from './lib/page.js';
import {served, serveSite} from './lib/site.js';

serveSite();

// The page's switches as they stand once the game has started.
async function switches(page) {
  await until(page, 'typeof k.muted === "function"', {timeout: startLimit});
  return page.evaluate(() => ({
    muted: window.korvane.muted(),
    sound: document.getElementById('sound').textContent,
    buttons: document.getElementById('show-controls').getAttribute('aria-pressed'),
    shown: document.getElementById('app').classList.contains('with-controls'),
  }));
}

describe('the page\'s switches', () => {
  it('are remembered through a reload, the query\'s ?mute winning', {timeout: 60000}, async () => {
    await withPage(served.url, {}, async (opened) => {
      const {page} = opened;
      assert.deepEqual(await switches(page),
        {muted: false, sound: 'Sound: on', buttons: 'false', shown: false});
      await page.click('#sound');
      await page.click('#show-controls');
      await page.reload({waitUntil: 'load'});
      assert.deepEqual(await switches(page),
        {muted: true, sound: 'Sound: off', buttons: 'true', shown: true});

      await page.click('#sound');
      await page.click('#show-controls');
      await page.reload({waitUntil: 'load'});
      assert.deepEqual(await switches(page),
        {muted: false, sound: 'Sound: on', buttons: 'false', shown: false});
      await page.goto(served.url + '?mute', {waitUntil: 'load'});
      assert.equal((await switches(page)).muted, true, '?mute wins over the switch remembered');
      assertQuiet(opened);
    });
  });
});
