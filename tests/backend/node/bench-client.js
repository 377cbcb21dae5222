// Reference client for the round-trip benchmark: the npm socket.io-client against the same server.
//   node bench-client.js URL ROUNDTRIPS INFLIGHT
// Prints one JSON line: {"median_us", "p90_us", "inflight_ms", "inflight_answered"}.
'use strict';
const { io } = require('socket.io-client');

const [url, roundTrips, inFlight] = [process.argv[2], Number(process.argv[3] || 2000), Number(process.argv[4] || 10000)];
const warmUp = 200;
const socket = io(url, { transports: ['websocket'], reconnection: false });

function ask() {
  return new Promise((resolve) => socket.emit('bench', { userId: 'u1' }, resolve));
}

socket.on('connect', async () => {
  const latencies = [];
  for (let i = 0; i < warmUp + roundTrips; i++) {
    const start = process.hrtime.bigint();
    await ask();
    if (i >= warmUp) latencies.push(Number(process.hrtime.bigint() - start) / 1000);
  }
  latencies.sort((a, b) => a - b);
  const start = process.hrtime.bigint();
  let answered = 0;
  await Promise.all(Array.from({ length: inFlight }, () => ask().then(() => { answered++; })));
  const inflightMs = Number(process.hrtime.bigint() - start) / 1e6;
  console.log(JSON.stringify({
    median_us: latencies[Math.floor(latencies.length / 2)],
    p90_us: latencies[Math.floor(latencies.length * 0.9)],
    inflight_ms: inflightMs,
    inflight_answered: answered,
  }));
  socket.close();
  process.exit(0);
});
socket.on('connect_error', (e) => { console.error(String(e)); process.exit(1); });
