// Rewrites an RGBA PNG as an indexed one with each channel rounded to the
// EGA's four levels (0, 0x55, 0xAA, 0xFF): the icons' few flat colours and
// their smoothed edges in a small file.
//
// Usage: node scripts/palette-png.mjs IN.png OUT.png
import fs from 'node:fs';
import zlib from 'node:zlib';
import {readPng} from '../tests/browser/lib/png.js';

const [input, output] = process.argv.slice(2);
const {width, height, rgba} = readPng(fs.readFileSync(input));
const level = (v) => Math.round(v / 0x55) * 0x55;
const palette = new Map();
const rows = Buffer.alloc((width + 1) * height);
for (let y = 0; y < height; y++) {
  rows[y * (width + 1)] = 0;  // no filter
  for (let x = 0; x < width; x++) {
    const p = (y * width + x) * 4;
    const key = [0, 1, 2, 3].map((c) => level(rgba[p + c])).join(',');
    if (!palette.has(key)) palette.set(key, palette.size);
    rows[y * (width + 1) + 1 + x] = palette.get(key);
  }
}
if (palette.size > 256) throw new Error(`${palette.size} colours`);

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  let c = 0xffffffff;
  for (const b of Buffer.concat([head.subarray(4), body])) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE((c ^ 0xffffffff) >>> 0, 0);
  return Buffer.concat([head, body, crc]);
}
const ihdr = Buffer.alloc(13);
ihdr.writeUInt32BE(width, 0);
ihdr.writeUInt32BE(height, 4);
ihdr[8] = 8;  // bits per index
ihdr[9] = 3;  // indexed colour
const colours = [...palette.keys()].map((k) => k.split(',').map(Number));
const plte = Buffer.from(colours.flatMap((c) => c.slice(0, 3)));
const trns = Buffer.from(colours.map((c) => c[3]));
fs.writeFileSync(output, Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk('IHDR', ihdr), chunk('PLTE', plte), chunk('tRNS', trns),
  chunk('IDAT', zlib.deflateSync(rows, {level: 9})), chunk('IEND', Buffer.alloc(0)),
]));
console.log(`${output}: ${width} x ${height}, ${palette.size} colours`);
