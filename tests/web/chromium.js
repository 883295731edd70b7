// Debian's chromium, headless with software WebGL, driven by puppeteer-core.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

// The chromium on PATH (Debian's /usr/bin/chromium).
function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

// A browser with a profile of its own in `profile`, touching nothing of the
// user's and asking the network for nothing.
function launchChromium(profile) {
  const args = [
    '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`,
  ];
  // chromium's sandbox does not run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: findChromium(), headless: true, args,
                           defaultViewport: null});
}

module.exports = {findChromium, launchChromium};
