// The installable page: its manifest and icons, the game starting again
// with the network gone (the service worker's cache), and a new build's
// worker replacing the old cache.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, it} from 'node:test';
import zlib from 'node:zlib';
import {startLimit, until} from './lib/browser.js';
import {assertSameFrame, boardUp, firstMove, play, withPage} from './lib/page.js';
import {serve} from './lib/server.js';
import {site} from './lib/site.js';

// Until the service worker has taken the page over.
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null,
  {timeout: startLimit});
const cacheNames = (page) => page.evaluate(() => caches.keys());

describe('installable', {concurrency: true}, () => {
  it('has a manifest that names icons of the sizes it says', {timeout: 30000}, async () => {
    const server = await serve(site);
    try {
      const page = await (await fetch(server.url)).text();
      const link = page.match(/<link rel="manifest" href="([^"]+)">/);
      assert.ok(link, 'the page links its manifest');
      const response = await fetch(new URL(link[1], server.url));
      assert.equal(response.headers.get('content-type'), 'application/manifest+json');
      const manifest = await response.json();
      assert.equal(manifest.name, 'KORVANE');
      assert.equal(manifest.short_name, 'KORVANE');
      assert.equal(manifest.display, 'standalone');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.ok(!manifest.start_url.startsWith('/') && !/^[a-z]+:/.test(manifest.start_url),
        'the start URL is relative');
      assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
      for (const icon of manifest.icons) {
        const r = await fetch(new URL(icon.src, server.url));
        assert.equal(r.status, 200, icon.src);
        assert.equal(r.headers.get('content-type'), icon.type);
        const png = Buffer.from(await r.arrayBuffer());
        assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
      }
    } finally {
      await server.close();
    }
  });

  it('starts the game again offline, from a sub-path', {timeout: 60000}, async () => {
    // The page under /games/korvane/, as it may be published.
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-site-'));
    fs.cpSync(site, path.join(root, 'games/korvane'), {recursive: true});
    const server = await serve(root);
    try {
      await withPage(server.url + 'games/korvane/?no-mouse', {}, async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        await controlled(page);
        await server.close();
        await page.setOfflineMode(true);
        await page.reload({waitUntil: 'load'});
        await until(page, boardUp, {timeout: startLimit});
        assert.equal(await page.evaluate(() => window.korvane.exitStatus), null);
      });
    } finally {
      await server.close().catch(() => {});
      fs.rmSync(root, {recursive: true, force: true});
    }
  });

  // The replay's code is fetched once the page has a game to keep (not
  // before), kept by the worker, and a reload offline goes on with the game.
  // A copy of it that is not this build's is never kept or used.
  for (const foreign of [false, true]) {
    it(foreign ? 'refuses the replay\'s code of another build' :
      'fetches the replay\'s code only to keep a game, which then resumes offline',
    {timeout: 60000}, async () => {
      const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-site-'));
      fs.cpSync(site, root, {recursive: true});
      const server = await serve(root);
      const replayKept = (page) => page.evaluate(async () => {
        const [name] = await caches.keys();
        return !!(await (await caches.open(name)).match('korvane-replay.wasm'));
      });
      try {
        await withPage(server.url + '?no-mouse', {}, async ({page}) => {
          // The page held up for 1.5 s as the game starts, as on a loaded
          // machine: the real clock runs a second ahead of the game's, and
          // the calendar read while the board is built is journaled.
          await page.evaluateOnNewDocument(() => {
            window.addEventListener('korvane-sound', () => {
              window.korvane.ontrace = () => {
                window.korvane.ontrace = null;
                for (const end = performance.now() + 1500; performance.now() < end;) {}
              };
            }, {once: true});
          });
          await page.reload({waitUntil: 'load'});
          await until(page, boardUp, {timeout: startLimit});
          await controlled(page);
          assert.equal(await page.evaluate(() => window.korvane.journal), undefined,
            'a page given no input keeps no game');
          assert.ok(!server.served.some((s) => s.path === '/korvane-replay.wasm'),
            'a fresh page does not fetch the replay\'s code');
          if (foreign) {
            for (const form of ['', '.br', '.gz']) {
              fs.writeFileSync(path.join(root, `korvane-replay.wasm${form}`),
                form === '.br' ? zlib.brotliCompressSync('\0asm another build') :
                  form === '.gz' ? zlib.gzipSync('\0asm another build') : '\0asm another build');
            }
          }
          await play(page, firstMove);
          const shown = await page.evaluate(() => window.korvane.frame());
          if (foreign) {
            // Asked for by the worker once the move is kept, then by the
            // reload: refused both times, never compiled.
            await page.reload({waitUntil: 'load'});
            await page.waitForFunction(() => /korvane-replay\.wasm could not be downloaded/.test(
              document.getElementById('status').textContent), {timeout: startLimit});
            assert.equal(await replayKept(page), false, 'another build\'s code is not kept');
            return;
          }
          for (let waited = 0; !(await replayKept(page)); waited += 100) {
            assert.ok(waited < startLimit, 'the replay\'s code is kept');
            await new Promise((r) => setTimeout(r, 100));
          }
          await server.close();
          await page.setOfflineMode(true);
          await page.reload({waitUntil: 'load'});
          await until(page, 'k.waiting', {timeout: startLimit});
          assertSameFrame(await page.evaluate(() => window.korvane.frame()), shown);
        });
      } finally {
        await server.close().catch(() => {});
        fs.rmSync(root, {recursive: true, force: true});
      }
    });
  }

  it('a new build replaces the old cache', {timeout: 60000}, async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-site-'));
    fs.cpSync(site, root, {recursive: true});
    const server = await serve(root);
    try {
      await withPage(server.url, {}, async ({page}) => {
        await until(page, boardUp, {timeout: startLimit});
        await controlled(page);
        const [old] = await cacheNames(page);
        // The next build: another page, and a worker of another version
        // (their compressed forms made again, as make web makes them).
        const rebuild = (name, change) => {
          const file = path.join(root, name);
          const text = change(fs.readFileSync(file, 'utf8'));
          fs.writeFileSync(file, text);
          fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(text));
          fs.writeFileSync(`${file}.gz`, zlib.gzipSync(text));
        };
        rebuild('index.html', (t) => t.replace('<title>KORVANE</title>',
          '<title>KORVANE, rebuilt</title>'));
        rebuild('sw.js', (t) => t.replace(old, 'korvane-next'));
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await page.waitForFunction(async () => {
          const names = await caches.keys();
          return names.length === 1 && names[0] === 'korvane-next';
        }, {timeout: startLimit, polling: 100});
        await page.reload({waitUntil: 'load'});
        assert.equal(await page.title(), 'KORVANE, rebuilt');
      });
    } finally {
      await server.close();
      fs.rmSync(root, {recursive: true, force: true});
    }
  });
});
