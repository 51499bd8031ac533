// The web page's budgets, measured in headless Chromium on this machine:
// what the page downloads (gzipped), the first frame after navigation, the
// CPU of a game waiting at the board for 10 s, a key to its new frame, a
// tap on a button to its new frame on an emulated phone, and the first
// frame of a page that goes on with a whole game it kept.
// A benchmark, not a test: it prints figures and checks nothing.
//
// Usage: node tests/browser/bench.js [BUILD_WEB_DIRECTORY]
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';
import {launch, open, until} from './lib/browser.js';
import {serve} from './lib/server.js';
import {portrait, tapButton} from './lib/touch.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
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
    let raw = 0;
    let gz = 0;
    for (const s of server.served) {
      if (s.status !== 200) {
        console.log(`download ${s.path}: answered ${s.status}, no body`);
        continue;
      }
      const data = fs.readFileSync(path.join(site, s.path.replace(/\/$/, '/index.html')));
      const packed = zlib.gzipSync(data, {level: 9}).length;
      raw += data.length;
      gz += packed;
      console.log(`download ${s.path}: ${data.length} bytes, ${packed} gzipped`);
    }
    console.log(`download total: ${raw} bytes, ${gz} gzipped (${fmt(gz / 1024)} KiB; budget 120 KB)`);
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

  // 5. A tap to its new frame on an emulated phone: the "Right" and "Left"
  // buttons move the cursor (sound off); from the touchstart event's time
  // to the canvas draw.
  {
    const {browser, close} = await launch();
    const {page} = await open(browser, server.url + '?no-mouse', {device: portrait});
    await until(page, boardUp, {timeout: 10000});
    await tapButton(page, 'Sound effects');
    await sleep(500);
    printLatency('tap to frame (phone)', 'taps',
      await toFrame(page, 'touchstart', (i) => tapButton(page, i % 2 ? 'Left' : 'Right')));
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
      await page.evaluateOnNewDocument((text) => {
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
