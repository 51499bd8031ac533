// Moves the code that only a replay runs (a kept game caught up with, a
// link's game) out of the page's korvane.wasm into korvane-replay.wasm, which
// the page fetches only when it has such a game: a fresh page never needs it.
// Binaryen's wasm-split does the work; which functions go is told by their
// names in emscripten's symbol map (--emit-symbol-map), matched against
// patterns of qualified names (the part before the parameters, with
// "(anonymous namespace)" written "{anonymous}").
//
//   node split_replay.mjs LINKED.wasm SYMBOLS PATTERNS PRIMARY.wasm REPLAY.wasm
//
// PATTERNS: regular expressions separated by "|". In the primary module the
// moved functions become imports from "placeholder" (an index into the
// function table, which the replay module fills when it is instantiated
// with the primary's exports as "primary").
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [linked, symbols, patterns, primary, replay] = process.argv.slice(2);
if (!replay) {
  console.error('usage: split_replay.mjs LINKED.wasm SYMBOLS PATTERNS PRIMARY.wasm REPLAY.wasm');
  process.exit(64);
}

// The number of functions the module imports: wasm-split names the defined
// ones by their index among the defined, the symbol map by their index
// among all.
function importedFunctions(bytes) {
  let p = 8;
  const leb = () => {
    let result = 0;
    let shift = 0;
    let byte;
    do {
      byte = bytes[p++];
      result += (byte & 127) * 2 ** shift;
      shift += 7;
    } while (byte & 128);
    return result;
  };
  const limits = () => {
    const flags = bytes[p++];
    leb();
    if (flags & 1) leb();
  };
  while (p < bytes.length) {
    const id = bytes[p++];
    const size = leb();
    const end = p + size;
    if (id === 2) {
      let functions = 0;
      for (let n = leb(); n > 0; n--) {
        for (let name = 0; name < 2; name++) {  // the module's name, the import's
          const length = leb();
          p += length;
        }
        const kind = bytes[p++];
        if (kind === 0) {
          leb();
          functions++;
        } else if (kind === 1) {
          p++;
          limits();
        } else if (kind === 2) {
          limits();
        } else if (kind === 3) {
          p += 2;
        } else {
          throw new Error(`import of kind ${kind}`);
        }
      }
      return functions;
    }
    p = end;
  }
  return 0;
}

const imported = importedFunctions(fs.readFileSync(linked));
const matches = patterns.split('|').map((p) => new RegExp(p));
// The symbol map escapes names as binaryen does: "(" is \28.
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16)));
// A function's name without its parameters, "(anonymous namespace)" as
// "{anonymous}".
const qualifiedName = (name) => name.replaceAll('(anonymous namespace)', '{anonymous}').split('(')[0];
const names = new Map();  // defined function's index: qualified name
for (const line of fs.readFileSync(symbols, 'utf8').split('\n')) {
  const colon = line.indexOf(':');
  if (colon < 0) continue;
  const index = Number(line.slice(0, colon)) - imported;
  if (index >= 0) names.set(index, qualifiedName(unescape(line.slice(colon + 1))));
}

// Who calls whom, and how often each function is in the table. Binaryen
// merges functions of the same code, so a function named for the replay
// may also be another's (a destructor, an empty override): it is moved only
// when nothing else reaches it, that is when it is in the table once at
// most (a merged one is there for each of the originals) and only moved
// functions call it, but for the replay's entries (`replay_` functions,
// which the page's start calls when it has a game to replay).
const wat = execFileSync('wasm-dis', [linked, '--all-features'], {maxBuffer: 1 << 30}).toString();
const callers = new Map();
const slots = new Map();
let current = null;
for (const line of wat.split('\n')) {
  let m = line.match(/^ \(func \$(\d+) /);
  if (m) {
    current = Number(m[1]);
    continue;
  }
  if (line.startsWith(' (elem ')) {
    for (const f of line.matchAll(/ \$(\d+)/g)) slots.set(Number(f[1]), (slots.get(Number(f[1])) || 0) + 1);
    current = null;
    continue;
  }
  if (current === null) continue;
  for (const c of line.matchAll(/\((?:call|return_call|ref\.func) \$(\d+)[ )]/g)) {
    const callee = Number(c[1]);
    if (!callers.has(callee)) callers.set(callee, new Set());
    callers.get(callee).add(current);
  }
}
const entry = (index) => /::replay_[a-z_]+$/.test(names.get(index) || '');
const moved = new Set([...names].filter(([, n]) => matches.some((m) => m.test(n))).map(([i]) => i));
for (const m of matches) {
  if (![...moved].some((i) => m.test(names.get(i)))) {
    console.error(`split_replay: no function matches ${m}`);
    process.exit(1);
  }
}
const kept = [];
for (let changed = true; changed;) {
  changed = false;
  for (const index of moved) {
    const outside = [...(callers.get(index) || [])].filter((c) => !moved.has(c));
    if ((slots.get(index) || 0) > 1 || (outside.length > 0 && !entry(index))) {
      moved.delete(index);
      kept.push(names.get(index));
      changed = true;
    }
  }
}

const list = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-split-')), 'functions');
fs.writeFileSync(list, [...moved].join('\n') + '\n');
try {
  execFileSync('wasm-split', ['--split', `--split-funcs=@${list}`, linked, '-o1', primary,
    '-o2', replay, '--export-prefix=%', '--all-features'], {stdio: 'inherit'});
} finally {
  fs.rmSync(path.dirname(list), {recursive: true, force: true});
}
console.log(`split_replay: ${moved.size} functions moved to ${path.basename(replay)}; ` +
  `${kept.length} named for the replay but reached from elsewhere kept (${kept.join('; ')})`);
