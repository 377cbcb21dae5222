// Writes colliding-keys.frame: one object message ("Keys") whose object holds 32767 keys of 16
// ASCII bytes, each with a NULL value, that all share one value of the standard library's string
// hash (the 64-bit Murmur variant of libstdc++ with its fixed seed). A key index on that hash
// puts every key into one bucket, so decoding the object costs time quadratic in its keys.
//
//   node make-colliding-keys.js [out-file]
//
// The same seed gives the same file.
'use strict';
const fs = require('fs');
const path = require('path');

const M64 = (1n << 64n) - 1n;
const mul = 0xc6a4a7935bd1e995n;
const seed = 0xc70f6907n;
const keyLength = 16n;
const count = 32767;

// The inverse of mul modulo 2^64 (Newton's iteration; mul is odd).
let inv = mul;
for (let i = 0; i < 6; ++i) inv = (inv * (2n - mul * inv)) & M64;

const shiftMix = (v) => v ^ (v >> 47n);  // its own inverse, since 2 * 47 >= 64
const block = (x) => (shiftMix((x * mul) & M64) * mul) & M64;
const unblock = (y) => (shiftMix((y * inv) & M64) * inv) & M64;

const h0 = seed ^ ((keyLength * mul) & M64);
const target = 0x0123456789abcdefn;  // the state after both blocks, before the last multiply

let state = 0x9e3779b97f4a7c15n;
const next = () => {
  state ^= (state << 13n) & M64;
  state ^= state >> 7n;
  state ^= (state << 17n) & M64;
  return state;
};
const toBytes = (v) => {
  const out = Buffer.alloc(8);
  out.writeBigUInt64LE(v);
  return out;
};
const ascii = (bytes) => bytes.every((b) => b < 0x80);

const keys = [];
const seen = new Set();
while (keys.length < count) {
  // A first block of printable ASCII, then the one second block that reaches the target state.
  const first = Buffer.from(Array.from(toBytes(next()), (b) => 0x21 + (b % 94)));
  const h1 = ((h0 ^ block(first.readBigUInt64LE())) * mul) & M64;
  const second = toBytes(unblock(h1 ^ target));
  if (!ascii(second)) continue;
  const key = Buffer.concat([first, second]);
  const text = key.toString('latin1');
  if (seen.has(text)) continue;
  seen.add(text);
  keys.push(key);
}

const entries = keys.map((k) => Buffer.concat([Buffer.from([0, k.length]), k, Buffer.from([0])]));
const object = Buffer.concat([Buffer.from([18, count >> 8, count & 255]), ...entries]);
const name = Buffer.from('Keys');
const header = Buffer.alloc(1 + 4 + 2);
header.writeUInt8(0, 0);  // not compressed
header.writeInt32BE(object.length, 1);
header.writeUInt16BE(name.length, 5);
const out = process.argv[2] || path.join(__dirname, 'colliding-keys.frame');
fs.writeFileSync(out, Buffer.concat([header, name, object]));
console.log(`${out}: ${count} keys, ${object.length} payload bytes`);
