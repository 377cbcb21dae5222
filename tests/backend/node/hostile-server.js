// A hostile Socket.IO server for the web and backend tests, on the npm ws package: it speaks just
// enough Engine.IO 4 and Socket.IO 5 to be connected to, then misbehaves as its mode says.
//
//   node hostile-server.js MODE [N] [SIZE]
//
// Modes:
//   deep-ack N         answers every event that asks for an acknowledgement with one nested N levels deep
//   attachments N SIZE once connected, announces an event of N binary attachments, then sends
//                      attachments of SIZE bytes for as long as the connection lasts
//   ping N             offers N as the handshake's pingInterval and pingTimeout
//   second-open        once connected, sends a second handshake
//
// Prints "PORT <n>" once it listens, "CONNECTION <k>" for each WebSocket connection and
// "SENT <bytes>" every second while it sends attachments.
'use strict';
const http = require('http');
const { WebSocketServer } = require('ws');

const [mode, n, size] = [process.argv[2], process.argv[3], Number(process.argv[4] || 65536)];
let connections = 0;
let sent = 0;

function handshake() {
  const ping = mode === 'ping' ? n : '25000';
  return `0{"sid":"hostile${connections}","upgrades":[],"pingInterval":${ping},"pingTimeout":${ping},"maxPayload":100000000}`;
}

// Keeps the socket's send buffer topped up with attachments until it closes, a few at a time
// so that the server goes on serving other connections.
function flood(ws) {
  const frame = Buffer.alloc(size, 0x41);
  const more = () => {
    for (let i = 0; i < 16 && ws.readyState === ws.OPEN && ws.bufferedAmount < 4 * size + (1 << 20); ++i) {
      ws.send(frame, { binary: true });
      sent += frame.length;
    }
    if (ws.readyState === ws.OPEN) setTimeout(more, 0);
  };
  more();
}

function onConnected(ws) {
  if (mode === 'attachments') {
    ws.send(`45${n}-["flood",{"_placeholder":true,"num":0}]`);
    flood(ws);
  } else if (mode === 'second-open') {
    setTimeout(() => ws.readyState === ws.OPEN && ws.send(handshake()), 100);
  }
}

function onMessage(ws, text) {
  if (text === '3') return;  // pong
  if (text.startsWith('40')) {
    ws.send(`40{"sid":"socket${connections}"}`);
    onConnected(ws);
    return;
  }
  const event = /^42(\d+)\[/.exec(text);
  if (event && mode === 'deep-ack') {
    const depth = Number(n);
    ws.send(`43${event[1]}` + '['.repeat(depth) + ']'.repeat(depth));
  }
}

const server = http.createServer();
const wss = new WebSocketServer({ server, path: '/socket.io/' });
wss.on('connection', (ws) => {
  ++connections;
  console.log(`CONNECTION ${connections}`);
  ws.on('message', (data, binary) => { if (!binary) onMessage(ws, data.toString()); });
  ws.on('error', () => {});
  ws.send(handshake());
});
server.listen(0, '127.0.0.1', () => console.log(`PORT ${server.address().port}`));
setInterval(() => { if (sent > 0) console.log(`SENT ${sent}`); }, 1000);
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
