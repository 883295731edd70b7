// Checks replays with the browser build's own --verify-replay, run under
// node: the same wasm the page runs, given the replays in its file system.
//
// Usage: node --no-experimental-fetch verify_replay.js BUILD_WEB_DIR REPLAY...
// Exits with the status of the first replay that fails, 0 when all verify.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {spawnSync} = require('node:child_process');

const [build, ...replays] = process.argv.slice(2);
if (!build || !replays.length) {
  console.error('usage: verify_replay.js BUILD_WEB_DIR REPLAY...');
  process.exit(2);
}

// One replay: the game started anew in a process of its own.
function verify(replay) {
  const runner = `
    const data = require('fs').readFileSync(${JSON.stringify(path.resolve(replay))});
    global.Module = {
      arguments: ['--verify-replay', '/replays/${path.basename(replay)}'],
      preRun: [() => {
        Module.FS_createPath('/', 'replays', true, true);
        Module.FS_createDataFile('/replays', ${JSON.stringify(path.basename(replay))}, data, true, false);
      }],
    };
    // In the global scope, as a page loads it, so that it finds Module.
    const js = ${JSON.stringify(path.resolve(build, 'vendral.js'))};
    global.require = require;
    global.__dirname = require('path').dirname(js);
    require('vm').runInThisContext(require('fs').readFileSync(js, 'utf8'), {filename: js});
  `;
  return spawnSync(process.execPath, ['--no-experimental-fetch', '-e', runner],
                   {encoding: 'utf8', cwd: build});
}

let status = 0;
for (const replay of replays) {
  const r = verify(replay);
  const said = (r.stdout + r.stderr).split('\n').filter((l) => l && !/^WARNING|keeps no files/.test(l));
  console.log(`${r.status === 0 ? 'ok' : 'FAILED'}: ${path.basename(replay)}: ${said.join(' | ')}`);
  if (r.status !== 0 && status === 0) status = r.status || 1;
}
process.exit(status);
