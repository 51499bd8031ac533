// Debian's Chromium, headless, driven by puppeteer-core: a private profile,
// no network of its own, no sandbox only when running as root (where the
// sandbox cannot start).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.KORVANE_CHROMIUM || '/usr/bin/chromium';

// `profile`: a profile folder to use and keep (a private one, removed at
// close, by default). kill() ends the browser with SIGKILL, as a crash
// does, and resolves once it has gone.
export async function launch({extraArgs = [], profile: given = null} = {}) {
  const profile = given || fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-chromium-'));
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, args, userDataDir: profile,
  });
  const close = async () => {
    await browser.close();
    if (!given) fs.rmSync(profile, {recursive: true, force: true});
  };
  const kill = () => new Promise((resolve) => {
    const child = browser.process();
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill('SIGKILL');
  });
  return {browser, close, kill};
}

// Opens `url` in a new page that records what reaches the console and any
// page error; `device` (page.emulate's viewport and user agent) makes it a
// phone's.
export async function open(browser, url, {width = 1024, height = 800, device = null} = {}) {
  const page = await browser.newPage();
  if (device) await page.emulate(device);
  else await page.setViewport({width, height});
  const console_ = [];
  const errors = [];
  page.on('console', (m) => console_.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  await page.goto(url, {waitUntil: 'load'});
  return {page, console: console_, errors};
}

// How long a page may take to start (its code downloaded and compiled, the
// game's start-up played, a service worker installed): a bound for a loaded
// two-core machine running a browser for each of several tests at once,
// never a measure.
export const startLimit = 60000;

// Waits until `predicate` (run in the page, on window.korvane as `k`) is
// true; polls every `interval` ms.
export async function until(page, predicate, {timeout = 30000, interval = 20} = {}) {
  await page.waitForFunction(`(() => { const k = window.korvane; return !!k && (${predicate}); })()`,
    {timeout, polling: interval});
}

export async function trace(page) {
  return page.evaluate(() => window.korvane.trace.slice());
}
