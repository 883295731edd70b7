// The browser build played in Debian's chromium the way a player plays it:
// the page loads, the menu looks as the desktop build's does, a click
// starts a game, walking and casting change the picture, a setting outlives
// a reload, a recording made in the browser verifies with the desktop
// build, "Spiel beenden" ends the game cleanly, and a browser that keeps
// nothing still plays.
//
// Every check waits for the picture to show what it expects (with a
// generous timeout), so a busy machine only makes it slower.
//
// Usage: node --test web_test.js, with these set:
//   VENDRAL_WEB_BUILD     the folder with vendral.html (build-web)
//   VENDRAL_DESKTOP       the desktop build's vendral, for --verify-replay
//   VENDRAL_DESKTOP_MENU  the desktop build's menu picture (desktop_menu.sh),
//                         with the pointer at MENU_POINTER
//   VENDRAL_WEB_SHOTS     (optional) where to keep screenshots for a look
'use strict';

const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {spawnSync} = require('node:child_process');
const {serve} = require('./serve');
const {launchChromium} = require('./chromium');

const build = process.env.VENDRAL_WEB_BUILD;
const desktop = process.env.VENDRAL_DESKTOP;
const desktopMenu = process.env.VENDRAL_DESKTOP_MENU;
const shots = process.env.VENDRAL_WEB_SHOTS || '';
// Where the pointer rests for the menu's picture: on no button.
const MENU_POINTER = [880, 300];
const WAIT_MS = 90000;

let server, browser, scratch, origin;
// The recording downloaded from the browser, for the desktop build to check.
let browserRecording = '';

before(async () => {
  for (const [name, value] of Object.entries({VENDRAL_WEB_BUILD: build, VENDRAL_DESKTOP: desktop,
                                              VENDRAL_DESKTOP_MENU: desktopMenu}))
    assert.ok(value && fs.existsSync(value), `${name} must name an existing file or folder`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vendral_web.'));
  server = await serve(build);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launchChromium(path.join(scratch, 'profile'));
  if (shots) fs.mkdirSync(shots, {recursive: true});
});

after(async () => {
  if (browser) await browser.close();
  if (server) await new Promise((done) => server.close(done));
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A player's visit: a fresh profile of its own (its own storage), a page
// whose errors are collected, the game's canvas in page coordinates.
async function visit(options = {}) {
  const context = await browser.createBrowserContext(options.context || {});
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 960});
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  // Each visit is a first start; like the desktop's end-to-end tests it asks
  // for the menu straight away, not the guide, through the program's
  // environment, set before its runtime starts.
  await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get() { return module; },
      set(m) {
        if (m && m !== module) {
          m.preRun = [].concat(m.preRun || [], () => { ENV.VENDRAL_NO_FIRST_GUIDE = '1'; });
        }
        module = m;
      },
    });
  });
  if (options.beforeLoad) await options.beforeLoad(page);
  const v = {context, page, errors, canvas: null};
  v.load = async () => {
    await page.goto(`${origin}/vendral.html`);
    await page.waitForFunction(() => document.body.dataset.state === 'ready', {timeout: WAIT_MS});
  };
  v.start = async () => {
    await page.click('#play');
    await page.waitForFunction(() => document.body.dataset.state === 'running', {timeout: WAIT_MS});
    v.canvas = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.x, y: r.y};
    });
  };
  v.open = async () => {
    await v.load();
    await v.start();
  };
  v.move = (x, y) => page.mouse.move(v.canvas.x + x, v.canvas.y + y);
  v.click = async (x, y) => {
    await v.move(x, y);
    await page.mouse.down();
    await sleep(50);  // a press the game's frame sees, as a hand makes it
    await page.mouse.up();
  };
  v.shot = async (name) => {
    const file = path.join(scratch, `${name}.png`);
    await page.screenshot({path: file, clip: {x: v.canvas.x, y: v.canvas.y, width: 1024, height: 768}});
    return file;
  };
  v.keep = async (name) => {
    if (shots) await page.screenshot({path: path.join(shots, `${name}.png`)});
  };
  v.close = () => context.close();
  return v;
}

// How many pixels of the region (x, y, w, h; the whole picture without it)
// differ between two pictures by more than a little rounding.
function differing(a, b, region) {
  const at = region ? `[${region[2]}x${region[3]}+${region[0]}+${region[1]}]` : '';
  const r = spawnSync('compare', ['-metric', 'AE', '-fuzz', '2%', a + at, b + at, 'null:'],
                      {encoding: 'utf8'});
  const n = parseInt(r.stderr, 10);
  assert.ok(Number.isFinite(n), `compare failed: ${r.stderr}`);
  return n;
}

// Takes pictures until `holds(picture)` is true; fails with `what` (and
// the last picture's figure) after the timeout.
async function waitForPicture(v, name, holds, what) {
  const end = Date.now() + WAIT_MS;
  let last;
  for (;;) {
    const file = await v.shot(name);
    last = holds(file);
    if (last === true) return file;
    if (Date.now() > end) assert.fail(`${what} (last: ${last})`);
    await sleep(200);
  }
}

// Waits until the picture (or its region) stays as it is between two looks.
async function settled(v, name, region) {
  const prev = path.join(scratch, `${name}-prev.png`);
  fs.copyFileSync(await v.shot(name), prev);
  return waitForPicture(v, name, (file) => {
    const n = differing(prev, file, region);
    fs.copyFileSync(file, prev);
    return n <= 2 || n;
  }, `the picture of ${name} did not settle`);
}

// The browser build's own --verify-replay, run under node (verify_replay.js).
function verifyInBrowserBuild(replays) {
  return spawnSync(process.execPath, [path.join(__dirname, 'verify_replay.js'), build, ...replays],
                   {encoding: 'utf8'});
}

// A replay's format version, from its header.
function replayFormat(file) {
  const head = fs.readFileSync(file).subarray(0, 17);
  assert.equal(head.subarray(0, 15).toString('latin1'), 'Vendral replay\n', `${file} is no replay`);
  return head.readUInt16LE(15);
}

// Replays of format 1 were computed with the C library's arithmetic of the
// machine that made them; only a format that says the game used its own
// verifies on another platform.
const FORMAT_1 = 'replays of format 1 carry the C library\'s arithmetic of the machine that made them';

function noErrors(v) {
  assert.deepEqual(v.errors, [], 'the page reported errors');
}

const MENU = {difficulty: [512, 128], options: [512, 320], start: [512, 416], quit: [512, 512],
              replays: [384, 580]};
const DIFFICULTY_BUTTON = [262, 100, 500, 56];

test('the loading bar moves while the data downloads', async () => {
  const v = await visit();
  try {
    // Slowly enough to be seen: a player on a slow line.
    const cdp = await v.page.createCDPSession();
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 20, downloadThroughput: 1 << 20, uploadThroughput: 1 << 20});
    await v.page.goto(`${origin}/vendral.html`);
    await v.page.waitForFunction(() => {
      const w = parseFloat(document.querySelector('#bar div').style.width);
      return w > 25 && w < 90;
    }, {timeout: WAIT_MS, polling: 50});
    await v.keep('loading');
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await v.page.waitForFunction(() => document.body.dataset.state === 'ready', {timeout: WAIT_MS});
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('the menu looks as the desktop build shows it', async () => {
  const v = await visit();
  try {
    await v.open();
    await v.move(...MENU_POINTER);
    const limit = Math.floor(1024 * 768 / 100);
    let n;
    await waitForPicture(v, 'menu', (file) => {
      n = differing(desktopMenu, file);
      return n <= limit || n;
    }, `the menu differs from the desktop's in more than ${limit} pixels`);
    console.log(`# the menu differs from the desktop's in ${n} of ${1024 * 768} pixels`);
    await v.keep('menu');
    // The click on "Klicken zum Spielen" let the browser play the game's sound.
    assert.equal(await v.page.evaluate(() => Module.SDL2?.audioContext?.state), 'running');
    noErrors(v);
  } finally {
    await v.close();
  }
});

// The picture of the menu at rest, the pointer on no button.
async function menuAtRest(v, name) {
  await v.move(...MENU_POINTER);
  return settled(v, name);
}

// Starts a game from the menu and waits until the menu has gone.
async function startGame(v) {
  const menu = await menuAtRest(v, 'menu-at-rest');
  await v.click(...MENU.start);
  await v.move(900, 580);
  await waitForPicture(v, 'started', (file) => {
    const n = differing(menu, file, [262, 390, 500, 56]);
    return n > 500 || n;
  }, 'the click on "Spiel starten" started no game');
}

test('a click starts a game; walking and casting change the picture', async () => {
  const v = await visit();
  try {
    await v.open();
    await startGame(v);
    // The player starts at (190, 500), far from the pointer and the minions.
    const player = [110, 420, 160, 160];
    const standing = await settled(v, 'standing', player);
    await v.page.keyboard.down('KeyD');
    await waitForPicture(v, 'walked', (file) => {
      const n = differing(standing, file, player);
      return n > 800 || n;
    }, 'walking to the right did not move the player');
    await v.page.keyboard.up('KeyD');

    // A cast pays mana and empties the energy gauge, both bars in the HUD.
    const hud = [0, 640, 400, 128];
    const full = await settled(v, 'hud-full', hud);
    await v.click(600, 300);
    await waitForPicture(v, 'cast', (file) => {
      const n = differing(full, file, hud);
      return n > 200 || n;
    }, 'casting changed nothing in the HUD');
    // A few more bolts towards the minions in the middle, for the picture.
    for (const [x, y] of [[512, 330], [520, 340], [500, 320]]) await v.click(x, y);
    await v.keep('fight');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('a pad walks the player through the browser\'s Gamepad API', async () => {
  // A standard pad as the browser reports one; the game reads it through SDL.
  const v = await visit({
    beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      window.testPad = {
        id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        timestamp: 1, axes: [0, 0, 0, 0],
        buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
      };
      navigator.getGamepads = () => [window.testPad, null, null, null];
    }),
  });
  const stick = (x) => v.page.evaluate((x) => {
    testPad.axes[0] = x;
    testPad.timestamp++;
  }, x);
  try {
    await v.open();
    await v.page.evaluate(() => {
      const e = new Event('gamepadconnected');
      Object.defineProperty(e, 'gamepad', {value: testPad});
      window.dispatchEvent(e);
    });
    await startGame(v);
    const player = [110, 420, 160, 160];
    const standing = await settled(v, 'pad-standing', player);
    await stick(1);
    await waitForPicture(v, 'pad-walked', (file) => {
      const n = differing(standing, file, player);
      return n > 800 || n;
    }, 'the pad\'s stick did not move the player');
    await stick(0);
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('the game pauses when the tab loses the focus', async () => {
  const v = await visit();
  try {
    await v.open();
    await startGame(v);
    // The pause sign: a band across the middle of the field.
    const band = [0, 280, 1024, 112];
    const playing = await v.shot('before-blur');
    await v.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    const paused = await waitForPicture(v, 'paused', (file) => {
      const n = differing(playing, file, band);
      return n > 5000 || n;
    }, 'no pause sign after the tab lost the focus');
    // Paused, the world stands still.
    await v.page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await settled(v, 'paused-still', [0, 0, 1024, 600]);
    await v.page.keyboard.press('KeyX');
    await waitForPicture(v, 'resumed', (file) => {
      const n = differing(paused, file, band);
      return n > 5000 || n;
    }, 'a key did not end the pause');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('F11 and the page\'s button show the game fullscreen', async () => {
  const v = await visit();
  try {
    await v.open();
    const fullscreen = () => v.page.evaluate(() => document.fullscreenElement?.id || '');
    await v.page.keyboard.press('F11');
    await v.page.waitForFunction(() => document.fullscreenElement?.id === 'stage', {timeout: WAIT_MS});
    await v.page.keyboard.press('F11');
    await v.page.waitForFunction(() => !document.fullscreenElement, {timeout: WAIT_MS});
    await v.page.click('#fullscreen');
    await v.page.waitForFunction(() => document.fullscreenElement?.id === 'stage', {timeout: WAIT_MS});
    // The picture keeps its shape in whatever size the screen gives it.
    const size = await v.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return r.width / r.height;
    });
    assert.ok(Math.abs(size - 4 / 3) < 0.01, `the canvas is ${size}:1, not 4:3`);
    assert.equal(await fullscreen(), 'stage');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('keys the browser would take are the game\'s', async () => {
  const v = await visit();
  try {
    await v.open();
    const menu = await menuAtRest(v, 'menu-for-keys');
    await v.page.evaluate(() => {
      window.keptFromBrowser = [];
      window.addEventListener('keydown', (e) => { if (e.defaultPrevented) keptFromBrowser.push(e.code); });
    });
    const keys = ['F3', 'Backspace', 'ArrowDown', 'ArrowUp', 'Space', 'Tab', 'F5'];
    for (const key of keys) await v.page.keyboard.press(key);
    assert.deepEqual(await v.page.evaluate(() => keptFromBrowser), keys);
    // F3 reached the game: its frame time overlay is on show.
    await waitForPicture(v, 'overlay', (file) => {
      const n = differing(menu, file, [0, 0, 1024, 100]);
      return n > 100 || n;
    }, 'F3 did not show the overlay');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('the options open from the menu', async () => {
  const v = await visit();
  try {
    await v.open();
    const menu = await menuAtRest(v, 'menu-for-options');
    await v.click(...MENU.options);
    await v.move(...MENU_POINTER);
    await waitForPicture(v, 'options', (file) => {
      const n = differing(menu, file, DIFFICULTY_BUTTON);
      return n > 500 || n;
    }, 'the options did not open');
    await v.keep('options');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('a setting changed in the menu is still there after a reload', async () => {
  const v = await visit();
  try {
    await v.open();
    const easy = await menuAtRest(v, 'leicht');
    await v.click(...MENU.difficulty);
    await v.move(...MENU_POINTER);
    const medium = await waitForPicture(v, 'mittel', (file) => {
      const n = differing(easy, file, DIFFICULTY_BUTTON);
      return n > 50 || n;
    }, 'the difficulty button did not change');
    // Kept in the browser's storage a moment after the change.
    await v.page.waitForFunction(() => Number(document.body.dataset.saves) >= 1, {timeout: WAIT_MS});

    await v.open();
    await v.move(...MENU_POINTER);
    await waitForPicture(v, 'reloaded', (file) => {
      const n = differing(medium, file, DIFFICULTY_BUTTON);
      return n <= 20 || n;
    }, 'after the reload the menu no longer shows the changed difficulty');
    await v.keep('after-reload');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('a recording made in the browser downloads and verifies in the browser build', async () => {
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads);
  const v = await visit({context: {downloadBehavior: {policy: 'allow', downloadPath: downloads}}});
  try {
    await v.open();
    await startGame(v);
    await v.page.keyboard.down('KeyW');
    await sleep(400);
    await v.page.keyboard.up('KeyW');
    for (const [x, y] of [[512, 330], [300, 200]]) await v.click(x, y);
    await v.page.keyboard.down('KeyD');
    await sleep(400);
    await v.page.keyboard.up('KeyD');
    await v.page.keyboard.press('Escape');
    // Back in the menu: the recording is listed first in "Aufzeichnungen".
    const menu = await menuAtRest(v, 'menu-after-game');
    await v.click(...MENU.replays);
    await v.move(...MENU_POINTER);
    await waitForPicture(v, 'replays', (file) => {
      const n = differing(menu, file, DIFFICULTY_BUTTON);
      return n > 500 || n;
    }, '"Aufzeichnungen" did not open');
    await v.keep('replays');
    await v.click(852, 150);
    const end = Date.now() + WAIT_MS;
    let files = [];
    while (!(files = fs.readdirSync(downloads).filter((f) => f.endsWith('.vrp'))).length) {
      assert.ok(Date.now() < end, 'no .vrp file was downloaded');
      await sleep(200);
    }
    const replay = path.join(downloads, files[0]);
    const r = verifyInBrowserBuild([replay]);
    assert.equal(r.status, 0, `the browser build's --verify-replay failed:\n${r.stdout}${r.stderr}`);
    browserRecording = replay;
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('the recording made in the browser verifies with the desktop build', (t) => {
  assert.ok(browserRecording, 'no recording was downloaded');
  if (replayFormat(browserRecording) < 2) {
    t.skip(FORMAT_1);
    return;
  }
  const home = path.join(scratch, 'desktop-home');
  const r = spawnSync(desktop, ['--verify-replay', browserRecording], {
    encoding: 'utf8',
    env: {...process.env, XDG_CONFIG_HOME: path.join(home, 'config'),
          XDG_DATA_HOME: path.join(home, 'data'), SDL_AUDIODRIVER: 'dummy'},
  });
  assert.equal(r.status, 0, `--verify-replay failed:\n${r.stdout}${r.stderr}`);
});


test('the regression replays recorded on Linux verify in the browser build', (t) => {
  const folder = path.join(__dirname, '..', 'replays');
  const all = fs.readdirSync(folder).filter((f) => f.endsWith('.vrp')).map((f) => path.join(folder, f));
  assert.ok(all.length > 0, `no replays in ${folder}`);
  const replays = all.filter((f) => replayFormat(f) >= 2);
  if (!replays.length) {
    t.skip(FORMAT_1);
    return;
  }
  const r = verifyInBrowserBuild(replays);
  assert.equal(r.status, 0, `the browser build's --verify-replay failed:\n${r.stdout}${r.stderr}`);
});

test('"Spiel beenden" ends the game and the page offers to start it again', async () => {
  const v = await visit();
  try {
    await v.open();
    await menuAtRest(v, 'menu-before-quit');
    await v.click(...MENU.quit);
    await v.page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: WAIT_MS});
    const shown = await v.page.evaluate(() => ({
      message: document.getElementById('message').textContent,
      button: document.getElementById('play').hidden ? '' : document.getElementById('play').textContent,
    }));
    assert.deepEqual(shown, {message: 'Das Spiel ist beendet.', button: 'Neu starten'});
    await v.keep('ended');
    // Starting again gives the menu once more.
    await v.page.click('#play');
    await v.page.waitForFunction(() => document.body.dataset.state === 'ready', {timeout: WAIT_MS});
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('English in the options: the game and the page speak it, also after a reload', async () => {
  const v = await visit();
  const START_BUTTON = [262, 392, 500, 48];
  const pageWords = () => v.page.evaluate(() => ({
    lang: document.documentElement.lang,
    fullscreen: document.getElementById('fullscreen').textContent,
  }));
  const cover = () => v.page.evaluate(() => ({
    lang: document.documentElement.lang,
    message: document.getElementById('message').textContent,
    button: document.getElementById('play').textContent,
  }));
  try {
    await v.open();
    const german = await menuAtRest(v, 'menu-german');
    assert.deepEqual(await pageWords(), {lang: 'de', fullscreen: 'Vollbild'});
    await v.click(...MENU.options);
    await v.move(...MENU_POINTER);
    await waitForPicture(v, 'options-for-language', (file) => {
      const n = differing(german, file, DIFFICULTY_BUTTON);
      return n > 500 || n;
    }, 'the options did not open');
    await v.click(512, 472);  // "Sprache: Deutsch"
    await v.page.waitForFunction(() => document.documentElement.lang === 'en', {timeout: WAIT_MS});
    assert.deepEqual(await pageWords(), {lang: 'en', fullscreen: 'Fullscreen'});
    await v.page.keyboard.press('Escape');
    await v.move(...MENU_POINTER);
    const english = await waitForPicture(v, 'menu-english', (file) => {
      const n = differing(german, file, START_BUTTON);
      return n > 100 || n;
    }, 'the menu did not turn English');
    await v.page.waitForFunction(() => Number(document.body.dataset.saves) >= 1, {timeout: WAIT_MS});

    // Kept: after a reload the page is in English before the game has
    // started, and the game reads it and tells the page.
    await v.load();
    assert.deepEqual(await cover(), {lang: 'en', message: 'Ready.', button: 'Click to play'});
    await v.start();
    await v.move(...MENU_POINTER);
    await waitForPicture(v, 'menu-english-again', (file) => {
      const n = differing(english, file, START_BUTTON);
      return n <= 20 || n;
    }, 'after the reload the menu is not English');
    await v.page.waitForFunction(() => document.documentElement.lang === 'en', {timeout: WAIT_MS});
    await v.click(...MENU.quit);
    await v.page.waitForFunction(() => document.body.dataset.state === 'ended', {timeout: WAIT_MS});
    const {message, button} = await cover();
    assert.deepEqual({message, button}, {message: 'The game has ended.', button: 'Start again'});
    await v.keep('ended-english');
    noErrors(v);
  } finally {
    await v.close();
  }
});

test('a browser that keeps nothing still plays and says so', async () => {
  // The notice runs along the bottom wall, above the HUD, for a few seconds:
  // the menu of a browser that keeps the files is taken first, so that the
  // look for the notice begins as soon as the game is up.
  const notice = [0, 612, 1024, 32];
  const plain = await visit();
  let withStorage;
  try {
    await plain.open();
    withStorage = await menuAtRest(plain, 'menu-with-storage');
  } finally {
    await plain.close();
  }
  const v = await visit({
    beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('storage refused', 'SecurityError'); };
    }),
  });
  try {
    await v.open();
    await v.move(...MENU_POINTER);
    await waitForPicture(v, 'storage-notice', (file) => {
      const n = differing(withStorage, file, notice);
      return n > 300 || n;
    }, 'no notice that nothing will be kept');
    await v.keep('storage-refused');
    await startGame(v);
    noErrors(v);
  } finally {
    await v.close();
  }
});
