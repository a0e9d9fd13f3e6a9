// The browser version's figures (bench/web_bench.sh): the download, compressed as a web server
// sends it; the first frame after navigation; the median frame in a match at 1280x720 with the
// frame rate unlimited, and the renderer that drew it.
//   node tools/web/test/bench.mjs SITE_FOLDER
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPage, sleep, waitFor, waitForFirstFrame } from './browser.mjs';
import { serve } from './serve.mjs';

const folder = process.argv[2];
const spread = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return { min: s[0], median: s[Math.floor(s.length / 2)], max: s[s.length - 1] };
};
const fmt = (r, digits) => `${r.median.toFixed(digits)} (min ${r.min.toFixed(digits)}, max ${r.max.toFixed(digits)})`;

let total = 0;
for (const name of ['index.html', 'discup.js', 'discup.wasm', 'discup.data']) {
  const bytes = gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
  total += bytes;
  console.log(`download ${name}: ${(bytes / 1e6).toFixed(2)} MB gzip`);
}
console.log(`download: ${(total / 1e6).toFixed(2)} MB gzip (budget 4 MB)`);

const site = await serve(folder);
try {
  const firsts = [];
  {
    const chromium = await launch();
    try {
      for (let i = 0; i < 6; ++i) {
        const page = await openPage(chromium.browser);
        await page.goto(site.url + '?seed=1');
        await waitForFirstFrame(page);
        const at = await waitFor(page, 'the first frame', () => window.discupFirstFrameAt);
        if (i > 0) firsts.push(at / 1000);  // the first load warms the machine's file cache
        await page.close();
      }
    } finally {
      await chromium.close();
    }
  }
  console.log(`first frame: ${fmt(spread(firsts), 2)} s after navigation (budget 2 s)`);

  const medians = [], works = [];
  let renderer = '';
  const chromium = await launch(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  try {
    for (let i = 0; i < 3; ++i) {
      const page = await openPage(chromium.browser);
      await page.goto(site.url + '?scene=GameWorld&seed=1');
      await waitForFirstFrame(page);
      await sleep(1500);
      renderer = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
      });
      // Frame to frame as the browser shows them, and the part of each that the game's own frame
      // takes (its code and its GL calls, not the browser's drawing and compositing after it).
      const [frames, work] = await page.evaluate(
        () => new Promise((done) => {
          const times = [], works = [];
          const runIter = Browser.mainLoop.runIter;
          Browser.mainLoop.runIter = function (fn) {
            const start = performance.now();
            runIter.call(this, fn);
            works.push(performance.now() - start);
          };
          let last = performance.now();
          const step = (now) => {
            times.push(now - last);
            last = now;
            if (times.length < 400) requestAnimationFrame(step); else done([times.slice(20), works.slice(20)]);
          };
          requestAnimationFrame(step);
        }));
      medians.push(spread(frames).median);
      works.push(spread(work).median);
      await page.close();
    }
  } finally {
    await chromium.close();
  }
  console.log(`median frame: ${fmt(spread(medians), 2)} ms in a match at 1280x720 (${renderer})`);
  console.log(`median frame work: ${fmt(spread(works), 2)} ms of it in the game's own frame (WebAssembly and GL calls)`);
} finally {
  await site.close();
}
