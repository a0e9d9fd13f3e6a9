// Debian's Chromium, headless, with a fresh profile, driven by puppeteer-core; and what the page's
// tests and benchmark share: waiting for the game, taps and flicks aimed at the game's objects,
// and a look at a screenshot's pixels.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.DISCUP_CHROMIUM || '/usr/bin/chromium';

// extraArgs: more switches (the benchmark's uncapped frames).
export async function launch(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'discup-chromium-'));
  const args = [
    '--disable-gpu-compositing', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs,
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of 1280x720 CSS pixels that keeps the game's console lines.
export async function openPage(browser, { width = 1280, height = 720, touch = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: touch });
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('[pageerror] ' + e.message));
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls fn() in the page until it gives a truthy value; throws with `what` after timeoutMs.
export async function waitFor(page, what, fn, arg, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await page.evaluate(fn, arg).catch(() => null);
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; the page's log:\n${page.log.slice(-30).join('\n')}`);
    await sleep(50);
  }
}

export async function waitForFirstFrame(page, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (!page.log.some((l) => l.startsWith('[info] First frame shown after'))) {
    if (Date.now() > end) throw new Error(`no first frame; the page's log:\n${page.log.slice(-30).join('\n')}`);
    await sleep(20);
  }
}

export const dump = (page) => page.evaluate(() => window.discupDumpState());

export async function object(page, name) {
  const d = await dump(page);
  return d && d.objects.find((o) => o.name === name && o.active);
}

// Where a world point shows on the page.
export const pagePoint = (page, [x, y, z]) => page.evaluate((p) => window.discupPagePoint(...p), [x, y, z]);

export async function waitForScene(page, scene, timeoutMs = 20000) {
  await waitFor(page, `scene ${scene}`, (s) => window.discupDumpState()?.scene === s, scene, timeoutMs);
}

// A click on the named object's centre, as a player's tap.
export async function tap(page, name) {
  const o = await waitFor(page, `object ${name}`, (n) => window.discupDumpState()?.objects.find((o) => o.name === n && o.active), name);
  const [x, y] = await pagePoint(page, o.position);
  await page.mouse.click(x, y, { delay: 60 });
}

// The object's position once it has stood still for a few frames (discs slide into place).
async function restingPosition(page, name, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    const o = await object(page, name);
    if (!o) throw new Error(`no object ${name}`);
    if (last && Math.hypot(o.position[0] - last[0], o.position[1] - last[1]) < 1e-3) return o.position;
    if (Date.now() > end) throw new Error(`${name} does not come to rest`);
    last = o.position;
    await sleep(250);
  }
}

// The path of a flick: from the object's centre to centre + (dx, dy) in the play plane, in steps.
async function flickPath(page, name, dx, dy, steps) {
  const [cx, cy] = await restingPosition(page, name);
  const path = [];
  for (let i = 0; i <= steps; ++i) path.push(await pagePoint(page, [cx + (dx * i) / steps, cy + (dy * i) / steps, -0.5]));
  return path;
}

export async function flickWithMouse(page, name, dx, dy, steps = 12) {
  const path = await flickPath(page, name, dx, dy, steps);
  await page.mouse.move(...path[0]);
  await sleep(100);
  await page.mouse.down();
  await sleep(100);
  for (const p of path.slice(1)) {
    await page.mouse.move(...p);
    await sleep(25);
  }
  await sleep(100);
  await page.mouse.up();
}

export async function flickWithTouch(page, name, dx, dy, steps = 12) {
  const path = await flickPath(page, name, dx, dy, steps);
  const cdp = await page.createCDPSession();
  const touch = (type, [x, y]) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await touch('touchStart', path[0]);
  await sleep(100);
  for (const p of path.slice(1)) {
    await touch('touchMove', p);
    await sleep(25);
  }
  await sleep(100);
  await touch('touchEnd', path[path.length - 1]);
  await cdp.detach();
}

// A PNG's width, height and how many different colours it has (8-bit RGB or RGBA, as Chromium writes).
export function pngFacts(buffer) {
  buffer = Buffer.from(buffer);
  const width = buffer.readUInt32BE(16), height = buffer.readUInt32BE(20);
  const depth = buffer[24], colourType = buffer[25], interlace = buffer[28];
  if (depth !== 8 || (colourType !== 2 && colourType !== 6) || interlace !== 0) throw new Error('unexpected PNG format');
  const chunks = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('ascii', at + 4, at + 8);
    if (type === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const bpp = colourType === 6 ? 4 : 3, stride = width * bpp;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride), prev = y ? pixels.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? out[i - bpp] : 0, b = prev ? prev[i] : 0, c = prev && i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += bpp) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return { width, height, colours: colours.size };
}
