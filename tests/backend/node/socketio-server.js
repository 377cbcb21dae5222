// Loopback socket.io peer for the web and backend tests.
//
//   node socketio-server.js [--port N] [--ping-interval MS] [--ping-timeout MS] [--tls CERT KEY] [--quiet]
//                           [--scenario FILE] [--serve]
//
// --scenario FILE preloads replies: a JSON object of event name -> reply command, each in the form of
// the "reply" command below without "cmd" and "event" (one answer, or "answers" used in order).
// --serve keeps serving when standard input closes (a development backend started from a script).
//
// Placeholders: every text of a reply (its "text", and each string inside its "value" or "args") may hold
// "{port}", replaced by the port it listens on, and "{body.<key>}", replaced by that key of the request's
// body (a text as it stands, any other value as its JSON), so that each client gets answers of its own,
// such as its own user id. A placeholder whose key the body lacks stays as it is.
// Plain HTTP: GET "/" answers {"external_ip":"127.0.0.1"}, so that the server list may point a server's
// address endpoint at this process ("ip": "127.0.0.1:{port}"); other paths answer 404.
//
// Prints "PORT <n>" once it listens (port 0 picks a free one) and again after a restart.
// Modes of "reply": "binary" (the default: data as a binary attachment), "base64", "json" (data as a JSON
// value: "value", else the text parsed), "rawjson" (the text itself as the data's JSON, written straight into
// the acknowledgement packet), "fail", "args", "never", "runs" (the championship runs kept from PUT
// "/championship/upload" for the body's chapterIndex and trackIndex, other players' only, newest first:
// {"listShadow":[{"uid","data"}]}).
// Reads one JSON command a line on stdin:
//   {"cmd":"reply","event":E,"mode":M,"text":T,"value":V,"errorCode":C,"delayMs":D,"args":[...]}
//       how to answer the event E from now on (see answer() below for the modes)
//   {"cmd":"reply","event":E,"answers":[{"mode":M,...},...]}  answers used in order, the last one repeating
//   {"cmd":"emit","event":E,"args":[...],"binary":T}  sends an event to every client (T, when given, as a last
//       argument of bytes)
//   {"cmd":"restart","downMs":N}           drops every client, stops listening, listens again on the same port
//   {"cmd":"http","method":M,"path":P,"status":S,"body":B,"delayMs":D}  how the game-server HTTP routes answer
//       from now on (M and P, when given, narrow it to one method or path; the latest match wins)
// Game-server HTTP routes on a port of their own (--http-port N, 0 or absent picks a free one; printed as
// "HTTP_PORT <n>"): PUT and DELETE "/room/<server>/<room>", PUT "/lb/update" and "/championship/upload". Each
// request is printed as "HTTP <json>" {method, path, headers, body} and answered 200 {} unless an "http"
// command says otherwise; other paths get 404.
// Prints "EVENT <json>" for every event a client sends: {name, body, raw, ack}, raw being the packet text
// exactly as it came over the wire.
// --room-server PATH: "createRoom" starts that room server program for a new room on a free UDP port,
// reporting to the game-server HTTP routes here, and answers {"data": join data} once it listens (printed
// as "ROOM <json>" {roomId, port, pid}); "getListRoom" answers the listed rooms, each as its latest PUT
// report says, and a DELETE takes a room off the list. The room servers are stopped when this one ends.
// With DRIVORA_ROOM_LOG set, the room servers' standard output goes to that file.
'use strict';
const childProcess = require('child_process');
const dgram = require('dgram');
const fs = require('fs');
const http = require('http');
const https = require('https');
const os = require('os');
const path = require('path');
const readline = require('readline');
const { Server } = require('socket.io');

const argv = process.argv.slice(2);
function option(name, fallback) {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : fallback;
}
const quiet = argv.includes('--quiet');
const pingInterval = Number(option('--ping-interval', 25000));
const pingTimeout = Number(option('--ping-timeout', 20000));
const tlsAt = argv.indexOf('--tls');
const tls = tlsAt >= 0 ? { cert: fs.readFileSync(argv[tlsAt + 1]), key: fs.readFileSync(argv[tlsAt + 2]) } : null;
let port = Number(option('--port', 0));

const replies = new Map(); // event name -> reply command
const scenarioFile = option('--scenario', null);
if (scenarioFile) {
  const scenario = JSON.parse(fs.readFileSync(scenarioFile, 'utf8'));
  for (const [event, reply] of Object.entries(scenario)) {
    if (event.startsWith('//')) continue; // a comment entry
    replies.set(event, Object.assign({}, reply, { cmd: 'reply', event }));
  }
}
const serve = argv.includes('--serve');
let io = null;

// Writes an acknowledgement packet whose payload is `payload` as it stands, for texts that the
// socket.io encoder would walk too deep (it recurses into every argument). The ack id is the
// one in the event's packet text.
function rawAck(socket, raw, payload) {
  const id = /^[25](?:\d+-)?(\d+)\[/.exec(raw || '');
  if (id) socket.conn.write(`3${id[1]}[${payload}]`);
}

// The text with its placeholders replaced (see the header).
function fill(text, body) {
  return text.replace(/\{(port|body\.([^{}]+))\}/g, (whole, what, key) => {
    if (what === 'port') return String(port);
    if (body === null || typeof body !== 'object' || !Object.prototype.hasOwnProperty.call(body, key)) return whole;
    const v = body[key];
    return typeof v === 'string' ? v : JSON.stringify(v);
  });
}

// A copy of a JSON value with the placeholders of each of its strings replaced.
function fillAll(value, body) {
  if (typeof value === 'string') return fill(value, body);
  if (Array.isArray(value)) return value.map((v) => fillAll(v, body));
  if (value !== null && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = fillAll(v, body);
    return out;
  }
  return value;
}

// ---- Room servers started for "createRoom" ----
const roomServer = option('--room-server', null);
const rooms = []; // {roomId, name, password, maxPlayer, port, child, dataDir, listed, report}
let gameServerHttpPort = 0;

function freeUdpPort(then) {
  const socket = dgram.createSocket('udp4');
  socket.bind(0, '127.0.0.1', () => {
    const p = socket.address().port;
    socket.close(() => then(p));
  });
}

function ackText(ack, value) {
  ack({ result: true, errorCode: 0, data: Buffer.from(JSON.stringify(value)) });
}

function createRoom(body, ack) {
  const b = body && typeof body === 'object' ? body : {};
  const roomId = 'room' + (rooms.length + 1);
  const maxPlayer = Number(b.totalPlayer) || 2;
  freeUdpPort((udpPort) => {
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'drivora-room-'));
    const child = childProcess.spawn(roomServer, ['--port', String(udpPort), '--server', String(b.server || 's1'), '--room_id', roomId,
      '--total_user', String(maxPlayer)], {
      env: Object.assign({}, process.env, {
        DRIVORA_HOST_API: `http://127.0.0.1:${gameServerHttpPort}`,
        DRIVORA_DATA_DIR: dataDir,
        DRIVORA_NET_MAX_CONNECTIONS_PER_ADDRESS: '8', // the test clients all come from 127.0.0.1
      }),
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const room = { roomId, name: String(b.name || ''), password: String(b.password || ''), maxPlayer, port: udpPort, child, dataDir,
      listed: true, report: {} };
    rooms.push(room);
    let answered = false;
    let seen = '';
    const watch = (chunk) => {
      if (answered) return;
      seen = (seen + chunk.toString('utf8')).slice(-4096);
      if (!seen.includes('Server Started')) return;
      answered = true;
      console.log('ROOM ' + JSON.stringify({ roomId, port: udpPort, pid: child.pid }));
      ackText(ack, { data: JSON.stringify({ external_ip: '127.0.0.1', port: udpPort }) });
    };
    if (process.env.DRIVORA_ROOM_LOG) child.stdout.pipe(fs.createWriteStream(process.env.DRIVORA_ROOM_LOG, { flags: 'a' }));
    child.stdout.on('data', watch);
    child.stderr.on('data', watch);
    child.on('exit', (code) => {
      room.listed = false;
      room.child = null;
      fs.rmSync(dataDir, { recursive: true, force: true });
      console.log('ROOMEXIT ' + JSON.stringify({ roomId, code }));
      if (!answered) {
        answered = true;
        ack({ result: false, errorCode: 500, data: Buffer.from('the room server did not start') });
      }
    });
  });
}

function listRooms(ack) {
  ackText(ack, rooms.filter((r) => r.listed).map((r) => ({
    roomId: r.roomId,
    name: r.name,
    password: r.password,
    currentPlayer: r.report.currentPlayer || 0,
    maxPlayer: r.report.maxPlayer || r.maxPlayer,
    currentSpectator: r.report.currentSpectator || 0,
    maxSpectator: r.report.maxSpector || 0,
    mode: r.report.mode || 0,
    data: JSON.stringify({ external_ip: '127.0.0.1', port: r.port }),
  })));
}

// A room server's report on its room: PUT updates the listing, DELETE takes the room off the list.
function takeRoomReport(method, routePath, body) {
  const m = /^\/room\/[^/]+\/([^/]+)$/.exec(routePath);
  const room = m && rooms.find((r) => r.roomId === m[1]);
  if (!room) return;
  if (method === 'DELETE') room.listed = false;
  else if (method === 'PUT' && body && typeof body === 'object') room.report = body;
}

function stopRoomServers() {
  for (const r of rooms) if (r.child) r.child.kill('SIGKILL');
  for (const r of rooms) fs.rmSync(r.dataDir, { recursive: true, force: true });
}
process.on('exit', stopRoomServers);
process.on('SIGTERM', () => process.exit(0));

function answer(socket, name, body, raw, ack) {
  if (roomServer && name === 'createRoom') return createRoom(body, ack);
  if (roomServer && name === 'getListRoom') return listRooms(ack);
  const entry = replies.get(name) || { mode: 'echo' };
  const list = Array.isArray(entry.answers) && entry.answers.length ? entry.answers : null;
  const chosen = list ? list[Math.min((entry.used = (entry.used || 0) + 1) - 1, list.length - 1)] : entry;
  const r = Object.assign({}, chosen, { value: fillAll(chosen.value, body), args: fillAll(chosen.args, body) });
  const text = r.text !== undefined ? fill(String(r.text), body)
                                     : JSON.stringify({ event: name, body: body === undefined ? null : body, raw });
  const send = () => {
    switch (r.mode) {
      case 'never': return;
      case 'base64': return ack({ result: true, errorCode: 0, data: Buffer.from(text).toString('base64') });
      case 'json': return ack({ result: true, errorCode: 0, data: r.value !== undefined ? r.value : JSON.parse(text) });
      case 'rawjson': return rawAck(socket, raw, `{"result":true,"errorCode":0,"data":${text}}`);
      case 'fail': return ack({ result: false, errorCode: r.errorCode || 0, data: Buffer.from(text) });
      case 'args': return ack(...(r.args || []));
      case 'runs': return ack({ result: true, errorCode: 0, data: Buffer.from(JSON.stringify({ listShadow: keptRuns(body) })) });
      default: return ack({ result: true, errorCode: 0, data: Buffer.from(text) });
    }
  };
  if (r.delayMs) setTimeout(send, r.delayMs); else send();
}

// Plain HTTP requests (socket.io takes its own path before this sees them).
function serveHttp(req, res) {
  if (req.method === 'GET' && req.url.split('?')[0] === '/') {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ external_ip: '127.0.0.1' }));
    return;
  }
  res.writeHead(404, { 'Content-Type': 'text/plain' });
  res.end('not found');
}

function listen() {
  const httpServer = tls ? https.createServer(tls, serveHttp) : http.createServer(serveHttp);
  io = new Server(httpServer, { pingInterval, pingTimeout, maxHttpBufferSize: 1e8 });
  io.on('connection', (socket) => {
    const rawEvents = []; // packet texts of incoming events, oldest first
    socket.conn.on('packet', (p) => {
      if (p.type === 'message' && typeof p.data === 'string' && (p.data[0] === '2' || p.data[0] === '5')) rawEvents.push(p.data);
    });
    socket.onAny((name, ...args) => {
      const raw = rawEvents.shift();
      const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
      if (!quiet) console.log('EVENT ' + JSON.stringify({ name, body: args[0] === undefined ? null : args[0], raw, ack: !!ack }));
      if (ack) answer(socket, name, args[0], raw, ack);
    });
  });
  httpServer.listen(port, () => {
    port = httpServer.address().port;
    console.log('PORT ' + port);
  });
}

function restart(downMs) {
  io.close(() => setTimeout(listen, downMs || 0));
}

// ---- Game-server HTTP routes ----
const httpAnswers = []; // "http" commands, latest last
const gameServerRoutes = [
  { method: 'PUT', path: /^\/room\/[^/]+\/[^/]+$/ },
  { method: 'DELETE', path: /^\/room\/[^/]+\/[^/]+$/ },
  { method: 'PUT', path: /^\/lb\/update$/ },
  { method: 'PUT', path: /^\/championship\/upload$/ },
];

// The bodies of PUT "/championship/upload", oldest first.
const championshipRuns = [];

function keptRuns(body) {
  const asker = body && body.uid;
  return championshipRuns
    .filter((run) => run.uid !== asker && run.chapterIndex === (body && body.chapterIndex) && run.trackIndex === (body && body.trackIndex))
    .reverse()
    .map((run) => ({ uid: run.uid, data: run.data }));
}

function httpAnswerFor(method, path) {
  for (let i = httpAnswers.length - 1; i >= 0; i--) {
    const a = httpAnswers[i];
    if ((a.method === undefined || a.method === method) && (a.path === undefined || a.path === path)) return a;
  }
  return { status: 200, body: {} };
}

function readBody(text) {
  if (text === '') return null;
  try { return JSON.parse(text); } catch (e) { return text; }
}

function serveGameServerRoutes(httpPort) {
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const path = req.url.split('?')[0];
      const body = readBody(Buffer.concat(chunks).toString('utf8'));
      console.log('HTTP ' + JSON.stringify({ method: req.method, path, headers: req.headers, body }));
      takeRoomReport(req.method, path, body);
      const known = gameServerRoutes.some((r) => r.method === req.method && r.path.test(path));
      if (known && req.method === 'PUT' && path === '/championship/upload' && body && typeof body === 'object') championshipRuns.push(body);
      const a = known ? httpAnswerFor(req.method, path) : { status: 404, body: { error: 'no such route' } };
      const send = () => {
        res.writeHead(a.status || 200, { 'content-type': 'application/json' });
        res.end(typeof a.body === 'string' ? a.body : JSON.stringify(a.body === undefined ? {} : a.body));
      };
      if (a.delayMs) setTimeout(send, a.delayMs); else send();
    });
  });
  server.listen(httpPort, '127.0.0.1', () => {
    gameServerHttpPort = server.address().port;
    console.log('HTTP_PORT ' + gameServerHttpPort);
  });
}

function takeHttpCommand(c) {
  httpAnswers.push({ method: c.method, path: c.path, status: c.status, body: c.body, delayMs: c.delayMs });
}

readline.createInterface({ input: process.stdin }).on('line', (line) => {
  if (!line.trim()) return;
  let c;
  try { c = JSON.parse(line); } catch (e) { console.log('BADCOMMAND ' + line); return; }
  if (c.cmd === 'reply') replies.set(c.event, c);
  else if (c.cmd === 'emit') io.emit(c.event, ...(c.args || []), ...(c.binary !== undefined ? [Buffer.from(c.binary)] : []));
  else if (c.cmd === 'restart') restart(c.downMs);
  else if (c.cmd === 'http') takeHttpCommand(c);
  console.log('DONE ' + c.cmd);
}).on('close', () => { if (!serve) process.exit(0); });

listen();
serveGameServerRoutes(Number(option('--http-port', 0)));
