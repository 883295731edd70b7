// Frames per second of a fight in the browser build, in Debian's chromium
// (headless, software WebGL), driven as bench/window_bench.sh drives the
// desktop game: a game started from the menu, fought for two seconds so the
// minions are alerted, then the measured seconds: the pointer sweeps over
// the three groups and the floor between, clicks cast, 1 to 5 and E, R, F
// cast, W, A, S, D walk to and fro. The frames come from the game's own
// frame log (VENDRAL_FRAME_LOG, here its standard output).
//
// Usage: node bench/web_fight.js BUILD_WEB_DIR [SECONDS]   (from the
// repository; puppeteer-core from tests/web, NODE_PATH=tests/web/node_modules)
// Prints one line: fps shown, frame interval p50 and p95 in ms.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {serve} = require('../tests/web/serve');
const {launchChromium} = require('../tests/web/chromium');

const build = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const aims = [[190, 160], [512, 320], [834, 500], [600, 300], [200, 250], [900, 420], [512, 290],
              [160, 420], [834, 560], [400, 330]];
const casts = ['1', '1', '2', 'e', '1', '3', '1', '4', 'e', '1', '5', 'r', '1', 'f'];
const walks = ['d', 'w', 'a', 's', 'd', 's', 'a', 'w'];
const keyCode = (k) => /\d/.test(k) ? `Digit${k}` : `Key${k.toUpperCase()}`;

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vendral_web_bench.'));
  const server = await serve(build);
  const browser = await launchChromium(path.join(scratch, 'profile'));
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 960});
    const frames = [];
    page.on('console', (m) => {
      const f = /^(\d+) (shown|still)$/.exec(m.text());
      if (f) frames.push([Number(f[1]), f[2]]);
    });
    // The game's environment, given as the page sets up the game's Module.
    await page.evaluateOnNewDocument(() => {
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (m) => {
          if (m !== module) (m.preRun = m.preRun || []).push(() => { ENV.VENDRAL_FRAME_LOG = '/dev/stdout'; });
          module = m;
        },
      });
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/vendral.html`);
    await page.waitForFunction(() => document.body.dataset.state === 'ready', {timeout: 120000});
    await page.click('#play');
    const c = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.x, y: r.y};
    });
    const move = (x, y) => page.mouse.move(c.x + x, c.y + y);
    await sleep(1500);
    await move(512, 416);
    await sleep(500);
    await page.mouse.click(c.x + 512, c.y + 416, {delay: 50});
    await sleep(500);

    let step = 0;
    const fightFor = async (s) => {
      const end = Date.now() + s * 1000;
      while (Date.now() < end) {
        const [ax, ay] = aims[step % aims.length];
        const x = ax + Math.floor(Math.random() * 41) - 20, y = ay + Math.floor(Math.random() * 41) - 20;
        await move((x + 190) / 2, (y + 500) / 2);
        await sleep(30);
        await move(x, y);
        await page.mouse.click(c.x + x, c.y + y);
        await page.keyboard.press(keyCode(casts[step % casts.length]));
        const walk = keyCode(walks[step % walks.length]);
        await page.keyboard.down(walk);
        await sleep(120);
        await page.keyboard.up(walk);
        step++;
      }
    };
    await fightFor(2);
    const from = frames.length ? frames[frames.length - 1][0] : 0;
    await fightFor(seconds);
    const to = frames[frames.length - 1][0];
    const shown = frames.filter(([t, kind]) => t > from && t <= to && kind === 'shown').map(([t]) => t);
    const gaps = shown.slice(1).map((t, i) => (t - shown[i]) / 1000).sort((a, b) => a - b);
    const pick = (q) => gaps.length ? gaps[Math.round((gaps.length - 1) * q)] : 0;
    console.log(`browser fight: ${(shown.length * 1e6 / (to - from)).toFixed(1)} fps shown, ` +
                `frame interval p50 ${pick(0.5).toFixed(1)} ms, p95 ${pick(0.95).toFixed(1)} ms; ` +
                `load average ${os.loadavg().map((l) => l.toFixed(2)).join(', ')}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
