// Whole games played by a player who cannot see (lib/blind_player.js), at
// levels 1 and 4: on the page, reading only the accessibility tree (the
// live region and the grid named "Board") and pressing only keys; and in a
// terminal on the text host in tmux, reading only the lines it prints. The
// score the end of the game is said with is the one the headless replay of
// the game's recording ends with.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, it} from 'node:test';
import {startLimit, until} from './lib/browser.js';
import {describedBoard, playBlind} from './lib/blind_player.js';
import {runHeadless} from './lib/headless.js';
import {heard, newlySaid, wcagViolations} from './lib/heard.js';
import {boardUp, ended, withPage} from './lib/page.js';
import {korvane, served, serveSite} from './lib/site.js';

serveSite();

// The last scores a run drew: the player's on the left, the computer's on
// the right.
function finalScores(trace) {
  const scores = {};
  for (const line of trace) {
    const m = / outtext (\d+) \d+ \d+ "(\d+)"$/.exec(line);
    if (m) scores[Number(m[1]) < 320 ? 'you' : 'pc'] = Number(m[2]);
  }
  return scores;
}

const holderOf = (name) => name.endsWith(': yours') ? 'y' :
  name.endsWith(": the computer's") ? 'c' : 'e';

// The page as the player has it: the live region's paragraphs gathered into
// one list as they come, the grid's cells, the keyboard.
function pageIo(page) {
  const log = [];
  let last = [];
  return {
    said: async () => {
      const now = (await heard(page)).said;
      log.push(...newlySaid(last, now));
      last = now;
      return log;
    },
    press: async (key, modifier) => {
      if (modifier) await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      if (modifier) await page.keyboard.up(modifier);
    },
    board: async () => {
      const {board} = await heard(page);
      assert.ok(board, 'no grid named Board');
      return board.map((row) => row.map(holderOf));
    },
  };
}

describe('a player who cannot see plays to the end', {concurrency: true}, () => {
  for (const level of [1, 4]) {
    it(`on the page, at level ${level}`, {timeout: 240000}, async () => {
      await withPage(served.url + '?record', {}, async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        const result = await playBlind(pageIo(page), {level, seed: level, timeoutMs: 60000});
        const end = await ended(page);
        assert.equal(end.status, 1);
        // The end of a game, as the tree has it, holds no WCAG violation.
        assert.deepEqual(await wcagViolations(page), []);
        const recording = await page.evaluate(() => window.korvane.recording);
        const replay = runHeadless(korvane, recording);
        assert.equal(replay.status, 1);
        assert.deepEqual({you: result.you, pc: result.pc}, finalScores(replay.trace));
        assert.ok(result.placements > 10, `only ${result.placements} placements`);
      });
    });
  }

  for (const level of [1, 4]) {
    it(`on the text host in tmux, at level ${level}`, {timeout: 240000}, async () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-blind-'));
      const socket = `korvane-blind-${process.pid}-${level}`;
      const tmux = (...args) => execFileSync('tmux', ['-L', socket, ...args], {encoding: 'utf8'});
      try {
        tmux('-f', '/dev/null', 'new-session', '-d', '-x', '200', '-y', '50', '-s', 'game',
          `env TERM=dumb XDG_STATE_HOME=${dir}/state ${korvane} --host=text ` +
          `--record=${dir}/game.rec; sleep 600`);
        tmux('set-option', '-t', 'game', 'history-limit', '100000');
        const io = {
          // Every line printed so far, the pane's empty rows below them left out.
          said: async () => tmux('capture-pane', '-p', '-J', '-S', '-', '-t', 'game')
            .trimEnd().split('\n').map((l) => l.trimEnd()),
          press: async (key, modifier) => {
            tmux('send-keys', '-t', 'game', modifier === 'Alt' ? `M-${key}` : key);
          },
          // The board as Alt+D says it.
          board: async () => {
            const before = (await io.said()).length;
            await io.press('d', 'Alt');
            for (let i = 0; i < 200; i++) {
              const line = (await io.said()).slice(before - 1).find((l) => l.startsWith('Yours: '));
              if (line) return describedBoard(line);
              await new Promise((r) => setTimeout(r, 40));
            }
            throw new Error('the board was never said');
          },
        };
        const result = await playBlind(io, {level, seed: 10 + level, timeoutMs: 60000});
        // The recording is whole once the game has said goodbye.
        for (let i = 0; i < 200 && !(await io.said()).includes('Thanks for playing'); i++) {
          await new Promise((r) => setTimeout(r, 50));
        }
        const replay = runHeadless(korvane, fs.readFileSync(`${dir}/game.rec`, 'utf8'));
        assert.equal(replay.status, 1);
        assert.deepEqual({you: result.you, pc: result.pc}, finalScores(replay.trace));
        assert.ok(result.placements > 10, `only ${result.placements} placements`);
      } finally {
        try {
          tmux('kill-server');
        } catch (e) {
          // already gone
        }
        fs.rmSync(dir, {recursive: true, force: true});
      }
    });
  }
});
