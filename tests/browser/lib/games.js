// Whole games for the page to play, found on the headless host first. A
// sweep tries every cell in turn (from the keyboard or with the mouse) and
// the headless host's virtual clock plays it in a moment; its trace tells
// which tries the game took (a refused placement or pass sounds the 800 Hz
// tone) and when the game ended. The page then plays only the tries that
// were taken, waiting for each answer, and the headless host plays the same
// tries again as the reference.
import {runHeadless} from './headless.js';

// Virtual ms given to each try: enough for the computer's answer.
const tryMs = 1100;

// Keys that bring the cursor to cell 1 (the left end of the middle row)
// from anywhere: left to the end of the row; up-left climbs from a lower
// row's end to cell 1 and is blocked above it; down-left descends from an
// upper row's end to cell 1 and is blocked below it.
const toCellOne = 'f'.repeat(11) + 't'.repeat(4) + 'v'.repeat(4);

// Keys from cell 1 to column `col` of row `row` (1..9 from the top): along
// the left edge to the row, then right along it (blocked at its end).
function fromCellOne(row, col) {
  return (row < 5 ? 'y' : 'b').repeat(Math.abs(row - 5)) + 'h'.repeat(col - 1);
}

// The keyboard's tries: every cell row by row, "g" on each, then a pass.
export function keyboardTries(sweeps) {
  const tries = [];
  for (let s = 0; s < sweeps; s++) {
    for (let row = 1; row <= 9; row++) {
      for (let col = 1; col <= 12; col++) tries.push({keys: toCellOne + fromCellOne(row, col) + 'g'});
    }
    tries.push({keys: 'p'});
  }
  return tries;
}

// The mouse's tries: a click at twelve points across each of the nine rows
// of the mouse driver's 632 x 192 board area; a row of fewer cells shares
// the width among them, so every cell is under at least one point.
export function mouseTries(sweeps) {
  const tries = [];
  for (let s = 0; s < sweeps; s++) {
    for (let row = 1; row <= 9; row++) {
      for (let k = 1; k <= 12; k++) {
        tries.push({x: Math.floor(632 * (2 * k - 1) / 24), y: Math.floor(192 * (2 * row - 1) / 18)});
      }
    }
  }
  return tries;
}

// The touch screen's tries: the mouse's sweep, then the "Pass" button.
export function touchTries(sweeps) {
  const tries = [];
  for (let s = 0; s < sweeps; s++) tries.push(...mouseTries(1), {keys: 'p'});
  return tries;
}

function scriptLine(t) {
  return t.keys !== undefined ? `text ${t.keys}\n` :
    `mouse ${t.x} ${t.y}\npress left\nrelease left\n`;
}

// The headless script: `start` (up to the board), then each try with its time.
export function triesScript(start, tries) {
  return start + tries.map((t) => `${scriptLine(t)}wait ${tryMs}\n`).join('');
}

// The tries of `tries` that the game took, up to the end of the game, from a
// headless run of them all after `start` (whose waits last `startMs`).
export function takenTries(korvane, start, startMs, tries, args) {
  const run = runHeadless(korvane, `${triesScript(start, tries)}key x\n`, args);
  const lines = run.trace.map((l) => ({t: Number(l.slice(0, l.indexOf(' '))), e: l.slice(l.indexOf(' ') + 1)}));
  const taken = [];
  for (let i = 0; i < tries.length; i++) {
    const from = startMs + i * tryMs;
    const during = lines.filter((l) => l.t >= from && l.t < from + tryMs);
    if (during.some((l) => l.e.startsWith('tone 800 '))) continue;
    if (during.length === 0) continue;  // a cell already tried: the cursor just moved
    taken.push(tries[i]);
    if (during.some((l) => l.e.includes('"The game is over.'))) return taken;
  }
  throw new Error(`the game did not end within ${tries.length} tries`);
}
