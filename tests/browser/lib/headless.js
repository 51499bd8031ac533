// The native executable on the headless host: the same game from a script,
// its trace and its final screen, to hold the page against.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {readPng} from './png.js';

export const prompt = 'Hit any key to continue';

// Runs build/korvane --host=headless with `script` and `args`; returns
// {status, trace (lines), frame ({width, height, rgba}) of the end}.
export function runHeadless(korvane, script, args = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-headless-'));
  try {
    fs.writeFileSync(path.join(dir, 'input.script'), script);
    let status = 0;
    try {
      execFileSync(korvane, ['--host=headless', '--script=input.script', '--trace=run.trace',
        '--screenshot=end.png', ...args], {cwd: dir, stdio: ['ignore', 'ignore', 'pipe']});
    } catch (e) {
      if (typeof e.status !== 'number') throw e;
      status = e.status;
    }
    const trace = fs.readFileSync(path.join(dir, 'run.trace'), 'utf8').split('\n').filter(Boolean);
    return {status, trace, frame: readPng(fs.readFileSync(path.join(dir, 'end.png')))};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

// The virtual time a script's waits add up to.
export function scriptLength(script) {
  let ms = 0;
  for (const m of script.matchAll(/^wait (\d+)$/gm)) ms += Number(m[1]);
  return ms;
}

// A finished game's run that ends with a key just after the end display
// first asks for one, as the page's tests give it (keyOnPrompt): `script`
// plays the game; a first run finds when the prompt comes.
export function runToPrompt(korvane, script, args = []) {
  const first = runHeadless(korvane, `${script}wait 600000\nkey x\n`, args);
  const prompted = firstTime(first.trace, prompt);
  if (prompted < 0) throw new Error('the headless game never reached its end display');
  const after = prompted + 100 - scriptLength(script);
  if (after < 0) throw new Error('the script goes on past the end display');
  return runHeadless(korvane, `${script}wait ${after}\nkey x\n`, args);
}

// The run of `script` whose end display is answered with `key` as the page
// answered it, told by the page's trace: at its last prompt, while the
// prompt showed or while the result showed after it (the two take turns).
export function runAnsweredAs(korvane, script, pageTrace, args = [], key = 'x') {
  const isPrompt = (l) => l.endsWith(`"${prompt}"`);
  const prompts = pageTrace.filter(isPrompt).length;
  if (prompts === 0) throw new Error('the page never reached its end display');
  const last = pageTrace.length - 1 - [...pageTrace].reverse().findIndex(isPrompt);
  const onResult = pageTrace.slice(last + 1).some((l) => / outtext /.test(l));
  const first = runHeadless(korvane, `${script}wait 600000\nkey x\n`, args);
  const times = first.trace.filter(isPrompt).map((l) => Number(l.slice(0, l.indexOf(' '))));
  if (times.length < prompts) throw new Error('the headless game prompted fewer times than the page');
  const after = times[prompts - 1] + (onResult ? 600 : 100) - scriptLength(script);
  if (after < 0) throw new Error('the script goes on past the end display');
  return runHeadless(korvane, `${script}wait ${after}\nkey ${key}\n`, args);
}

// A trace line without its time, and a tone without how long it lasted
// (real time in the page, the virtual clock's on the headless host).
export function event(line) {
  const e = line.slice(line.indexOf(' ') + 1);
  return e.startsWith('tone ') ? e.split(' ').slice(0, 2).join(' ') : e;
}

// The time of the first line holding `text`, or -1.
export function firstTime(trace, text) {
  const line = trace.find((l) => l.includes(text));
  return line === undefined ? -1 : Number(line.slice(0, line.indexOf(' ')));
}
