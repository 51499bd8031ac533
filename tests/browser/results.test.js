// The page's results: whole games of known outcome, each the page's kept
// game (replayed at full speed on load) ended on the page, are counted at
// their level as the desktop counts its kept games (the same games kept
// there give the same results), a demo and a game quit part-way not at all;
// the bar's "Results" shows them as a table with its caption and headers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {runHeadless} from './lib/headless.js';
import {assertQuiet, withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

// Where each cell's band lies in the mouse driver's 632 x 192 board area:
// the middle row's 12 cells numbered first, then for each step out a row
// below and its mirror above, a cell fewer each, taking turns.
function pointers() {
  const at = [null];
  const place = (row, col, cols) => at.push(`mouse ${Math.floor(632 * (2 * col - 1) / (2 * cols))} ` +
    `${Math.floor(192 * (2 * row - 1) / 18)}\n`);
  for (let col = 1; col <= 12; col++) place(5, col, 12);
  for (let j = 1; j <= 4; j++) {
    for (let col = 1; col <= 12 - j; col++) {
      place(5 + j, col, 12 - j);
      place(5 - j, col, 12 - j);
    }
  }
  return at;
}

// A game's journal, as tests/app plays it: `level` chosen and the sound
// off, then `sweeps` sweeps clicking every cell, time enough for the game
// to take each click before the next, sweep s taking cell
// (7s + i * stride) % 88 + 1 i-th, a pass after each; `then` last.
function journal(level, stride, {sweeps = 25, then = ''} = {}) {
  const at = pointers();
  let s = 'version 0.93\nadapter vga\nmouse-driver on\ncalendar 1797760418\nwait 2500\n';
  if (level !== 4) s += `key ${level}\n`;
  s += 'key s\nwait 300\n';
  for (let sweep = 0; sweep < sweeps; sweep++) {
    for (let i = 0; i < 88; i++) {
      s += at[(sweep * 7 + i * stride) % 88 + 1] + 'wait 20\npress left\nwait 20\nrelease left\nwait 360\n';
    }
    s += 'key p\nwait 1500\n';
  }
  return s + then;
}

// The journal of `script` as it stood when the game showed its result,
// played on the headless host: the rest (a key there would end the end
// display) is left for the page.
function untilTheEnd(script) {
  const over = runHeadless(korvane, script).trace.find((l) => l.includes('"The game is over.'));
  const at = Number(over.slice(0, over.indexOf(' ')));
  let t = 0;
  const kept = [];
  for (const line of script.split('\n')) {
    if (line.startsWith('wait ')) t += Number(line.slice(5));
    if (t >= at) break;
    kept.push(line);
  }
  return kept.join('\n') + '\n';
}

// The page opened on `kept` as its kept game, ended with `key`: the summary
// and the whole journal, as the desktop would keep it.
async function endOnPage(page, kept, key, waitFor) {
  await page.evaluate((text) => localStorage.setItem('korvane-journal', text), kept);
  await page.reload({waitUntil: 'load'});
  await until(page, waitFor, {timeout: startLimit});
  await page.focus('#screen');
  await page.keyboard.press(key);
  await until(page, 'k.exitStatus !== null && k.summary !== null', {timeout: 20000});
  return page.evaluate(() => ({summary: window.korvane.summary, journal: window.korvane.journal}));
}

const atTheEnd = 'k.trace.some(l => l.endsWith(\'"Hit any key to continue"\'))';

describe('the results', {concurrency: true}, () => {
  it('count the games played to their end at their level, as the desktop does',
    {timeout: 180000}, async () => {
      await withPage(served.url, {}, async (opened) => {
        const {page} = opened;
        const games = [
          {kept: untilTheEnd(journal(1, 1)), key: 'x', summary: '# summary level=1 player=47 pc=41 end=finished'},
          {kept: untilTheEnd(journal(1, 3)), key: 'x', summary: '# summary level=1 player=44 pc=44 end=finished'},
          {kept: journal(2, 1, {sweeps: 2}), key: 'q', waitFor: 'k.waiting',
            summary: '# summary level=2 player=12 pc=22 end=quit'},
          {kept: untilTheEnd(journal(2, 15)), key: 'x', summary: '# summary level=2 player=63 pc=25 end=finished'},
          // The pointer moved at the end, so that the page replays the
          // whole demo before it takes over.
          {kept: journal(2, 1, {sweeps: 0, then: 'key +\nwait 200000\nmouse 0 0\n'}), key: 'x',
            summary: '# summary level=4 player=26 pc=62 end=finished demo=1'},
        ];
        const kept = [];
        for (const g of games) {
          const end = await endOnPage(page, g.kept, g.key, g.waitFor || atTheEnd);
          assert.equal(end.summary, g.summary);
          kept.push(end.journal);
        }
        const stored = await page.evaluate(() => localStorage.getItem('korvane-results'));
        assert.deepEqual(stored.split('\n'), games.map((g) => g.summary));

        const expected = [
          {level: 1, won: 1, lost: 0, tied: 1, best: 47, streak: 1},
          {level: 2, won: 1, lost: 0, tied: 0, best: 63, streak: 1},
          {level: 3, won: 0, lost: 0, tied: 0, best: null, streak: 0},
          {level: 4, won: 0, lost: 0, tied: 0, best: null, streak: 0},
        ];
        assert.deepEqual(await page.evaluate(() => window.korvaneResults()), expected);

        // The same games kept on the desktop, without their summaries: its
        // replay of each finds the same results.
        const state = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-results-'));
        try {
          fs.mkdirSync(path.join(state, 'korvane'), {mode: 0o700});
          kept.forEach((text, i) => fs.writeFileSync(
            path.join(state, 'korvane', `2026-10-0${i + 1}_120000_1.rec`), text));
          const desktop = execFileSync(korvane, ['--results=json'],
            {env: {...process.env, XDG_STATE_HOME: state}, encoding: 'utf8'});
          assert.deepEqual(JSON.parse(desktop), expected);
        } finally {
          fs.rmSync(state, {recursive: true, force: true});
        }

        // The table, as the accessibility tree has it.
        await page.click('#show-results');
        assert.equal(await page.$eval('#show-results', (b) => b.getAttribute('aria-expanded')),
          'true');
        const tree = await page.accessibility.snapshot(
          {root: await page.$('#results table'), interestingOnly: false});
        assert.equal(tree.role, 'table');
        assert.equal(tree.name, 'Your results at each level');
        const cells = (node, role) => (node.children || []).flatMap((c) =>
          c.role === role ? [c.name] : cells(c, role));
        assert.deepEqual(cells(tree, 'columnheader'),
          ['Level', 'Won', 'Lost', 'Tied', 'Best', 'Most wins in a row']);
        assert.deepEqual(cells(tree, 'rowheader'), ['1', '2', '3', '4']);
        const rows = await page.$$eval('#results tbody tr',
          (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
        assert.deepEqual(rows, [['1', '1', '0', '1', '47', '1'], ['2', '1', '0', '0', '63', '1'],
          ['3', '0', '0', '0', '\u2013', '0'], ['4', '0', '0', '0', '\u2013', '0']]);
        await page.click('#results button');
        assert.equal(await page.$eval('#results', (p) => p.hidden), true);
        assert.equal(await page.$eval('#show-results', (b) => b.getAttribute('aria-expanded')),
          'false');
        assertQuiet(opened);
      });
    });
});
