// What only the page does: the options from its query string, the speaker
// through Web Audio as the page's own script saw it told, a bad option, and
// a recording that the headless host replays to the same run.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, trace, until} from './lib/browser.js';
import {event, runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameRun, boardUp, ended, onPage, pictureArea, settled, traceLength,
  withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

// The two tones of the game: on at the frequency, off again after the
// game's pause, with sound unless the query string says mute. The short
// tone confirms the level change, the low one refuses a pass while a move
// is left.
describe('the speaker', {concurrency: true}, () => {
  const cases = [
    {query: '?no-mouse', muted: false},
    {query: '?no-mouse&mute', muted: true},
  ];
  for (const c of cases) {
    it(`sounds the short tone and the refusal${c.muted ? ', muted' : ''}`, {timeout: 60000},
      async () => {
        await withPage(served.url + c.query, {}, async (opened) => {
          const {page} = opened;
          await until(page, boardUp, {timeout: startLimit});
          // Each flash of the sound switch for a tone that was not heard.
          await page.evaluate(() => {
            window.flashes = 0;
            new MutationObserver(() => {
              if (document.getElementById('sound').classList.contains('unheard')) window.flashes++;
            }).observe(document.getElementById('sound'), {attributes: true});
          });
          for (const k of ['3', 'p']) {
            const before = await traceLength(page);
            await page.keyboard.press(k);
            await settled(page, before);
          }
          const seen = await page.evaluate(() => ({
            tones: window.korvane.tones.slice(),
            trace: window.korvane.trace.slice(),
            flashes: window.flashes,
          }));
          assert.equal(seen.flashes, c.muted ? 2 : 0, 'the sound switch flashes for unheard tones');
          assert.deepEqual(seen.tones.map((t) => t.hz), [1200, 0, 800, 0]);
          for (const t of seen.tones) {
            assert.equal(t.muted, c.muted);
            // The first key made the audio (a gesture), so every tone had it.
            assert.notEqual(t.audio, 'none');
          }
          // How long each lasted in the page, to within the emulated PC's
          // whole-millisecond clock that times its pause.
          const short = seen.tones[1].t - seen.tones[0].t;
          const low = seen.tones[3].t - seen.tones[2].t;
          assert.ok(short > 49, `the short tone lasts 50 ms, not ${short}`);
          assert.ok(low > 199, `the low tone lasts 200 ms, not ${low}`);
          // As the emulated PC traced them: "tone HZ MS".
          const traced = seen.trace.map(event).filter((e) => e.startsWith('tone '));
          assert.deepEqual(traced, ['tone 1200', 'tone 800']);
          assert.ok(seen.trace.some((l) => l.endsWith('"Switched to Level 3"')));
          assertQuiet(opened);
        });
      });
  }
});

describe('the query string', {concurrency: true}, () => {
  const cases = [
    {query: '?adapter=ega', mode: 'mode graphics ega', mouse: true},
    {query: '?adapter=herc&no-mouse', mode: 'mode graphics herc', mouse: false},
    {query: '', mode: 'mode graphics vga', mouse: true},
  ];
  for (const c of cases) {
    it(`"${c.query}" starts ${c.mode}`, {timeout: 90000}, async () => {
      await withPage(served.url + c.query, {}, async (opened) => {
        await until(opened.page, boardUp, {timeout: startLimit});
        const lines = (await trace(opened.page)).map(event);
        assert.equal(lines.find((e) => e.startsWith('mode graphics')), c.mode);
        assertQuiet(opened);
      });
    });
  }

  // The epoch seeds the computer's numbers and the frozen clock keeps them:
  // the same query gives the same opening of a demo game, another epoch
  // another one.
  it('epoch and frozen-time decide the computer\'s play', {timeout: 60000}, async () => {
    const opening = (epoch) => withPage(served.url + `?no-mouse&frozen-time&epoch=${epoch}`, {},
      async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        await page.keyboard.press('+');
        await until(page, 'k.trace.filter(l => l.includes(\'"PC\\\'s turn..."\')).length >= 12');
        const lines = (await trace(page)).map(event).filter((e) => e.startsWith('outtext 36 79'));
        return lines.slice(0, 10);
      });
    const [a, b, other] = await Promise.all([opening(87), opening(87), opening(31)]);
    assert.deepEqual(a, b);
    assert.notDeepEqual(a, other);
  });

  it('a bad value ends at once with the usage status', {timeout: 90000}, async () => {
    await withPage(served.url + '?adapter=cga', {}, async ({page}) => {
      const end = await ended(page);
      assert.equal(end.status, 64);
      assert.deepEqual(end.trace, []);
      assert.match(end.said, /could not start: bad option value: --adapter=cga \(status 64\)/);
    });
  });

  // A switch with 1 or true is the switch, and the page's bar and the game
  // agree on it.
  const accepted = [
    {query: '?mute=1&no-mouse=true&frozen-time&epoch=5',
      args: ['--mute', '--no-mouse', '--frozen-time', '--epoch=5'], muted: true},
    {query: '?adapter=herc&record=1&mouse-mapping=linear&utm_source=x',
      args: ['--adapter=herc', '--record=korvane.rec', '--mouse-mapping=linear'], muted: false},
  ];
  for (const c of accepted) {
    it(`"${c.query}" gives the game ${c.args.join(' ')}`, {timeout: 90000}, async () => {
      await withPage(served.url + c.query, {}, async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        const seen = await page.evaluate(() => ({
          args: window.Module.arguments, muted: window.korvane.muted(),
          bar: document.getElementById('sound').textContent,
        }));
        assert.deepEqual(seen.args, c.args);
        assert.equal(seen.muted, c.muted);
        assert.equal(seen.bar, c.muted ? 'Sound: off' : 'Sound: on');
      });
    });
  }
});

describe('?record', () => {
  it('offers a recording that replays headless to the same run', {timeout: 60000}, async () => {
    await withPage(served.url + '?record', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await settled(page);
      const before = await traceLength(page);
      const at = onPage(await pictureArea(page), 380, 96);
      await page.mouse.click(at.x, at.y);
      await settled(page, before);
      await page.keyboard.press('4');
      await settled(page, before + 1);
      await page.keyboard.press('q');
      const end = await ended(page);
      const recording = await page.evaluate(() => window.korvane.recording);
      const link = await page.evaluate(() => !document.getElementById('recording').hidden);
      assert.ok(link, 'the page offers the recording');
      assert.match(recording, /^# KORVANE .* on the web host/);
      // The recording holds the run's settings: nothing else is needed.
      const replay = runHeadless(korvane, recording);
      assertSameRun(end, replay);
      assert.equal(end.status, 0);
      assertQuiet(opened);
    });
  });
});
