// A static file server for the built page on 127.0.0.1 (file:// would block
// the wasm fetch), make serve's and the tests'. A file with a Brotli (.br)
// or gzip (.gz) form beside it, as make web writes them, is sent in the
// form the client takes (Accept-Encoding), with Vary: Accept-Encoding. It
// records what the page downloads, so that the budget script can add up
// the bytes.
import crypto from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The encodings of `header` (Accept-Encoding) that the client takes, best
// first: q=0 refuses one, "*" stands for any other. Of equal weight, Brotli
// goes before gzip (it is the smaller).
export function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.toLowerCase().split(';').map((p) => p.trim());
    if (!name) continue;
    const q = params.map((p) => p.match(/^q\s*=\s*([0-9.]+)$/)).find(Boolean);
    weights.set(name, q ? Number(q[1]) : 1);
  }
  const weight = (name) => weights.has(name) ? weights.get(name) : weights.get('*') || 0;
  return ['br', 'gzip'].filter((name) => weight(name) > 0)
    .sort((a, b) => weight(b) - weight(a));
}

const suffixes = {br: '.br', gzip: '.gz'};

// Serves `root` on `port` (0: any free one); resolves to {url, served,
// close}. `served` lists the paths the page asked for, in order, with the
// status, the bytes sent and their encoding. `answers`
// maps a path to what is sent in its place: {status, body, type, delay}, or
// a function of the file's bytes that gives one.
export function serve(root, port = 0, {answers = {}} = {}) {
  const served = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = url.pathname.endsWith('/') ? `${url.pathname}index.html` : url.pathname;
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (error, data) => {
      if (answers[name]) {
        const a = typeof answers[name] === 'function' ? answers[name](data) : answers[name];
        const entry = {path: name, status: a.status, asked: Date.now()};
        served.push(entry);
        // `delay`: ms before the answer is sent, as from a slow network.
        setTimeout(() => {
          entry.answered = Date.now();
          res.writeHead(a.status, {'Content-Type': a.type || types[path.extname(file)] ||
            'application/octet-stream', 'Cache-Control': 'no-store'});
          res.end(a.body);
        }, a.delay || 0);
        return;
      }
      if (error) {
        served.push({path: name, status: 404});
        res.writeHead(404);
        res.end();
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      let body = data;
      let encoding = null;
      const forms = Object.keys(suffixes).filter((e) => fs.existsSync(file + suffixes[e]));
      if (forms.length > 0) {
        headers['Vary'] = 'Accept-Encoding';
        encoding = acceptedEncodings(req.headers['accept-encoding'])
          .find((e) => forms.includes(e)) || null;
        if (encoding) {
          body = fs.readFileSync(file + suffixes[encoding]);
          headers['Content-Encoding'] = encoding;
        }
      }
      // Kept by the browser but asked for again each time, as most servers
      // have it; a copy still current costs no body. Each form has a tag
      // of its own.
      const tag = `"${crypto.createHash('sha1').update(body).digest('hex')}"`;
      headers['ETag'] = tag;
      if (req.headers['if-none-match'] === tag) {
        served.push({path: name, status: 304, bytes: 0, encoding});
        res.writeHead(304, headers);
        res.end();
        return;
      }
      served.push({path: name, status: 200, bytes: body.length, encoding, asked: Date.now()});
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        served,
        close: () => new Promise((done) => {
          server.close(() => done());
          server.closeAllConnections();
        }),
      });
    });
  });
}
