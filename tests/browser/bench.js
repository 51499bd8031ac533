// The web page's budgets, measured in headless Chromium on this machine:
// what a fresh page downloads as make serve sends it (Brotli and gzip), the
// first frame after navigation, the CPU of a game waiting at the board for
// 10 s, a key to its new frame (in the page, and to the frame Chromium
// shows, against a baseline build of the page), a tap on a button to its
// new frame on an emulated phone, and the first frame of a page that goes
// on with a whole game it kept.
// A benchmark, not a test: it prints figures and checks nothing.
//
// Usage: node tests/browser/bench.js [BUILD_WEB_DIRECTORY [BASELINE_DIRECTORY]]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launch, open, until} from './lib/browser.js';
import {serve} from './lib/server.js';
import {portrait, tapButton} from './lib/touch.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const baseline = process.argv[3] ? path.resolve(process.argv[3]) : null;
const boardUp = `k.trace.some(l => l.endsWith('"You go first. It\\'s your turn."'))`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}
const fmt = (v) => v.toFixed(1);

// Every process of the browser: its own and its descendants', by pid.
function processes(browserPid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const all = [];
  const walk = (pid) => {
    all.push(pid);
    for (const c of children.get(pid) || []) walk(c);
  };
  walk(browserPid);
  return all;
}

// CPU time in ns of each live process of the browser, with its kind
// (browser, renderer, gpu-process, utility, zygote): the sum over its threads.
function cpu(browserPid) {
  const out = new Map();
  for (const pid of processes(browserPid)) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const type = (cmdline.match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
      let ns = 0;
      for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
        ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
      out.set(pid, {type, ns});
    } catch {
      // gone meanwhile
    }
  }
  return out;
}

// The share of one core each kind of process used over `ms` ms.
async function cpuOver(browserPid, ms) {
  const before = cpu(browserPid);
  const t0 = process.hrtime.bigint();
  await sleep(ms);
  const after = cpu(browserPid);
  const wall = Number(process.hrtime.bigint() - t0);
  const byType = {};
  for (const [pid, a] of after) {
    const b = before.get(pid);
    const used = a.ns - (b ? b.ns : 0);
    byType[a.type] = (byType[a.type] || 0) + used;
  }
  const share = {};
  let total = 0;
  for (const [t, ns] of Object.entries(byType)) {
    share[t] = 100 * ns / wall;
    total += ns;
  }
  share.total = 100 * total / wall;
  return share;
}

// From each `type` event's time stamp to the canvas draw that follows it,
// over `count` presses (`press(i)`) 150 ms apart.
async function toFrame(page, type, press, count = 20) {
  await page.evaluate((t) => {
    window.__latency = [];
    window.addEventListener(t, (e) => {
      const at = e.timeStamp;
      window.korvane.onframe = (drawn) => {
        window.__latency.push(drawn - at);
        window.korvane.onframe = null;
      };
    }, true);
  }, type);
  for (let i = 0; i < count; i++) {
    await press(i);
    await sleep(150);
  }
  return page.evaluate(() => window.__latency);
}

// From each key's keydown to the first frame Chromium shows after it (its
// screencast, which has a frame whenever the compositor draws one), and to
// the canvas draw in the page, over `count` cursor moves 120 to 180 ms
// apart; keys with no frame after them are left out.
async function toShownFrame(page, count) {
  const cdp = await page.createCDPSession();
  const shown = [];
  cdp.on('Page.screencastFrame', (f) => {
    shown.push(f.metadata.timestamp * 1000);
    cdp.send('Page.screencastFrameAck', {sessionId: f.sessionId}).catch(() => {});
  });
  await cdp.send('Page.startScreencast', {format: 'jpeg', quality: 10, everyNthFrame: 1});
  await sleep(500);
  await page.evaluate(() => {
    window.__keys = [];
    window.__draws = [];
    addEventListener('keydown', (e) => window.__keys.push(performance.timeOrigin + e.timeStamp),
      true);
    window.korvane.onframe = (t) => window.__draws.push(performance.timeOrigin + t);
  });
  const toShown = [];
  const toDrawn = [];
  for (let i = 0; i < count; i++) {
    shown.length = 0;
    await page.keyboard.press(i % 2 ? 'f' : 'h');
    await sleep(120 + Math.random() * 60);
    const {key, draw} = await page.evaluate(() => ({
      key: window.__keys[window.__keys.length - 1],
      draw: window.__draws[window.__draws.length - 1],
    }));
    const frame = shown.find((t) => t > key);
    if (frame !== undefined) toShown.push(frame - key);
    if (draw > key) toDrawn.push(draw - key);
  }
  await cdp.send('Page.stopScreencast');
  await cdp.detach();
  return {toShown, toDrawn};
}

function printLatency(label, what, latency) {
  console.log(`${label}: median ${fmt(median(latency))} ms, ` +
    `max ${fmt(Math.max(...latency))} ms over ${latency.length} ${what} ` +
    `(budget 16.7 ms) [${latency.map(fmt).join(' ')}]`);
}

function printShare(label, share) {
  const parts = Object.entries(share).map(([t, v]) => `${t} ${v.toFixed(2)} %`);
  console.log(`${label}: ${parts.join(', ')}`);
}

const server = await serve(site);
try {
  // 1. What the page downloads.
  {
    const {browser, close} = await launch();
    server.served.length = 0;
    const {page} = await open(browser, server.url);
    await until(page, boardUp, {timeout: 10000});
    // The service worker's copies of the files, too (revalidated, not
    // downloaded again, where the browser still has them).
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 15000});
    await sleep(500);
    // Each file as make serve sends it: its Brotli or gzip form, as the
    // browser takes (the pictures as they are).
    const sizes = (name) => {
      const file = path.join(site, name.replace(/\/$/, '/index.html'));
      const form = (suffix) => fs.statSync(fs.existsSync(file + suffix) ? file + suffix : file).size;
      return {raw: fs.statSync(file).size, br: form('.br'), gz: form('.gz')};
    };
    const total = {raw: 0, br: 0, gz: 0};
    for (const s of server.served) {
      if (s.status !== 200) {
        console.log(`download ${s.path}: answered ${s.status}, no body`);
        continue;
      }
      const size = sizes(s.path);
      for (const k of Object.keys(total)) total[k] += size[k];
      console.log(`download ${s.path}: ${size.raw} bytes, ${size.br} with Brotli, ${size.gz} ` +
        `with gzip (sent ${s.encoding || 'as it is'})`);
    }
    const verdict = (bytes, budget) => bytes <= budget ? `met by ${budget - bytes} B` :
      `not met by ${bytes - budget} B`;
    console.log(`download total: ${total.raw} bytes; with Brotli ${total.br} B ` +
      `(budget 100,000 B: ${verdict(total.br, 100000)}), with gzip ${total.gz} B ` +
      `(budget 120,000 B: ${verdict(total.gz, 120000)})`);
    const replay = sizes('/korvane-replay.wasm');
    const fetched = server.served.some((s) => s.path === '/korvane-replay.wasm');
    console.log(`korvane-replay.wasm, only for a kept game, a link, the contrast look or a ` +
      `gamepad (${fetched ? 'fetched' :
      'not fetched'} by this fresh page): ${replay.raw} bytes, ${replay.br} with Brotli, ` +
      `${replay.gz} with gzip`);
    await close();
  }

  // 2. The first frame after navigation: performance.now() of the first
  // canvas draw is ms since the navigation started. Each page is fresh, in
  // a browser context of its own: nothing cached, no service worker, every
  // file downloaded.
  {
    const {browser, close} = await launch();
    const firsts = [];
    for (let i = 0; i < 10; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({width: 1024, height: 800});
      await page.goto(server.url, {waitUntil: 'load'});
      await until(page, 'k.firstFrameAt !== null', {timeout: 10000});
      firsts.push(await page.evaluate(() => window.korvane.firstFrameAt));
      await context.close();
    }
    console.log(`first frame after navigation: median ${fmt(median(firsts))} ms, ` +
      `max ${fmt(Math.max(...firsts))} ms, 10 fresh pages (budget 100 ms) ` +
      `[${firsts.map(fmt).join(' ')}]`);
    await close();
  }

  // 3. The CPU of a waiting game: a blank page first (the browser's own
  // floor), then the board, mouse on, from 5 s after it is up (when idle
  // polls have reached their resting bound), then just after a key.
  {
    const {browser, close} = await launch();
    const pid = browser.process().pid;
    const blank = await browser.newPage();
    await blank.goto('about:blank');
    await sleep(3000);
    printShare('idle CPU, about:blank, 10 s', await cpuOver(pid, 10000));
    await blank.close();

    const {page} = await open(browser, server.url);
    await until(page, boardUp, {timeout: 10000});
    await sleep(5000);
    const waiting = await page.evaluate(() => window.korvane.waiting);
    printShare(`idle CPU, game waiting at the board (waiting=${waiting}), 10 s`,
      await cpuOver(pid, 10000));
    await page.keyboard.press('s');  // sound off: a key without a tone
    printShare('idle CPU, the 10 s right after a key', await cpuOver(pid, 10000));
    await close();
  }

  // 4. A key to its new frame: the cursor moves right and left with the
  // sound off, so that no tone's pause follows; from the keydown event's
  // time to the canvas draw (done just before the browser paints).
  {
    const {browser, close} = await launch();
    const {page} = await open(browser, server.url + '?no-mouse');
    await until(page, boardUp, {timeout: 10000});
    await page.keyboard.press('s');
    await sleep(500);
    printLatency('key to frame', 'keys',
      await toFrame(page, 'keydown', (i) => page.keyboard.press(i % 2 ? 'f' : 'h'), 100));
    await close();
  }

  // 4b. A key to the frame Chromium shows, this build against the baseline
  // (the page before it drew a change at once), both in one run: five
  // rounds of 20 keys on each, taking turns, each in a browser of its own.
  if (baseline) {
    const other = await serve(baseline);
    const builds = [{name: 'this build', url: server.url}, {name: 'baseline', url: other.url}];
    try {
      for (const b of builds) {
        b.chromium = await launch();
        b.page = (await open(b.chromium.browser, b.url + '?no-mouse')).page;
        await until(b.page, boardUp, {timeout: 10000});
        await b.page.keyboard.press('s');
        b.shown = [];
        b.drawn = [];
      }
      for (let round = 0; round < 5; round++) {
        for (const b of round % 2 ? [...builds].reverse() : builds) {
          await b.page.bringToFront();
          const got = await toShownFrame(b.page, 20);
          b.shown.push(...got.toShown);
          b.drawn.push(...got.toDrawn);
        }
      }
      for (const b of builds) {
        console.log(`key to shown frame (screencast), ${b.name}: median ${fmt(median(b.shown))} ` +
          `ms over ${b.shown.length} keys (to the draw in the page: median ` +
          `${fmt(median(b.drawn))} ms) [${b.shown.map(fmt).join(' ')}]`);
      }
      const ratio = median(builds[0].shown) / median(builds[1].shown);
      console.log(`key to shown frame against the baseline: ${ratio.toFixed(2)}x ` +
        `(budget 0.6x: ${ratio <= 0.6 ? 'met' : 'not met'})`);
    } finally {
      for (const b of builds) if (b.chromium) await b.chromium.close();
      await other.close();
    }
  }

  // 5. A tap to its new frame on an emulated phone: the "Right" and "Left"
  // buttons move the cursor (sound off); from the time stamp of the
  // pointerdown event (on which a button types its key, before the
  // touchstart event) to the canvas draw.
  {
    const {browser, close} = await launch();
    const {page} = await open(browser, server.url + '?no-mouse', {device: portrait});
    await until(page, boardUp, {timeout: 10000});
    await tapButton(page, 'Sound effects');
    await sleep(500);
    printLatency('tap to frame (phone)', 'taps',
      await toFrame(page, 'pointerdown', (i) => tapButton(page, i % 2 ? 'Left' : 'Right')));
    await close();
  }
  // 6. A page that goes on with a whole game it kept (the journal of
  // build/resume_bench: 84 moves, a hundred minutes of thought): its first
  // frame, the board as the journal left it, drawn once the journal is
  // replayed, against a fresh page's first frame (the banner).
  {
    const journal = execFileSync(path.join(root, 'build/resume_bench'), ['--journal'],
      {encoding: 'utf8'});
    const {browser, close} = await launch();
    const firsts = {fresh: [], resumed: []};
    for (let i = 0; i < 20; i++) {
      const kind = i % 2 ? 'resumed' : 'fresh';
      const page = await browser.newPage();
      await page.setViewport({width: 1024, height: 800});
      // The journal where a page of an older version kept it (the page moves
      // it to IndexedDB), and nothing kept there before.
      await page.evaluateOnNewDocument((text) => {
        indexedDB.deleteDatabase('korvane');
        if (text) localStorage.setItem('korvane-journal', text);
        else localStorage.removeItem('korvane-journal');
      }, kind === 'resumed' ? journal : '');
      await page.goto(server.url, {waitUntil: 'load'});
      await until(page, 'k.firstFrameAt !== null', {timeout: 10000});
      firsts[kind].push(await page.evaluate(() => window.korvane.firstFrameAt));
      await page.close();
    }
    console.log(`first frame of a page going on with a kept game (${journal.length} bytes): ` +
      `median ${fmt(median(firsts.resumed))} ms, max ${fmt(Math.max(...firsts.resumed))} ms; ` +
      `a fresh page's: median ${fmt(median(firsts.fresh))} ms (budget: 300 ms more) ` +
      `[${firsts.resumed.map(fmt).join(' ')}]`);
    await close();
  }
} finally {
  await server.close();
}
