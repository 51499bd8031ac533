// What the page's tests do with an open page: wait for the game, play it,
// read how it ended and hold it against the headless host.
import assert from 'node:assert/strict';
import {launch, open, until} from './browser.js';
import {event, prompt} from './headless.js';

export const boardUp = `k.trace.some(l => l.endsWith('"You go first. It\\'s your turn."'))`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs `fn(opened)` on the page at `url` in a browser of its own, so that
// tests run side by side; the browser goes afterwards whatever happened.
export async function withPage(url, options, fn) {
  const chromium = await launch();
  try {
    const opened = await open(chromium.browser, url, options);
    return await fn(opened);
  } finally {
    await chromium.close();
  }
}

// Waits until the game has answered what was given after the trace had
// `before` lines (the trace has grown, or the program ended) and sits
// waiting for input again, with nothing new for a while.
export async function settled(page, before = -1) {
  await until(page, `k.exitStatus !== null || (k.waiting && k.trace.length > ${before})`);
  for (;;) {
    const seen = await page.evaluate(() => window.korvane.trace.length);
    await sleep(150);
    const again = await page.evaluate(() => ({
      n: window.korvane.trace.length, waiting: window.korvane.waiting,
      ended: window.korvane.exitStatus !== null,
    }));
    if (again.ended || (again.waiting && again.n === seen)) return;
  }
}

export async function traceLength(page) {
  return page.evaluate(() => window.korvane.trace.length);
}

// From now on, the end display's first "Hit any key to continue" is
// answered with `key` at once, from the page's own script: the display
// changes again within half a second, too soon to be sure of an answer
// from outside on a loaded machine.
export async function keyOnPrompt(page, key = 'x') {
  await page.evaluate((text, value) => {
    window.korvane.ontrace = (line) => {
      if (!line.endsWith(`"${text}"`)) return;
      window.korvane.ontrace = null;
      setTimeout(() => document.dispatchEvent(new KeyboardEvent('keydown', {key: value})), 0);
    };
  }, prompt, key);
}

// How the program ended, as the page shows it.
export async function ended(page, timeout = 30000) {
  await until(page, 'k.exitStatus !== null', {timeout});
  return page.evaluate(() => ({
    status: window.korvane.exitStatus,
    trace: window.korvane.trace.slice(),
    frame: window.korvane.frame(),
    said: document.getElementById('status').textContent,
    again: !document.getElementById('again').hidden,
  }));
}

export function assertSameFrame(actual, expected) {
  assert.equal(actual.width, expected.width);
  assert.equal(actual.height, expected.height);
  let differing = 0;
  for (let i = 0; i < expected.rgba.length; i++) {
    if (actual.rgba[i] !== expected.rgba[i]) differing++;
  }
  assert.equal(differing, 0, 'bytes that differ from the headless screenshot');
}

// The page's run and the headless host's: the same events in the same
// order, the same status, the same final screen.
export function assertSameRun(end, reference) {
  assert.deepEqual(end.trace.map(event), reference.trace.map(event));
  assert.equal(end.status, reference.status);
  assertSameFrame(end.frame, reference.frame);
}

export function assertQuiet(opened) {
  assert.deepEqual(opened.errors, [], 'page errors');
  assert.deepEqual(opened.console, [], 'console messages');
}

// The shown picture area of the canvas, as the host lays it out: the largest
// centred 4:3 rectangle, in CSS pixels.
export async function pictureArea(page) {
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
export function onPage(area, dx, dy) {
  return {x: area.x + (dx + 0.5) * area.w / 640, y: area.y + (dy + 0.5) * area.h / 200};
}

// Seven steps right from cell 1 and a placement there (it encloses a circle).
export const firstMove = ['h', 'h', 'h', 'h', 'h', 'h', 'h', 'g'];

// Types `keys` one at a time, each once the page has settled from the last.
export async function play(page, keys) {
  for (const k of keys) {
    await settled(page);
    await page.keyboard.press(k);
  }
  await settled(page);
}
