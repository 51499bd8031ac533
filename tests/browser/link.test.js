// A link to a game opened in the page: the game replays at its pace to the
// end the headless replay of its script reaches, "Skip to end" gets there
// at once, "Take over" goes on live from where the replay stood, and a
// damaged, cut short or foreign link is refused before anything is shown.
import assert from 'node:assert/strict';
import {before, describe, it} from 'node:test';
import zlib from 'node:zlib';
import {startLimit, until} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, assertSameFrame, assertSameRun, boardUp, ended, firstMove, play, withPage}
  from './lib/page.js';
import {korvane, linkOf, scriptOf, served, serveSite} from './lib/site.js';

serveSite();

const controlsShown = `!document.getElementById('take-over').hidden &&
  !document.getElementById('skip-to-end').hidden`;

const game = {};

// `script` with its input after the `keys`th key five minutes later than it
// came: a replay of it pauses there, whatever the machine's pace.
function pausedAfter(script, keys) {
  let seen = 0;
  return script.split('\n').map((line) => {
    if (line.startsWith('key ')) seen++;
    if (seen < keys || !line.startsWith('real ')) return line;
    return `real ${Number(line.slice(5)) + 300000}`;
  }).join('\n');
}

describe('a link opened in the page', {concurrency: true}, () => {
  // One game played in the page: shared after its first move and again
  // once it has ended.
  before(async () => {
    await withPage(served.url + '?no-mouse', {}, async ({page}) => {
      await until(page, boardUp, {timeout: startLimit});
      await play(page, firstMove);
      game.midway = await page.evaluate(() => window.korvane.journal);
      await play(page, ['y', 'q']);
      await ended(page);
      game.finished = await page.evaluate(() => window.korvane.journal);
      game.link = await page.evaluate(() => window.korvane.shareLink());
    });
  });

  // Skipped, a replay that would pause for five minutes midway ends at once.
  for (const skip of [false, true]) {
    it(skip ? '"Skip to end" shows its end at once' : 'replays the game at its pace to its end',
      {timeout: 90000}, async () => {
        const reference = runHeadless(korvane, game.finished);
        const link = skip ? linkOf(pausedAfter(game.finished, 4)) : game.link;
        await withPage(link, {}, async (opened) => {
          const {page} = opened;
          await until(page, controlsShown, {timeout: startLimit});
          if (skip) await page.click('#skip-to-end');
          const end = await ended(page, 60000);
          assertSameRun(end, reference);
          assert.ok(await page.evaluate(() => document.getElementById('take-over').hidden),
            'an ended game has nothing to take over');
          assertQuiet(opened);
        });
      });
  }

  it('"Take over" goes on live from where the replay stood', {timeout: 90000}, async () => {
    // The game shared after its first move: "Take over" is pressed in the
    // pause after its fourth key, once the replay has played it.
    await withPage(linkOf(pausedAfter(game.midway, 4)), {}, async (opened) => {
      const {page} = opened;
      await until(page, controlsShown, {timeout: startLimit});
      await until(page, '(k.linkPlayed().match(/^key /gm) || []).length >= 4');
      await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.click('#take-over')]);
      assert.equal(new URL(page.url()).hash, '', 'the page is the game\'s own again');
      await until(page, 'k.waiting', {timeout: startLimit});
      const taken = await page.evaluate(() => window.korvaneJournal.stored());
      const keysTaken = (taken.match(/^key /gm) || []).length;
      assert.equal(keysTaken, 4, 'the keys taken over are those played before the pause');
      // It stands where the part taken over leads, and "Share" links that
      // part before any new input.
      assertSameFrame(await page.evaluate(() => window.korvane.frame()),
        runHeadless(korvane, taken).frame);
      const shared = await page.evaluate(() => window.korvane.shareLink());
      assert.equal(scriptOf(shared), taken);

      // The rest of the move, played live, is taken: the computer answers it.
      const before = await page.evaluate(() => window.korvane.trace.length);
      await play(page, firstMove.slice(keysTaken));
      const after = await page.evaluate((n) => window.korvane.trace.slice(n), before);
      assert.ok(after.some((l) => l.endsWith('"PC\'s turn..."')), 'the game went on');
      await play(page, ['q']);
      const end = await ended(page);
      const journal = await page.evaluate(() => window.korvane.journal);
      assert.ok(journal.startsWith(taken), 'the kept game goes on from the part taken over');
      const reference = runHeadless(korvane, journal);
      assert.equal(end.status, reference.status);
      assertSameFrame(end.frame, reference.frame);
      assertQuiet(opened);
    });
  });

  const data = () => game.link.slice(game.link.indexOf('#replay=') + '#replay='.length);
  const refusals = [
    ['damaged', () => served.url + '?no-mouse#replay=not*base64', /not base64url/],
    ['cut short', () => served.url + '?no-mouse#replay=' + data().slice(0, 4 * Math.floor(data().length / 8)),
      /damaged or cut short/],
    ['from a version whose play differs',
      () => linkOf(game.finished.replace(/^version .*$/m, 'version 0.1')),
      /KORVANE 0\.1, whose play differs/],
    ['not a script', () => linkOf('key\n'), /the link:1:/],
    ['that would write a file', () => linkOf(game.finished.replace(/^(wait .*)$/m, '$1\nshot x.png')),
      /the link:\d+: shot is not a recording's command/],
  ];
  for (const [what, link, reason] of refusals) {
    it(`refuses a link ${what}, showing nothing of it`, {timeout: 90000}, async () => {
      await withPage(link(), {}, async ({page}) => {
        await until(page, 'k.exitStatus !== null', {timeout: startLimit});
        const seen = await page.evaluate(() => ({
          status: window.korvane.exitStatus, frames: window.korvane.frames,
          trace: window.korvane.trace.length, said: document.getElementById('status').textContent,
          controls: !document.getElementById('take-over').hidden,
        }));
        assert.equal(seen.status, 64);
        assert.match(seen.said, /could not start: the link/);
        assert.match(seen.said, reason);
        assert.deepEqual([seen.frames, seen.trace, seen.controls], [0, 0, false]);
      });
    });
  }

  // A short link that would unpack to far more than a recording may (300 MB
  // of '#' in 306 KB) is stopped once it has unpacked that much: the
  // decompressor, which unpacks whatever it is given at once, is given a
  // little of it at a time (counted here by a wrapper around it).
  it('refuses a deflate bomb having unpacked only a little more than a recording',
    {timeout: 30000}, async () => {
      const bomb = zlib.deflateRawSync(Buffer.alloc(300 << 20, '#'), {level: 9});
      await withPage(served.url, {}, async ({page}) => {
        await page.evaluateOnNewDocument(() => {
          const Real = window.DecompressionStream;
          window.fed = 0;
          window.DecompressionStream = class {
            constructor(format) {
              const real = new Real(format);
              const counting = new TransformStream({transform(chunk, c) {
                window.fed += chunk.byteLength;
                c.enqueue(chunk);
              }});
              counting.readable.pipeTo(real.writable).catch(() => {});
              this.writable = counting.writable;
              this.readable = real.readable;
            }
          };
        });
        await page.goto(served.url + '?no-mouse#replay=' + bomb.toString('base64url'));
        await until(page, 'k.exitStatus !== null', {timeout: 20000});
        const seen = await page.evaluate(() => ({fed: window.fed, status: window.korvane.exitStatus,
          said: document.getElementById('status').textContent}));
        assert.equal(seen.status, 64);
        assert.match(seen.said, /the link cannot be replayed: it holds more than a recording may/);
        // 1 MiB of it takes about 1 KB of its input.
        assert.ok(seen.fed <= 16384, `${seen.fed} of its ${bomb.length} bytes unpacked`);
      });
    });
});
