// The page keeps its game: reloaded mid-game, it goes on with the same
// screen, and the headless replay of its journal is the first load's run up
// to the reload and then the second's; "New game" drops the kept game; a
// storage that refuses it leaves the game playing and says so on the bar.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {event, runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameFrame, boardUp, ended, firstMove, play, withPage}
  from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

const events = (trace) => trace.map(event);

describe('the kept game', {concurrency: true}, () => {
  it('a reload goes on with the game where it was', {timeout: 90000}, async () => {
    await withPage(served.url + '?no-mouse', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await play(page, firstMove);
      const before = await page.evaluate(async () => ({
        trace: window.korvane.trace.slice(), frame: window.korvane.frame(),
        kept: await window.korvaneJournal.stored(),
      }));
      assert.match(before.kept, /^key g$/m, 'the move is kept');

      await page.reload({waitUntil: 'load'});
      await until(page, 'k.waiting', {timeout: startLimit});
      const resumed = await page.evaluate(() => window.korvane.frame());
      assertSameFrame(resumed, before.frame);
      await play(page, ['y', 'q']);
      const end = await ended(page);
      const journal = await page.evaluate(() => window.korvane.journal);
      assert.equal(await page.evaluate(() => window.korvaneJournal.stored()),
        null, 'a game that has ended is not kept');

      // The journal replayed headless: the first load's events up to the
      // handover, then the second load's, which began with what the first
      // had shown since.
      const reference = runHeadless(korvane, journal);
      assert.equal(reference.status, end.status);
      assertSameFrame(end.frame, reference.frame);
      const all = events(reference.trace);
      const first = events(before.trace);
      const second = events(end.trace);
      const handover = all.length - second.length;
      assert.ok(handover > 10, `the handover came after ${handover} events`);
      assert.deepEqual(all.slice(0, handover), first.slice(0, handover));
      assert.deepEqual(all.slice(handover), second);
      assert.deepEqual(second.slice(0, first.length - handover), first.slice(handover));
      assertQuiet(opened);
    });
  });

  it('"New game" drops it', {timeout: 60000}, async () => {
    await withPage(served.url + '?no-mouse', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await play(page, firstMove);
      await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#new-game')]);
      await until(page, boardUp, {timeout: startLimit});
      const fresh = await page.evaluate(async () => ({
        trace: window.korvane.trace.map((l) => l.slice(l.indexOf(' ') + 1)),
        kept: await window.korvaneJournal.stored(),
      }));
      assert.ok(fresh.trace[0].startsWith('print'), 'a new game starts with its banner');
      assert.equal(fresh.kept, null, 'nothing kept before the first input');
      assertQuiet(opened);
    });
  });

  // Where the journal goes when IndexedDB cannot keep it: to localStorage,
  // from which a reload goes on with the game; when neither takes it, the
  // game plays on and the bar says so, once.
  const quota = "function() { throw new DOMException('the quota is used up', 'QuotaExceededError'); }";
  const refusing = [
    {name: 'without IndexedDB', stub: "Object.defineProperty(window, 'indexedDB', {value: undefined});",
      kept: true},
    {name: 'with IndexedDB refusing every write', stub: `IDBObjectStore.prototype.put = ${quota};`,
      kept: true},
    // A browser that leaves the open unanswered, or refuses this page its
    // IndexedDB: the game starts all the same.
    {name: 'with IndexedDB never answering the open',
      stub: 'IDBFactory.prototype.open = function() { return {}; };', kept: true},
    {name: 'with IndexedDB throwing at the open', stub:
      "IDBFactory.prototype.open = function() { throw new DOMException('', 'SecurityError'); };",
      kept: true},
    {name: 'with IndexedDB and localStorage refusing every write',
      stub: `IDBObjectStore.prototype.put = ${quota}; Storage.prototype.setItem = ${quota};`,
      kept: false},
  ];
  for (const c of refusing) {
    it(`${c.name}, ${c.kept ? 'localStorage keeps it' : 'the game plays on, said once'}`,
      {timeout: 60000}, async () => {
        await withPage(served.url + '?no-mouse', {}, async (opened) => {
          const {page} = opened;
          await page.evaluateOnNewDocument(c.stub);
          await page.reload({waitUntil: 'load'});
          await until(page, boardUp, {timeout: startLimit});
          await play(page, firstMove);
          if (c.kept) {
            const before = await page.evaluate(async () => {
              await window.korvaneJournal.stored();
              return {kept: localStorage.getItem('korvane-journal?no-mouse'),
                frame: window.korvane.frame()};
            });
            assert.match(before.kept, /^key g$/m, 'the move is in localStorage');
            await page.reload({waitUntil: 'load'});
            await until(page, 'k.waiting', {timeout: startLimit});
            assertSameFrame(await page.evaluate(() => window.korvane.frame()), before.frame);
            assertQuiet(opened);
            return;
          }
          await page.waitForFunction(
            () => /not kept/.test(document.getElementById('status').textContent), {timeout: 5000});
          const said = await page.evaluate(() => document.getElementById('status').textContent);
          assert.match(said, /not kept in the browser \(QuotaExceededError\).*plays on/);
          await play(page, ['y']);
          await page.evaluate(() => { document.getElementById('status').textContent = ''; });
          await play(page, ['t', 'q']);
          const end = await ended(page);
          assert.equal(end.status, 0);
          assert.doesNotMatch(end.said, /not kept/, 'said once only');
          assert.ok(end.trace.some((l) => l.endsWith('"PC\'s turn..."')), 'the game went on');
        });
      });
  }
});

describe('a kept game from outside', () => {
  it('is refused past the size a recording may have, as on the desktop', {timeout: 30000},
    async () => {
      await withPage(served.url + '?no-mouse', {}, async ({page}) => {
        await page.evaluateOnNewDocument(() => {
          const comment = '#' + '-'.repeat(98) + '\n';
          localStorage.setItem('korvane-journal?no-mouse',
            'adapter vga\nmouse-driver off\n' + comment.repeat(14000));
        });
        await page.reload({waitUntil: 'load'});
        await until(page, 'k.exitStatus !== null', {timeout: startLimit});
        const seen = await page.evaluate(() => ({
          status: window.korvane.exitStatus, frames: window.korvane.frames,
          said: document.getElementById('status').textContent,
        }));
        assert.equal(seen.status, 64);
        assert.match(seen.said, /the kept game: longer than 1048576 bytes/);
        assert.equal(seen.frames, 0, 'nothing of it is shown');
      });
    });

  // Cut between the lines of an input (its wait and real time kept, the
  // input itself not): the game goes on from its last input, and what is
  // kept after the next one still resumes.
  it('cut between the lines of an input goes on from the input before', {timeout: 60000},
    async () => {
      const whole = 'version 0.93\nadapter vga\nmouse-driver off\ncalendar 1700000000\n' +
        'wait 2100\nreal 2100\nkey h\n';
      await withPage(served.url, {}, async ({page}) => {
        await page.evaluateOnNewDocument((text) => {
          if (sessionStorage.getItem('cut')) return;
          sessionStorage.setItem('cut', '1');
          localStorage.setItem('korvane-journal?no-mouse', text);
        }, whole + 'wait 500\nreal 90000\n');
        await page.goto(served.url + '?no-mouse', {waitUntil: 'load'});
        await until(page, 'k.waiting', {timeout: 10000});
        await play(page, ['h']);
        const kept = await page.evaluate(() => window.korvaneJournal.stored());
        assert.ok(kept.startsWith(whole), kept);
        assert.doesNotMatch(kept, /^real 90000$/m);
        await page.reload({waitUntil: 'load'});
        await until(page, 'k.waiting || k.exitStatus !== null', {timeout: 10000});
        assert.equal(await page.evaluate(() => window.korvane.exitStatus), null,
          await page.evaluate(() => document.getElementById('status').textContent));
      });
    });
});

// Keys typed while the kept game is replayed (here twenty thousand
// take-backs, which hold the page for a while) wait for the game as live
// keys do: at most 15 of them, and the keyboard works on after the handover.
describe('keys typed while the kept game is replayed', {concurrency: true}, () => {
  const kept = ['version 0.93', 'adapter vga', 'mouse-driver off', 'calendar 1700000000',
    'wait 2100', 'real 2100', 'key h', ...Array(20000).fill('wait 10\nkey <'),
    'wait 500', 'calendar 1700000300', ''].join('\n');
  const typed = (n) => Array.from({length: n}, (_, i) => (i % 2 ? 'f' : 'h')).join('');
  for (const n of [14, 15, 30]) {
    it(`${n} of them`, {timeout: 90000}, async () => {
      await withPage(served.url + '?no-mouse', {}, async ({page}) => {
        await page.evaluateOnNewDocument((text, keys) => {
          localStorage.setItem('korvane-journal?no-mouse', text);
          // Typed as the program starts: they come while it replays.
          window.addEventListener('korvane-sound', () => setTimeout(() => {
            for (const key of keys) document.dispatchEvent(new KeyboardEvent('keydown', {key}));
          }, 0), {once: true});
        }, kept, typed(n));
        await page.reload({waitUntil: 'load'});
        await until(page, 'k.waiting', {timeout: 30000});
        await play(page, ['t', 'b', 'q']);
        const end = await ended(page);
        assert.equal(end.status, 0);
        const journal = await page.evaluate(() => window.korvane.journal);
        assert.ok(journal.startsWith(kept), 'the kept game goes on');
        const taken = [...journal.slice(kept.length).matchAll(/^key (.)$/gm)].map((m) => m[1]);
        assert.equal(taken.join(''), typed(Math.min(n, 15)) + 'tbq');
      });
    });
  }
});

describe('the game as a link', () => {
  it('replays on the desktop to the page\'s end screen and status', {timeout: 60000}, async () => {
    await withPage(served.url + '?no-mouse', {}, async (opened) => {
      const {page} = opened;
      await until(page, boardUp, {timeout: startLimit});
      await play(page, [...firstMove, 'y', 'q']);
      const end = await ended(page);
      const link = await page.evaluate(() => window.korvane.shareLink());
      assert.ok(link.startsWith(served.url + '?no-mouse#replay='), link.slice(0, 80));
      assert.ok(link.length < 8000, `${link.length} characters`);
      const replay = runHeadless(korvane, '', [`--script=${link}`]);
      assert.equal(replay.status, end.status);
      assertSameFrame(end.frame, replay.frame);
      assert.deepEqual(events(replay.trace), events(end.trace));
      assertQuiet(opened);
    });
  });
});
