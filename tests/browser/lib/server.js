// A static file server for the built page on 127.0.0.1 at a free port
// (file:// would block the wasm fetch). It records what the page downloads,
// so that the budget script can add up the bytes.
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

// Serves `root` on `port` (0: any free one); resolves to {url, served,
// close}. `served` lists the paths the page asked for, in order. `answers`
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
      // Kept by the browser but asked for again each time, as most servers
      // have it; a copy still current costs no body.
      const tag = `"${crypto.createHash('sha1').update(data).digest('hex')}"`;
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': tag,
      };
      if (req.headers['if-none-match'] === tag) {
        served.push({path: name, status: 304, bytes: 0});
        res.writeHead(304, headers);
        res.end();
        return;
      }
      served.push({path: name, status: 200, bytes: data.length, asked: Date.now()});
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  return new Promise((resolve) => {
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
