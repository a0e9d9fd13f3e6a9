// The browser version played in headless Chromium: the first frame, taps through the menu into a
// match, a flick with the mouse and one with a finger, screenshots that show the game, the coins
// still there after a reload, and a second tab that finds the store taken.
//   node --test tools/web/test/web.test.mjs   (DISCUP_SITE: the site's folder, default build-web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  dump, flickWithMouse, flickWithTouch, launch, object, openPage, pngFacts, sleep, tap, waitFor,
  waitForFirstFrame, waitForScene,
} from './browser.mjs';
import { serve } from './serve.mjs';

const siteFolder = process.env.DISCUP_SITE || new URL('../../../build-web/site', import.meta.url).pathname;
let site, chromium, page;

before(async () => {
  site = await serve(siteFolder);
  chromium = await launch();
  page = await openPage(chromium.browser, { touch: true });
});

after(async () => {
  await chromium?.close();
  await site?.close();
});

async function looksLikeTheGame(what) {
  const facts = pngFacts(await page.screenshot({ type: 'png' }));
  assert.equal(facts.width, 1280, what);
  assert.equal(facts.height, 720, what);
  assert.ok(facts.colours > 200, `${what}: only ${facts.colours} colours, a blank or unfinished picture`);
}

const coins = async () => (await object(page, 'PlayerMoneyText'))?.text;
const storeSettled = () => waitFor(page, 'the store copied to IndexedDB', () => !window.discupStorePending());

test('the page starts the game and keeps its store', async () => {
  await page.goto(site.url + '?seed=7');
  await waitForFirstFrame(page);
  assert.equal(await page.evaluate(() => Module.discupStore), 'kept');
  assert.equal((await dump(page)).scene, 'Menu');
  assert.ok(page.log.some((l) => l.startsWith('[info] GL context: OpenGL ES 3.0 (WebGL 2')), page.log.join('\n'));
  await sleep(500);
  await looksLikeTheGame('the menu');
});

test('free coins are collected and kept', async () => {
  // A first start asks twice about adverts: the game's own question, then the advert network's form.
  for (const answer of ['NONPERSONAL', 'ConsentFormDoNotConsent']) {
    await tap(page, answer);
    await waitFor(page, `${answer} to close`, (n) => !window.discupDumpState().objects.some((o) => o.name === n && o.active), answer);
  }
  await sleep(1200);  // the button is armed after a second
  assert.equal(await coins(), '0');
  await tap(page, 'FreeCoinsButton');
  await waitFor(page, 'ten coins', () => window.discupDumpState().objects.find((o) => o.name === 'PlayerMoneyText')?.text === '10');
  await storeSettled();
});

test('the menu leads into a match, where a disc is flicked with the mouse and with a finger', async () => {
  await sleep(1500);  // the scene reloads after the coins
  await tap(page, 'worldLeague');
  await waitForScene(page, 'MenuWorld');
  await sleep(1300);
  await tap(page, 'gameMode_1World');
  await waitForScene(page, 'ConfigWorld');
  await sleep(800);
  await tap(page, 'Btn-Start');
  await waitForScene(page, 'GameWorld');
  await looksLikeTheGame('the kick-off');

  const shots = async () => (await dump(page)).state.playerShoots;
  // The player's move, once the discs have walked into their line-up (a disc takes a press only then).
  const playersTurn = () =>
    waitFor(
      page,
      "the player's turn",
      () => {
        const d = window.discupDumpState();
        const ready = (name) => d.objects.some((o) => o.name === name && o.active && o.colliderEnabled);
        return d.state.playersTurn && ready('PlayerUnit-1') && ready('PlayerUnit-4');
      },
      undefined,
      60000,
    );
  await playersTurn();
  const before = (await object(page, 'PlayerUnit-4')).position;
  await flickWithMouse(page, 'PlayerUnit-4', -2.33, 1.86);
  await waitFor(page, 'a shot', () => window.discupDumpState().state.playerShoots === 1);
  await sleep(300);
  const moved = (await object(page, 'PlayerUnit-4')).position;
  assert.ok(Math.hypot(moved[0] - before[0], moved[1] - before[1]) > 0.3, `the disc stayed at ${moved}`);
  await looksLikeTheGame('after a flick');

  await waitFor(page, "the opponent's turn", () => !window.discupDumpState().state.playersTurn, undefined, 60000);
  await playersTurn();
  await flickWithTouch(page, 'PlayerUnit-1', -2.6, 0.1);
  await waitFor(page, 'a shot by touch', () => window.discupDumpState().state.playerShoots === 2);
  assert.equal(await shots(), 2);
});

test('a second tab plays with a store in memory and says so', async () => {
  const second = await openPage(chromium.browser);
  try {
    await second.goto(site.url);
    await waitForFirstFrame(second);
    assert.equal(await second.evaluate(() => Module.discupStore), 'elsewhere');
    const notice = await second.$eval('#notice', (n) => (n.style.display === 'block' ? n.textContent : ''));
    assert.match(notice, /already open in another tab/);
  } finally {
    await second.close();
  }
});

// What a browser without lasting storage or without WebGL 2 shows, on pages of their own.
const troubles = [
  {
    what: 'storage refused: the game plays with a store in memory and says so',
    before: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
    check: async (p) => {
      await waitForFirstFrame(p);
      assert.equal(await p.evaluate(() => Module.discupStore), 'refused');
      assert.match(await p.$eval('#notice', (n) => n.textContent), /refuses to keep data/);
    },
  },
  {
    what: 'no WebGL 2: the page says so in words instead of starting',
    before: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
    },
    check: async (p) => {
      await waitFor(p, 'the message', () => /needs WebGL 2/.test(document.getElementById('status').textContent));
      assert.equal(await p.evaluate(() => typeof Module.calledRun), 'undefined');
    },
  },
];
for (const trouble of troubles) {
  test(trouble.what, async () => {
    const other = await openPage(chromium.browser);
    try {
      await other.evaluateOnNewDocument(trouble.before);
      await other.goto(site.url);
      await trouble.check(other);
    } finally {
      await other.close();
    }
  });
}

test('a reload shows the same coins', async () => {
  await storeSettled();
  page.log.length = 0;
  await page.reload();
  await waitForFirstFrame(page);
  assert.equal(await page.evaluate(() => Module.discupStore), 'kept');
  await waitFor(page, 'the menu', () => window.discupDumpState()?.scene === 'Menu');
  assert.equal(await coins(), '10');
});

test('the canvas follows the window when it turns to portrait', async () => {
  await page.setViewport({ width: 600, height: 900, hasTouch: true });
  await waitFor(page, 'a canvas of 600x900', () => {
    const c = document.getElementById('canvas');
    return c.width === 600 && c.height === 900;
  });
  await sleep(300);
  const shot = await page.screenshot({ type: 'png' });
  if (process.env.DISCUP_SHOTS) (await import('node:fs')).writeFileSync(process.env.DISCUP_SHOTS + '/portrait.png', shot);
  const facts = pngFacts(shot);
  assert.deepEqual([facts.width, facts.height], [600, 900]);
  assert.ok(facts.colours > 200, `only ${facts.colours} colours in portrait`);
});
