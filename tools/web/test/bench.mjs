// The browser version's figures (bench/web_bench.sh).
//   node tools/web/test/bench.mjs SITE_FOLDER start   the download, compressed as a web server
//                                                     sends it, and the first frame after navigation
//   node tools/web/test/bench.mjs SITE_FOLDER frame   one run's median frame in a match at 1280x720
//                                                     with the frame rate unlimited, the game's own
//                                                     part of it, and the renderer that drew it
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPage, sleep, waitFor, waitForFirstFrame } from './browser.mjs';
import { serve } from './serve.mjs';

const [folder, mode] = process.argv.slice(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function start(site) {
  let total = 0;
  for (const name of ['index.html', 'discup.js', 'discup.wasm', 'discup.data']) {
    const bytes = gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
    total += bytes;
    console.log(`download ${name}: ${(bytes / 1e6).toFixed(2)} MB gzip`);
  }
  console.log(`download: ${(total / 1e6).toFixed(2)} MB gzip`);
  const chromium = await launch();
  try {
    for (let i = 0; i < 6; ++i) {
      const page = await openPage(chromium.browser);
      await page.goto(site.url + '?seed=1');
      await waitForFirstFrame(page);
      const at = await waitFor(page, 'the first frame', () => window.discupFirstFrameAt);
      if (i > 0) console.log(`first frame: ${(at / 1000).toFixed(3)} s`);  // the first load warms the caches
      await page.close();
    }
  } finally {
    await chromium.close();
  }
}

async function frame(site) {
  const chromium = await launch(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  try {
    const page = await openPage(chromium.browser);
    await page.goto(site.url + '?scene=GameWorld&seed=1');
    await waitForFirstFrame(page);
    await sleep(1500);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    });
    // Frame to frame as the browser shows them, and the part of each that the game's own frame
    // takes (its code and its GL calls, not the drawing and compositing the browser does after).
    const [frames, work] = await page.evaluate(
      () => new Promise((done) => {
        const times = [], works = [];
        const runIter = Browser.mainLoop.runIter;
        Browser.mainLoop.runIter = function (fn) {
          const begin = performance.now();
          runIter.call(this, fn);
          works.push(performance.now() - begin);
        };
        let last = performance.now();
        const step = (now) => {
          times.push(now - last);
          last = now;
          if (times.length < 400) requestAnimationFrame(step); else done([times.slice(20), works.slice(20)]);
        };
        requestAnimationFrame(step);
      }));
    console.log(`median frame: ${median(frames).toFixed(2)} ms`);
    console.log(`frame work: ${median(work).toFixed(2)} ms`);
    console.log(`renderer: ${renderer}`);
  } finally {
    await chromium.close();
  }
}

const site = await serve(folder);
try {
  await (mode === 'frame' ? frame : start)(site);
} finally {
  await site.close();
}
