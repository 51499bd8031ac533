// The page as make serve sends it: every file make web wrote has its Brotli
// and gzip forms beside it (the pictures excepted), each the same bytes
// once decompressed; the server sends the form the client takes, by its
// Accept-Encoding, with Vary and a tag of its own; and it listens on the
// port it is given.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {acceptedEncodings, serve} from './lib/server.js';
import {site} from './lib/site.js';

const served = fs.readdirSync(site).filter((f) => !/\.(br|gz)$/.test(f));

describe('the precompressed page', () => {
  it('has both forms of every file but the pictures, each the file itself', () => {
    for (const file of served) {
      const data = fs.readFileSync(path.join(site, file));
      const forms = ['br', 'gz'].filter((s) => fs.existsSync(path.join(site, `${file}.${s}`)));
      if (file.endsWith('.png')) {
        assert.deepEqual(forms, [], `${file} has no compressed forms`);
        continue;
      }
      assert.deepEqual(forms, ['br', 'gz'], file);
      const br = fs.readFileSync(path.join(site, `${file}.br`));
      const gz = fs.readFileSync(path.join(site, `${file}.gz`));
      assert.ok(zlib.brotliDecompressSync(br).equals(data), `${file}.br is ${file}`);
      assert.ok(zlib.gunzipSync(gz).equals(data), `${file}.gz is ${file}`);
    }
  });

  it('reads Accept-Encoding as its weights say', () => {
    const cases = [
      ['gzip, deflate, br, zstd', ['br', 'gzip']],
      ['gzip', ['gzip']],
      ['br;q=0.5, gzip', ['gzip', 'br']],
      ['gzip;q=0, *', ['br']],
      ['*;q=0.1, gzip;q=0.2', ['gzip', 'br']],
      ['identity', []],
      ['', []],
      ['BR ; Q=1', ['br']],
    ];
    for (const [header, expected] of cases) {
      assert.deepEqual(acceptedEncodings(header), expected, `"${header}"`);
    }
  });

  it('sends each file in the form asked for, tagged and varying by it', async () => {
    const server = await serve(site);
    try {
      for (const file of ['korvane.wasm', 'index.html', 'korvane-192.png']) {
        const data = fs.readFileSync(path.join(site, file));
        const tags = new Set();
        for (const [asked, encoding] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['identity', null]]) {
          const picture = file.endsWith('.png');
          const response = await fetch(new URL(file === 'index.html' ? '' : file, server.url),
            {headers: {'Accept-Encoding': asked}});
          assert.equal(response.status, 200);
          assert.equal(response.headers.get('content-encoding'), picture ? null : encoding,
            `${file} for "${asked}"`);
          assert.equal(response.headers.get('vary'), picture ? null : 'Accept-Encoding', file);
          // fetch decompresses what it is sent.
          assert.ok(Buffer.from(await response.arrayBuffer()).equals(data), `${file}, ${asked}`);
          tags.add(response.headers.get('etag'));
          const again = await fetch(new URL(file === 'index.html' ? '' : file, server.url), {
            headers: {'Accept-Encoding': asked, 'If-None-Match': response.headers.get('etag')},
          });
          assert.equal(again.status, 304, `${file} not modified for "${asked}"`);
        }
        assert.equal(tags.size, file.endsWith('.png') ? 1 : 3, `a tag for each form of ${file}`);
      }
    } finally {
      await server.close();
    }
  });
});

describe('make serve', () => {
  const script = path.resolve(path.dirname(fileURLToPath(import.meta.url)),
    '../../scripts/serve-web.mjs');
  // Runs the server with `port`; resolves to {status, out, err, page (the
  // status of a request for the page)} once it has served the page where
  // it said it serves (then stopped), or has ended by itself.
  const run = (port) => new Promise((resolve) => {
    const child = spawn(process.execPath, [script, site, port]);
    let out = '';
    let err = '';
    let page = null;
    child.stdout.on('data', (d) => {
      out += d;
      const at = out.match(/KORVANE at (\S+) /);
      if (at) {
        fetch(at[1]).then((r) => { page = r.status; }, () => {}).finally(() => child.kill());
      }
    });
    child.stderr.on('data', (d) => { err += d; });
    child.on('exit', (status) => resolve({status, out, err, page}));
  });

  it('serves on the port given, and refuses one that is none', async () => {
    const free = await serve(site);
    const port = new URL(free.url).port;
    await free.close();
    const ran = await run(port);
    assert.match(ran.out, new RegExp(`KORVANE at http://127\\.0\\.0\\.1:${port}/`));
    assert.equal(ran.page, 200, 'the page is served there');
    for (const bad of ['eighty', '65536', '-1']) {
      const refused = await run(bad);
      assert.equal(refused.status, 64, bad);
      assert.match(refused.err, /the port must be a number from 0 to 65535/, bad);
    }
    const taken = await serve(site);
    try {
      const busy = await run(new URL(taken.url).port);
      assert.equal(busy.status, 1);
      assert.match(busy.err, /cannot serve on port \d+: .*EADDRINUSE/);
    } finally {
      await taken.close();
    }
  });
});
