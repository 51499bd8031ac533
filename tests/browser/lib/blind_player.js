// A player who cannot see the screen. It knows the rules and the board's
// shape (nine rows of 8 to 12 cells, each row half a cell across from the
// next), and nothing else: it learns where the cursor is and what the game
// did from what is said, who holds which cell from the board as it is
// listed (the page's grid) or said (Alt+D), and it only presses keys. It
// sets the level, walks the cursor to a cell it chose by the announced
// coordinates (checking each step's announcement), places, passes when it
// must, takes one move back, asks for the board once and plays on to the
// end of the game, checking what each placement is said to have turned.
//
// `io` is the medium: said() (everything said so far, a line each), press(key,
// modifier) and board() (the rows of holders: 'y', 'c' or 'e').
import assert from 'node:assert/strict';

export const rowLengths = [8, 9, 10, 11, 12, 11, 10, 9, 8];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where a cell lies across, in half cells: rows away from the middle start
// one half further right.
const across = (r, c) => Math.abs(r - 5) + 2 * (c - 1);
const cellAt = (r, x) => {
  if (r < 1 || r > 9) return null;
  const c = (x - Math.abs(r - 5)) / 2 + 1;
  return Number.isInteger(c) && c >= 1 && c <= rowLengths[r - 1] ? {r, c} : null;
};
// The cursor keys and where each goes.
const steps = {
  h: ({r, c}) => cellAt(r, across(r, c) + 2), f: ({r, c}) => cellAt(r, across(r, c) - 2),
  y: ({r, c}) => cellAt(r - 1, across(r, c) + 1), t: ({r, c}) => cellAt(r - 1, across(r, c) - 1),
  b: ({r, c}) => cellAt(r + 1, across(r, c) + 1), v: ({r, c}) => cellAt(r + 1, across(r, c) - 1),
};
const directions = ['h', 'b', 'v', 'f', 't', 'y'];

// The cells `side` turns by placing on (r, c) of `board`.
export function turnedBy(board, at, side) {
  if (board[at.r - 1][at.c - 1] !== 'e') return [];
  const other = side === 'y' ? 'c' : 'y';
  const turned = [];
  for (const d of directions) {
    const run = [];
    let p = steps[d](at);
    while (p && board[p.r - 1][p.c - 1] === other) {
      run.push(p);
      p = steps[d](p);
    }
    if (run.length && p && board[p.r - 1][p.c - 1] === side) turned.push(...run);
  }
  return turned;
}

function counts(board) {
  const all = board.flat();
  return {y: all.filter((h) => h === 'y').length, c: all.filter((h) => h === 'c').length};
}

// The keys from `from` to `to`, shortest first.
function path(from, to) {
  const key = (p) => `${p.r},${p.c}`;
  const seen = new Map([[key(from), '']]);
  const queue = [from];
  while (queue.length) {
    const p = queue.shift();
    if (key(p) === key(to)) return seen.get(key(p));
    for (const k of Object.keys(steps)) {
      const q = steps[k](p);
      if (q && !seen.has(key(q))) {
        seen.set(key(q), seen.get(key(p)) + k);
        queue.push(q);
      }
    }
  }
  throw new Error(`no way from ${key(from)} to ${key(to)}`);
}

// The last place the cursor was said to be at in `lines`.
function cursorIn(lines) {
  for (let i = lines.length - 1; i >= 0; i--) {
    const all = [...lines[i].matchAll(/(?:^|\. |: )(?:Row|row) (\d), cell (\d+)/g)];
    if (all.length) {
      const m = all[all.length - 1];
      return {r: Number(m[1]), c: Number(m[2])};
    }
  }
  return null;
}

// The board in a description ("Yours: row 3 cells 4, 5; row 4 cell 6. The
// computer's: ...").
export function describedBoard(text) {
  const board = rowLengths.map((n) => Array(n).fill('e'));
  const m = /^Yours: (.*?)\. The computer's: (.*?)\. You \d+, PC \d+, \d+ empty\./.exec(text);
  assert.ok(m, `not a description of the board: ${text}`);
  for (const [side, list] of [['y', m[1]], ['c', m[2]]]) {
    if (list === 'none') continue;
    for (const part of list.split('; ')) {
      const row = /^row (\d) cells? (.*)$/.exec(part);
      for (const c of row[2].split(', ')) board[Number(row[1]) - 1][Number(c) - 1] = side;
    }
  }
  return board;
}

// A small generator of the same choices every run.
function chooser(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (s * 1103515245 + 12345) >>> 0;
    return (s >>> 8) % n;
  };
}

export async function playBlind(io, {level, seed = 1, timeoutMs = 20000}) {
  let heardUpTo = 0;
  // Waits until a line said since the last wait matches `want` (each of
  // `also` is kept waiting for too, in order); the lines said meanwhile.
  async function hear(want) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const lines = await io.said();
      const fresh = lines.slice(heardUpTo);
      const at = fresh.findIndex((l) => want.test(l));
      if (at >= 0) {
        heardUpTo += at + 1;
        return fresh.slice(0, at + 1);
      }
      if (Date.now() > deadline) {
        throw new Error(`never heard ${want}; last said: ${lines.slice(-6).join(' | ')}`);
      }
      await sleep(40);
    }
  }
  // What is said after a while of quiet, for the start.
  async function quiet(ms) {
    let before = -1;
    for (;;) {
      const n = (await io.said()).length;
      if (n === before) return;
      before = n;
      await sleep(ms);
    }
  }
  const placeSaid = (p) => `Row ${p.r}, cell ${p.c}: `;

  await hear(/^You go first\. It's your turn\.$/);
  await quiet(500);
  heardUpTo = (await io.said()).length;
  let cursor = cursorIn(await io.said());
  assert.ok(cursor, 'the cursor was never said');
  await io.press(String(level));
  await hear(new RegExp(`^Switched to Level ${level}$`));

  const choose = chooser(seed);
  let placements = 0;
  let tookBack = false;
  let described = false;
  for (;;) {
    const board = await io.board();
    if (!described) {
      described = true;
      await io.press('d', 'Alt');
      const [text] = (await hear(/^Yours: /)).slice(-1);
      assert.deepEqual(describedBoard(text), board, 'the board said is not the board listed');
    }
    const mine = [];
    board.forEach((row, r) => row.forEach((h, c) => {
      if (turnedBy(board, {r: r + 1, c: c + 1}, 'y').length) mine.push({r: r + 1, c: c + 1});
    }));
    const {y, c} = counts(board);
    if (mine.length === 0) {
      if (y + c === 88 || y === 0 || c === 0) {
        // The computer's placement ended the game.
      } else {
        const told = (await io.said()).slice().reverse()
          .find((l) => /^(It's your turn|Your turn\.|PC passes\.)/.test(l));
        assert.match(told || '', /you must pass/, 'a pass the game did not ask for');
        await io.press('p');
      }
      const answer = (await hear(/^(PC: |PC passes|The game is over)/)).slice(-1)[0];
      if (answer.startsWith('The game is over')) return end(answer);
      cursor = cursorIn([answer]) || cursor;
      continue;
    }
    const target = mine[choose(mine.length)];
    for (const k of path(cursor, target)) {
      await io.press(k);
      const [line] = (await hear(/^Row \d, cell \d+: /)).slice(-1);
      cursor = steps[k](cursor);
      assert.ok(line.startsWith(placeSaid(cursor)), `after ${k} at ${JSON.stringify(cursor)}: ${line}`);
    }
    const turned = turnedBy(board, target, 'y').length;
    await io.press('g');
    const [placed] = (await hear(/^You: /)).slice(-1);
    assert.equal(placed, `You: row ${target.r}, cell ${target.c}. ${turned} turned. ` +
      `You ${y + turned + 1}, PC ${c - turned}.`);
    placements++;
    if (placements === 3 && !tookBack) {
      // Taken back with the computer's answer: the board as it was, the
      // cursor (drawn again only when it moves) where it was placed.
      tookBack = true;
      const answer = (await hear(/^(PC: |PC passes|The game is over)/)).slice(-1)[0];
      if (answer.startsWith('The game is over')) return end(answer);
      await io.press('<');
      await hear(new RegExp(`^Move taken back\\. You ${y}, PC ${c}\\.$`));
      assert.deepEqual(await io.board(), board, 'the board taken back is not the board before');
      cursor = target;
      continue;
    }
    const answer = (await hear(/^(PC: |PC passes|The game is over)/)).slice(-1)[0];
    if (answer.startsWith('The game is over')) return end(answer);
    cursor = cursorIn([answer]) || cursor;
  }

  async function end(line) {
    const m = /^The game is over\. .* You (\d+), PC (\d+)\.$/.exec(line);
    assert.ok(m, line);
    await hear(/^Hit any key to continue$/);
    await io.press('x');
    return {line, you: Number(m[1]), pc: Number(m[2]), placements};
  }
}
