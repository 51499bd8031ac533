// The web page in headless Chromium against the native executable on the
// headless host: the same game from the same input gives the same events in
// the same order, the same final screen pixel for pixel and the same status;
// and what only the page does (touch, the speaker, the query string, the end).
//
// Usage: node --test tests/browser/  (after scripts/build-web.sh and make build)
import assert from 'node:assert/strict';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';
import {launch, open, trace, until} from './lib/browser.js';
import {event, firstTime, runHeadless} from './lib/headless.js';
import {serve} from './lib/server.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.KORVANE_WEB || path.join(root, 'build-web');
const korvane = process.env.KORVANE_EXE || path.join(root, 'build/korvane');

const boardUp = `k.trace.some(l => l.endsWith('"You go first. It\\'s your turn."'))`;
const prompt = 'Hit any key to continue';

let server;
let chromium;

before(async () => {
  server = await serve(site);
  chromium = await launch();
});

after(async () => {
  await chromium.close();
  await server.close();
});

// Opens the page with `query`; returns the page and what reached its console.
async function page(query, options) {
  return open(chromium.browser, server.url + query, options);
}

async function ended(page) {
  await until(page, 'k.exitStatus !== null', {timeout: 20000});
  return page.evaluate(() => ({
    status: window.korvane.exitStatus,
    trace: window.korvane.trace.slice(),
    frame: window.korvane.frame(),
    said: document.getElementById('status').textContent,
    again: !document.getElementById('again').hidden,
  }));
}

function assertSameFrame(actual, expected) {
  assert.equal(actual.width, expected.width);
  assert.equal(actual.height, expected.height);
  let differing = 0;
  for (let i = 0; i < expected.rgba.length; i++) {
    if (actual.rgba[i] !== expected.rgba[i]) differing++;
  }
  assert.equal(differing, 0, 'bytes that differ from the headless screenshot');
}

function assertQuiet(opened) {
  assert.deepEqual(opened.errors, [], 'page errors');
  assert.deepEqual(opened.console, [], 'console messages');
}

// The demo plays both sides to the end; a key while the result and its
// prompt are up ends the program. The headless run gets its key at the same
// point of the game: just after its first prompt.
describe('a demo game to its end, as on the headless host', () => {
  const cases = [
    {adapter: 'vga', epoch: 87},
    {adapter: 'herc', epoch: 31},
  ];
  for (const c of cases) {
    it(`on ${c.adapter}`, {timeout: 240000}, async () => {
      const args = [`--adapter=${c.adapter}`, '--no-mouse', '--frozen-time', `--epoch=${c.epoch}`];
      const long = runHeadless(korvane, 'wait 2500\nkey +\nwait 200000\nkey x\n', args);
      const prompted = firstTime(long.trace, prompt);
      assert.ok(prompted > 2500, 'the headless demo reached its end');
      const reference = runHeadless(korvane,
        `wait 2500\nkey +\nwait ${prompted + 100 - 2500}\nkey x\n`, args);

      const opened = await page(`?adapter=${c.adapter}&no-mouse&frozen-time&epoch=${c.epoch}`);
      await until(opened.page, boardUp, {timeout: 10000});
      await opened.page.keyboard.press('+');
      await until(opened.page, `k.trace.some(l => l.endsWith('"${prompt}"'))`,
        {timeout: 200000, interval: 50});
      await opened.page.keyboard.press('x');
      const end = await ended(opened.page);

      assert.deepEqual(end.trace.map(event), reference.trace.map(event));
      assert.equal(end.status, reference.status);
      assert.equal(end.status, 1);
      assertSameFrame(end.frame, reference.frame);
      assert.match(end.said, /ended \(status 1\)/);
      assert.ok(end.again, 'the page offers to play again');
      assertQuiet(opened);
      await opened.page.close();
    });
  }
});

// The shown picture area of the canvas, as the host lays it out: the largest
// centred 4:3 rectangle, in CSS pixels.
async function pictureArea(page) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return {x: b.left, y: b.top, w: Math.round(b.width), h: Math.round(b.height)};
  });
  const area = r.w * 3 >= r.h * 4 ? {w: Math.floor(r.h * 4 / 3), h: r.h} :
                                   {w: r.w, h: Math.floor(r.w * 3 / 4)};
  return {x: r.x + Math.floor((r.w - area.w) / 2), y: r.y + Math.floor((r.h - area.h) / 2),
          w: area.w, h: area.h};
}

// Where on the page the mouse driver's point (dx, dy) is shown.
function onPage(area, dx, dy) {
  return {x: area.x + (dx + 0.5) * area.w / 640, y: area.y + (dy + 0.5) * area.h / 200};
}

// Waits until the game has answered and sits waiting for input again.
async function settled(page) {
  let before = -1;
  for (;;) {
    await until(page, 'k.waiting', {timeout: 20000});
    await new Promise((r) => setTimeout(r, 300));
    const now = (await trace(page)).length;
    if (now === before) return;
    before = now;
  }
}

describe('the pointer', () => {
  // The pointer moved, then pressed, as the page gives a click and a tap.
  const script =
    'wait 2500\nmouse 380 96\nwait 50\npress left\nwait 50\nrelease left\nwait 3000\nkey q\n';
  const cases = [
    {name: 'a tap places a circle where it touches', touch: true},
    {name: 'a click places a circle where it points', touch: false},
  ];
  for (const c of cases) {
    it(c.name, {timeout: 60000}, async () => {
      const reference = runHeadless(korvane, script, ['--frozen-time', '--epoch=5']);
      const opened = await page('?frozen-time&epoch=5', {hasTouch: c.touch});
      await until(opened.page, boardUp, {timeout: 10000});
      await settled(opened.page);
      const at = onPage(await pictureArea(opened.page), 380, 96);
      if (c.touch) await opened.page.touchscreen.tap(at.x, at.y);
      else await opened.page.mouse.click(at.x, at.y);
      await settled(opened.page);
      await opened.page.keyboard.press('q');
      const end = await ended(opened.page);
      assert.deepEqual(end.trace.map(event), reference.trace.map(event));
      assert.equal(end.status, 0);
      assertSameFrame(end.frame, reference.frame);
      assertQuiet(opened);
      await opened.page.close();
    });
  }
});

describe('the keyboard', () => {
  it('plays keys read in two parts and the help screen and back, as headless', {timeout: 60000},
    async () => {
      // Right, down-right twice, the cursor keys' scan codes, help, back, level 2, quit.
      const keys = ['h', 'b', 'b', 'ArrowRight', '?', 'x', '2', 'q'];
      const script = 'wait 2500\nkey h\nwait 500\nkey b\nwait 500\nkey b\nwait 500\n' +
          'scan 77\nwait 500\nkey ?\nwait 1000\nkey x\nwait 1000\nkey 2\nwait 1000\nkey q\n';
      const reference = runHeadless(korvane, script, ['--no-mouse']);
      const opened = await page('?no-mouse');
      await until(opened.page, boardUp, {timeout: 10000});
      for (const k of keys) {
        await settled(opened.page);
        await opened.page.keyboard.press(k);
      }
      const end = await ended(opened.page);
      assert.deepEqual(end.trace.map(event), reference.trace.map(event));
      assert.ok(end.trace.some((l) => l.endsWith('"Switched to Level 2"')));
      assert.equal(end.status, 0);
      assertSameFrame(end.frame, reference.frame);
      assertQuiet(opened);
      await opened.page.close();
    });
});

// The two tones of the game as the page's own script saw the speaker told:
// on at the frequency, off again after the game's pause, with sound unless
// the query string says mute.
describe('the speaker', () => {
  const cases = [
    {query: '?no-mouse', muted: false},
    {query: '?no-mouse&mute', muted: true},
  ];
  for (const c of cases) {
    it(`sounds the short tone and the refusal${c.muted ? ', muted' : ''}`, {timeout: 60000},
      async () => {
        const opened = await page(c.query);
        await until(opened.page, boardUp, {timeout: 10000});
        await opened.page.keyboard.press('3');  // "Switched to Level 3", the short tone
        await settled(opened.page);
        await opened.page.keyboard.press('p');  // passing is refused: the low tone
        await settled(opened.page);
        const seen = await opened.page.evaluate(() => ({
          tones: window.korvane.tones.slice(),
          trace: window.korvane.trace.slice(),
        }));
        assert.deepEqual(seen.tones.map((t) => t.hz), [1200, 0, 800, 0]);
        for (const t of seen.tones) {
          assert.equal(t.muted, c.muted);
          assert.notEqual(t.audio, 'none', 'the key unlocked the audio');
        }
        const lasted = (i) => seen.tones[i + 1].t - seen.tones[i].t;
        assert.ok(lasted(0) >= 50, `the short tone lasted ${lasted(0)} ms`);
        assert.ok(lasted(2) >= 200, `the refusal lasted ${lasted(2)} ms`);
        // As the emulated PC traced them: "tone HZ MS", MS as long as the pause at least.
        const traced = seen.trace.map((l) => l.split(' ').slice(1))
          .filter((e) => e[0] === 'tone');
        assert.deepEqual(traced.map((e) => e[1]), ['1200', '800']);
        assert.ok(Number(traced[0][2]) >= 50, traced[0].join(' '));
        assert.ok(Number(traced[1][2]) >= 200, traced[1].join(' '));
        assertQuiet(opened);
        await opened.page.close();
      });
  }
});

describe('the query string', () => {
  const cases = [
    {query: '?adapter=ega', mode: 'mode graphics ega'},
    {query: '?adapter=herc&no-mouse', mode: 'mode graphics herc'},
    {query: '', mode: 'mode graphics vga'},
  ];
  for (const c of cases) {
    it(`"${c.query}" starts ${c.mode}`, {timeout: 30000}, async () => {
      const opened = await page(c.query);
      await until(opened.page, 'k.trace.some(l => l.includes(" mode graphics "))', {timeout: 10000});
      const lines = await trace(opened.page);
      assert.equal(lines.map(event).find((e) => e.startsWith('mode graphics')), c.mode);
      await opened.page.close();
    });
  }

  it('a bad value ends at once with the usage status', {timeout: 30000}, async () => {
    const opened = await page('?adapter=cga');
    const end = await ended(opened.page);
    assert.equal(end.status, 64);
    assert.deepEqual(end.trace, []);
    assert.match(end.said, /status 64/);
    await opened.page.close();
  });
});
