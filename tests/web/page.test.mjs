// The page in Debian's Chromium, headless, against make serve's server: what a player on a phone
// does, checked through the canvas's pixels and the page's own status.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { spawn, spawnSync } from 'node:child_process';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  canvasPixels, changedShare, launchBrowser, openPage, phoneContext, pixel, sourceDir, startServer, status, touchInput,
  waitForStatus, widgetCentre,
} from './harness.mjs';

let server;
let browser;

before(async () => {
  server = await startServer(process.env.CORVALIN_PAGE_DIR);
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
});

const onMainMenu = (s) => s.frames > 2 && s.screen === 'main';

async function tapPlay(page) {
  const play = await widgetCentre(page, 'UIMain.btnPlay');
  await page.touchscreen.tap(play.x, play.y);
  return waitForStatus(page, (s) => s.screen === 'game' && s.playing, 'a level to start');
}

const green = (p) => p.g > p.r + 40 && p.g > p.b + 40;
const blue = (p) => p.b > p.r + 60 && p.b > p.g + 20;

test('the page loads without a console error and its first frames show the main menu', async () => {
  const { context, page, problems } = await openPage(browser, server.url);
  const videoLoaded = page.waitForEvent('console', (m) => m.text() === 'HandleRewardBasedVideoLoaded event received');
  try {
    const s = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.equal(s.error, '');
    assert.deepEqual(s.canvas, [540, 960], 'the canvas is drawn at the viewport size times the pixel ratio');

    const picture = await canvasPixels(page);
    const colours = new Set();
    for (let i = 0; i < picture.rgba.length; i += 4 * 97) {
      colours.add(`${picture.rgba[i] >> 4},${picture.rgba[i + 1] >> 4},${picture.rgba[i + 2] >> 4}`);
    }
    assert.ok(colours.size > 20, `a drawn menu has many colours, saw ${colours.size}`);
    const play = await widgetCentre(page, 'UIMain.btnPlay');
    const endless = await widgetCentre(page, 'UIMain.btnEndless');
    assert.ok(green(pixel(picture, play.x - 100, play.y)), `PLAY is green: ${JSON.stringify(pixel(picture, play.x - 100, play.y))}`);
    assert.ok(blue(pixel(picture, endless.x - 100, endless.y)), `ENDLESS is blue: ${JSON.stringify(pixel(picture, endless.x - 100, endless.y))}`);
    for (const [x, y] of [[30, 330], [270, 880]]) {
      const p = pixel(picture, x, y);
      assert.ok(p.r + p.g + p.b > 450, `the menu stands on its light background picture at ${x}, ${y}: ${JSON.stringify(p)}`);
    }
    await videoLoaded;  // the test ad network answers on the page's one thread
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a landscape desktop browser at pixel ratio 2: a sharp canvas with the 9:16 picture letterboxed in its middle', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 2 });
  const { page, problems } = await openPage(browser, server.url, { context });
  try {
    const s = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.deepEqual(s.canvas, [1920, 1080]);
    const picture = await canvasPixels(page);  // device pixels
    const bar = pixel(picture, 40, 540), middle = pixel(picture, 960, 200);
    assert.deepEqual(bar, { r: 15, g: 15, b: 20 }, 'the bars are the page colour');
    assert.notDeepEqual(middle, bar, 'the game fills the middle');
    const play = await widgetCentre(page, 'UIMain.btnPlay');
    assert.ok(Math.abs(play.x - 480) < 2, `PLAY centred in the window: ${play.x}`);
    assert.equal(s.sideways, false, 'no notice to turn a desktop screen');
    assert.equal(await page.locator('#turn').isVisible(), false);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('on a slow network the loading screen shows the game\'s background, its name and a bar that fills, until the first frame', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
  const { page, problems } = await openPage(browser, 'about:blank', { context });
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 100, downloadThroughput: 300 * 1024, uploadThroughput: 300 * 1024 });
    await page.goto(server.url, { waitUntil: 'commit' });
    const seen = [];
    let picture = null;
    for (const end = Date.now() + 30000; Date.now() < end;) {
      const state = await page.evaluate(() => {
        const loading = document.getElementById('loading');
        const bar = document.getElementById('loading-bar');
        return {
          shown: !!loading && getComputedStyle(loading).display !== 'none',
          title: loading ? loading.querySelector('h1').textContent : '',
          value: bar ? Number(bar.getAttribute('aria-valuenow')) : -1,
          message: document.getElementById('message').textContent,
          frames: typeof corvalinPage !== 'undefined' && corvalinPage.ready ? corvalinPage.status().frames : 0,
        };
      });
      seen.push(state);
      if (!state.shown) break;
      if (!picture && state.value > 20 && state.value < 80) picture = await page.screenshot();
      await page.waitForTimeout(100);
    }
    const last = seen[seen.length - 1];
    assert.equal(last.shown, false, 'the loading screen goes');
    assert.ok(last.frames > 0, 'once the game has drawn a frame');
    assert.ok(seen.every((s, i) => s.title === 'CORVALIN' || !s.shown), 'the game\'s name shows');
    assert.ok(seen.every((s, i) => i === 0 || s.value >= seen[i - 1].value), `the bar never goes back: ${seen.map((s) => s.value)}`);
    assert.ok(seen.filter((s) => s.value > 0 && s.value < 100).length >= 3, `the bar fills in steps: ${seen.map((s) => s.value)}`);
    assert.ok(seen.every((s) => s.message === ''), 'no raw byte counts, no message');
    assert.ok(picture, 'a screenshot halfway');
    const shot = await page.evaluate(async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext('2d').drawImage(bitmap, 0, 0);
      const at = (x, y) => Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
      return { corner: at(30, 30), low: at(bitmap.width / 2, bitmap.height - 60) };
    }, picture.toString('base64'));
    for (const [where, [r, g, b]] of Object.entries(shot)) {
      assert.ok(r + g + b > 450, `the light background shows at the ${where}: ${[r, g, b]}`);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a phone at scale 3 draws two pixels to a CSS pixel, and its taps land where they are shown', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
  const { page, problems } = await openPage(browser, server.url, { context });
  try {
    const s = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.deepEqual(s.canvas, [780, 1688], 'the drawing buffer is capped at scale 2');
    await tapPlay(page);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true };
const isBar = (p) => p.r === 15 && p.g === 15 && p.b === 20;

test('a phone held upright: the game fills the screen inside its safe area, the screens stay centred, the banners lie below them', async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openPage(browser, server.url, { context });
  try {
    const s = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.deepEqual(s.canvas, [780, 1688], 'the whole viewport, two pixels to a CSS pixel');
    // The banners load in their second second.
    await page.waitForTimeout(2500);
    const picture = await canvasPixels(page);  // device pixels, 3 to a CSS pixel
    for (const y of [6, 200, 2300]) {
      for (const x of [6, 585, 1164]) {
        const p = pixel(picture, x, y);
        assert.ok(!isBar(p) && p.r + p.g + p.b > 300, `the game's light background at ${x}, ${y}, no bar: ${JSON.stringify(p)}`);
      }
    }
    const play = await widgetCentre(page, 'UIMain.btnPlay');
    assert.ok(Math.abs(play.x - 195) < 1 && Math.abs(play.y - 422) < 60, `PLAY centred: ${JSON.stringify(play)}`);
    // The two test banners, blue and orange, along the bottom, under the lowest buttons.
    assert.ok(blue(pixel(picture, 100, 2532 - 20)), `the AdMob banner at the bottom: ${JSON.stringify(pixel(picture, 100, 2512))}`);
    const orange = pixel(picture, 1070, 2532 - 20);
    assert.ok(orange.r > 200 && orange.g > 100 && orange.b < 80, `the AppLovin banner at the bottom: ${JSON.stringify(orange)}`);
    const store = await page.evaluate(() => corvalinPage.widgetRect('UIMain.btnShop'));
    const bannerTop = 844 - 52 * (390 / 720);
    assert.ok(store.y + store.height < bannerTop, `the store button ends at ${store.y + store.height}, above the banners at ${bannerTop}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }

  // A notch and a home bar: the game stands between them, its taps land where they are shown.
  const notched = await browser.newContext(phone);
  const notchedPage = await notched.newPage();
  try {
    const cdp = await notched.newCDPSession(notchedPage);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await notchedPage.goto(server.url);
    const s = await waitForStatus(notchedPage, onMainMenu, 'the main menu');
    assert.deepEqual(s.canvas, [780, 2 * (844 - 47 - 34)]);
    const shot = await notchedPage.screenshot();
    const picture = await notchedPage.evaluate(async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext('2d').drawImage(bitmap, 0, 0);
      const at = (x, y) => Array.from(canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
      return { notch: at(585, 3 * 20), game: at(585, 3 * 60), homeBar: at(585, 3 * 830) };
    }, shot.toString('base64'));
    assert.deepEqual(picture.notch, [15, 15, 20], 'the page colour behind the notch');
    assert.deepEqual(picture.homeBar, [15, 15, 20], 'and behind the home bar');
    assert.ok(picture.game.reduce((a, b) => a + b) > 300, `the game just below the notch: ${picture.game}`);
    await tapPlay(notchedPage);
  } finally {
    await notched.close();
  }
});

test('a phone held sideways shows "Turn your phone" and the game waits under it; upright again, it plays on', async () => {
  const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
  const { page, problems } = await openPage(browser, `${server.url}?seed=5`, { context });
  try {
    await page.waitForFunction(() => typeof corvalinPage !== 'undefined' && corvalinPage.ready && corvalinPage.status().frames > 2);
    assert.equal(await page.locator('#turn').isVisible(), true);
    assert.match(await page.locator('#turn').innerText(), /Turn your phone/);
    assert.equal((await status(page)).sideways, true);

    await page.setViewportSize({ width: 390, height: 844 });
    await waitForStatus(page, (s) => onMainMenu(s) && !s.sideways, 'the main menu, upright');
    assert.equal(await page.locator('#turn').isVisible(), false);
    await tapPlay(page);
    await page.setViewportSize({ width: 844, height: 390 });
    const paused = await waitForStatus(page, (s) => s.sideways && s.overlay === 'panelPause', 'the pause screen under the notice');
    assert.equal(paused.playing, true, 'the level waits, it is not over');
    assert.equal(await page.locator('#turn').isVisible(), true);
    await page.setViewportSize({ width: 390, height: 844 });
    await waitForStatus(page, (s) => !s.sideways, 'upright again');
    assert.equal(await page.locator('#turn').isVisible(), false);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The same swipe, in CSS pixels, at three pixel ratios (the drawing buffer is capped at 2).
test('a swipe of 30 CSS pixels turns the tower 21 degrees at device scale 1, 2 and 3, and ends the first game\'s hint', async () => {
  for (const deviceScaleFactor of [1, 2, 3]) {
    const context = await browser.newContext({ ...phone, deviceScaleFactor });
    const { page, problems } = await openPage(browser, `${server.url}?seed=5`, { context });
    const hintShown = () => page.evaluate(() => corvalinPage.widgetRect('UIDragHint.text').x !== undefined);
    try {
      await waitForStatus(page, onMainMenu, 'the main menu');
      assert.equal(await hintShown(), false, 'no hint on the main menu');
      const before = (await tapPlay(page)).towerAngle;
      assert.ok(await hintShown(), `scale ${deviceScaleFactor}: a new player's first game shows how to turn the tower`);
      const touch = await touchInput(page);
      await touch('touchStart', [{ id: 1, x: 150, y: 620 }]);
      for (let i = 1; i <= 10; ++i) {
        await touch('touchMove', [{ id: 1, x: 150 + 3 * i, y: 620 }]);
        await page.waitForTimeout(16);
      }
      await touch('touchEnd', []);
      await page.waitForTimeout(100);
      const turned = ((await status(page)).towerAngle - before + 540) % 360 - 180;
      // Sensitivity 5: 0.7 degrees a CSS pixel, the other way from the finger.
      assert.ok(Math.abs(turned + 21) < 0.01, `scale ${deviceScaleFactor}: turned ${turned} degrees`);
      assert.equal(await hintShown(), false, `scale ${deviceScaleFactor}: the first turn ends the hint`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

// A stand-in for the phone's motor: what the page asked of it.
async function recordVibrations(context) {
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.vibrations.push(pattern); return true; },
    });
  });
}

test('a smash ticks the phone\'s vibration, and nothing vibrates with the sound effects off', { timeout: 90000 }, async () => {
  const context = await browser.newContext(phone);
  await recordVibrations(context);
  const { page, problems } = await openPage(browser, `${server.url}?autoplay=1&seed=1`, { context });
  try {
    await page.waitForFunction(() => window.vibrations.includes(15), null, { timeout: 30000 });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }

  const quiet = await browser.newContext(phone);
  await recordVibrations(quiet);
  await quiet.addInitScript(() => {
    if (!sessionStorage.getItem('quiet')) {
      localStorage.setItem('gdata', '{"effectOn":false}');
      sessionStorage.setItem('quiet', '1');
    }
  });
  const second = await openPage(browser, `${server.url}?autoplay=1&seed=1`, { context: quiet });
  try {
    await waitForStatus(second.page, (s) => s.playing, 'the built-in player playing');
    await second.page.waitForTimeout(15000);  // several smashes at this seed
    assert.deepEqual(await second.page.evaluate(() => window.vibrations), []);
    assert.equal(await second.page.evaluate(() => JSON.parse(localStorage.getItem('gdata')).effectOn), false);
    assert.deepEqual(second.problems, []);
  } finally {
    await quiet.close();
  }
});

// One GET of the page's server with the Accept-Encoding given (none when undefined).
function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('the server sends the bundle precompressed to a browser that accepts it, and the page loads it so', async () => {
  const pageDir = process.env.CORVALIN_PAGE_DIR;
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: zlib.brotliDecompressSync },
    { accept: 'gzip', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip', decode: zlib.gunzipSync },
    { accept: 'identity', encoding: undefined, decode: (b) => b },
    { accept: undefined, encoding: undefined, decode: (b) => b },
  ];
  for (const file of ['corvalin.wasm', 'corvalin.js', 'corvalin.data']) {
    const raw = fs.readFileSync(path.join(pageDir, file));
    for (const c of cases) {
      const what = `${file} with Accept-Encoding ${c.accept}`;
      const { headers, body } = await get(server.url + file, c.accept);
      assert.equal(headers['content-encoding'], c.encoding, what);
      assert.equal(headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(headers['content-length']), body.length, what);
      assert.ok(c.decode(body).equals(raw), `${what}: the body is the file`);
    }
  }
  assert.equal((await get(server.url + 'corvalin.wasm', 'br')).headers['content-type'], 'application/wasm');

  const { context, page, problems } = await openPage(browser, 'about:blank');
  try {
    const encodings = {};
    page.on('response', async (r) => { encodings[path.basename(new URL(r.url()).pathname)] = (await r.allHeaders())['content-encoding']; });
    await page.goto(server.url);
    await waitForStatus(page, onMainMenu, 'the main menu');
    assert.deepEqual([encodings['corvalin.wasm'], encodings['corvalin.js'], encodings['corvalin.data']], ['br', 'br', 'br']);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('touch: a tap on PLAY starts level 1, a swipe turns the tower, a second finger never does, the pause button pauses', async () => {
  const { context, page, problems } = await openPage(browser, `${server.url}?seed=5`);
  try {
    const menu = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.equal(menu.sound, false, 'no sound before the first tap');
    const started = await tapPlay(page);
    assert.equal(started.level, 1);
    assert.equal(started.sound, true, 'the first tap started the sound');

    const touch = await touchInput(page);
    const region = { x: 120, y: 380, width: 300, height: 420 };  // the tower, below the ball
    const before = await canvasPixels(page);
    const angle0 = (await status(page)).towerAngle;
    await touch('touchStart', [{ id: 1, x: 150, y: 700 }]);
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', [{ id: 1, x: 150 + 25 * i, y: 700 }]);
      await page.waitForTimeout(16);
    }
    await page.waitForTimeout(100);
    const angle1 = (await status(page)).towerAngle;
    assert.notEqual(angle1, angle0, 'the swipe turned the tower');
    const after1 = await canvasPixels(page);
    assert.ok(changedShare(before, after1, region) > 0.05, 'the tower looks turned');

    // A second finger comes down and sweeps across while the first stays still: no turn.
    await touch('touchStart', [{ id: 1, x: 400, y: 700 }, { id: 2, x: 60, y: 300 }]);
    for (let i = 1; i <= 10; ++i) {
      await touch('touchMove', [{ id: 1, x: 400, y: 700 }, { id: 2, x: 60 + 25 * i, y: 300 }]);
      await page.waitForTimeout(16);
      assert.equal((await status(page)).towerAngle, angle1, 'the second finger left the tower alone');
    }
    await touch('touchMove', [{ id: 1, x: 400, y: 700 }]);  // the second finger lifts
    await page.waitForTimeout(100);
    assert.equal((await status(page)).towerAngle, angle1, 'lifting the second finger ends nothing');
    // The first finger still drags.
    for (let i = 1; i <= 5; ++i) {
      await touch('touchMove', [{ id: 1, x: 400 - 25 * i, y: 700 }]);
      await page.waitForTimeout(16);
    }
    await touch('touchEnd', []);
    await page.waitForTimeout(100);
    assert.notEqual((await status(page)).towerAngle, angle1, 'the first finger kept the drag');
    const view = await page.evaluate(() => ({
      scroll: [window.scrollX, window.scrollY], scale: window.visualViewport.scale,
      selected: String(window.getSelection()),
    }));
    assert.deepEqual(view, { scroll: [0, 0], scale: 1, selected: '' }, 'the swipes neither scrolled, zoomed nor selected');

    const pause = await widgetCentre(page, 'UIGame.btnPause');
    await page.touchscreen.tap(pause.x, pause.y);
    const paused = await waitForStatus(page, (s) => s.overlay === 'panelPause', 'the pause screen');
    assert.equal(paused.playing, true, 'the level is paused, not over');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('mouse: a click on PLAY starts level 1 with sound, a drag turns the tower, a drag let go outside the page ends there', async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const { page, problems } = await openPage(browser, `${server.url}?seed=5`, { context });
  try {
    await waitForStatus(page, onMainMenu, 'the main menu');
    const play = await widgetCentre(page, 'UIMain.btnPlay');
    await page.mouse.click(play.x, play.y);
    const started = await waitForStatus(page, (s) => s.screen === 'game' && s.playing, 'a level to start');
    assert.equal(started.level, 1);
    assert.equal(started.sound, true, 'the first click started the sound');

    async function drag(fromX, toX) {
      await page.mouse.move(fromX, 700);
      await page.mouse.down();
      for (let i = 1; i <= 10; ++i) {
        await page.mouse.move(fromX + ((toX - fromX) * i) / 10, 700);
        await page.waitForTimeout(16);
      }
      await page.mouse.up();
      await page.waitForTimeout(100);
      return (await status(page)).towerAngle;
    }
    const angle0 = started.towerAngle;
    const angle1 = await drag(150, 400);
    assert.notEqual(angle1, angle0, 'the drag turned the tower');
    // Let go beyond the page's right edge, then the mouse comes back with no button held.
    const angle2 = await drag(300, 700);
    await page.mouse.move(100, 700, { steps: 5 });
    await page.waitForTimeout(100);
    assert.equal((await status(page)).towerAngle, angle2, 'a mouse with no button held turns nothing');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('?autoplay=1&seed=1 passes a level within 60 s, and after a reload PLAY starts level 2', { timeout: 120000 }, async () => {
  const { context, page, problems } = await openPage(browser, `${server.url}?autoplay=1&seed=1`);
  try {
    await waitForStatus(page, (s) => s.levelsPassed >= 1, 'a level passed', 60000);
    // The pass screen's next button records the level; the page's storage then holds it.
    await page.waitForFunction(() => {
      try {
        return JSON.parse(localStorage.getItem('gdata')).level >= 1;
      } catch {
        return false;
      }
    }, null, { timeout: 20000 });
    // The best score went to the leaderboard of this machine, which the page keeps beside the profile.
    const board = await page.evaluate(() => JSON.parse(localStorage.getItem('leaderboard:TEST-leaderboard-best-score')));
    assert.equal(board.length, 1);
    assert.equal(board[0].player, 'Player');
    assert.ok(board[0].score > 0, `a score was reported: ${JSON.stringify(board)}`);
    await page.goto(server.url);
    const level = await page.evaluate(() => JSON.parse(localStorage.getItem('gdata')).level);
    assert.equal(level, 1, 'one level passed before the reload');
    await waitForStatus(page, onMainMenu, 'the main menu after the reload');
    const started = await tapPlay(page);
    assert.equal(started.level, 2);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a damaged "gdata" in the page storage: the page starts afresh and keeps the damaged value aside', async () => {
  const damaged = '{"level":7,"diamond":';
  const context = await phoneContext(browser);
  // In the page's storage before the page's first script runs.
  await context.addInitScript((text) => {
    if (!sessionStorage.getItem('damaged')) {
      localStorage.setItem('gdata', text);
      sessionStorage.setItem('damaged', '1');
    }
  }, damaged);
  const { page, problems } = await openPage(browser, server.url, { context });
  try {
    const s = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.equal(s.profileLevel, 0, 'a fresh profile');
    const kept = await page.evaluate(() => {
      const found = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith('gdata.unreadable-')) found[key] = localStorage.getItem(key);
      }
      return found;
    });
    const keys = Object.keys(kept);
    assert.equal(keys.length, 1, `one value kept aside: ${JSON.stringify(kept)}`);
    assert.match(keys[0], /^gdata\.unreadable-\d{8}-\d{6}$/);
    assert.equal(kept[keys[0]], damaged);
    await page.waitForFunction(() => localStorage.getItem('gdata') !== null &&
      localStorage.getItem('gdata').startsWith('{"level":0'), null, { timeout: 5000 });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('two tabs on one profile: the second says the game is open in another tab and saves nothing; it plays once the first is closed, from what the first saved', async () => {
  const context = await phoneContext(browser);
  const first = await openPage(browser, server.url, { context });
  const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('gdata')));
  try {
    await waitForStatus(first.page, onMainMenu, 'the main menu in the first tab');
    await first.page.waitForFunction(() => localStorage.getItem('gdata') !== null);
    const second = await openPage(browser, server.url, { context });
    await second.page.waitForTimeout(2000);  // time enough to load, were it to start

    // Progress in the first tab (music off) while the second is open.
    await first.page.touchscreen.tap(...Object.values(await widgetCentre(first.page, 'UIMain.btnConfig')));
    await waitForStatus(first.page, (s) => s.overlay === 'panelConfig', 'the settings screen');
    await first.page.touchscreen.tap(...Object.values(await widgetCentre(first.page, 'UIConfig.btnMusicOn')));
    await first.page.waitForFunction(() => JSON.parse(localStorage.getItem('gdata')).musicOn === false);
    for (let i = 0; i < 15; ++i) {
      assert.equal((await stored(first.page)).musicOn, false, `the second tab wrote over the first (${i * 200} ms)`);
      await first.page.waitForTimeout(200);
    }
    const notice = second.page.locator('#notice');
    assert.ok(await notice.isVisible(), 'the second tab shows its notice');
    assert.match(await notice.innerText(), /^Corvalin is open in another tab/);
    assert.deepEqual(await status(second.page), {}, 'the game has not started in the second tab');

    await first.page.close();
    const s = await waitForStatus(second.page, onMainMenu, 'the main menu in the second tab, once the first is closed');
    assert.equal(s.profileLevel, 0);
    assert.ok(!(await notice.isVisible()), 'the notice is gone');
    await second.page.waitForTimeout(2500);  // two passes of its save loop
    assert.equal((await stored(second.page)).musicOn, false, 'the second tab plays on from what the first saved');
    assert.deepEqual(first.problems, []);
    assert.deepEqual(second.problems, []);
  } finally {
    await context.close();
  }
});

test('a damaged "gdata" that a full storage cannot keep aside: the page plays on, says so once and leaves the record as it is until it can be kept', async () => {
  const damaged = '{"level":7,"diamond":' + ' '.repeat(400);
  const context = await phoneContext(browser);
  await context.addInitScript((text) => {
    if (sessionStorage.getItem('filled')) return;
    sessionStorage.setItem('filled', '1');
    localStorage.setItem('gdata', text);
    let low = 0, high = 1 << 25;
    while (low < high) {
      const size = Math.ceil((low + high) / 2);
      try {
        localStorage.setItem('filler', 'f'.repeat(size));
        low = size;
      } catch {
        high = size - 1;
      }
    }
    localStorage.setItem('filler', 'f'.repeat(low));
  }, damaged);
  const { page, problems } = await openPage(browser, server.url, { context });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const keptAside = () => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('gdata.unreadable-')));
  try {
    const s = await waitForStatus(page, onMainMenu, 'the main menu');
    assert.equal(s.profileLevel, 0, 'a new profile in memory');
    assert.equal(s.note, 'Storage full: game not saved');
    await page.waitForTimeout(2500);  // two passes of the save loop
    assert.equal(await page.evaluate(() => localStorage.getItem('gdata')), damaged);
    assert.deepEqual(await keptAside(), []);
    assert.deepEqual(lines.filter((l) => l.includes('kept')), [], 'nothing claims to be kept');

    await page.evaluate(() => localStorage.removeItem('filler'));
    await page.waitForFunction(() => localStorage.getItem('gdata').startsWith('{"level":0'), null, { timeout: 5000 });
    const keys = await keptAside();
    assert.equal(keys.length, 1);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), keys[0]), damaged);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the tab hidden during play pauses the game, saves the profile at once and holds the sound until it is shown', async () => {
  const context = await phoneContext(browser);
  // The page's audio contexts (OpenAL's), for their state.
  await context.addInitScript(() => {
    window.audioContexts = [];
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.audioContexts.push(this);
      }
    };
  });
  const { page, problems } = await openPage(browser, `${server.url}?seed=2`, { context });
  const soundStates = () => page.evaluate(() => window.audioContexts.map((c) => c.state));
  // As a phone hides and shows it; returns what the page stored before it had another frame.
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return localStorage.getItem('gdata');
  }, hidden);
  try {
    await waitForStatus(page, onMainMenu, 'the main menu');
    await tapPlay(page);
    await page.waitForFunction(() => window.audioContexts.length === 1 && window.audioContexts[0].state === 'running');
    // The record is removed first, so only the hiding can write it back.
    await page.evaluate(() => localStorage.removeItem('gdata'));
    const savedAtOnce = await setHidden(true);
    assert.ok(savedAtOnce, 'the profile was saved when the tab was hidden');
    assert.ok(JSON.parse(savedAtOnce).level === 0);
    const s = await waitForStatus(page, (t) => t.overlay === 'panelPause', 'the pause screen');
    assert.equal(s.playing, true);
    await page.waitForFunction(() => window.audioContexts[0].state === 'suspended');
    await page.waitForTimeout(300);
    assert.deepEqual(await soundStates(), ['suspended'], 'the sound stays held while hidden');

    await setHidden(false);
    await page.waitForFunction(() => window.audioContexts[0].state === 'running');
    assert.equal((await status(page)).overlay, 'panelPause', 'back on the pause screen');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('after its first load the page plays offline, from its service worker', async () => {
  const { context, page, problems } = await openPage(browser, server.url);
  try {
    await waitForStatus(page, onMainMenu, 'the main menu');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await (await caches.open('corvalin-page')).keys()).length >= 8);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
    await context.setOffline(true);
    await page.reload();
    await waitForStatus(page, onMainMenu, 'the main menu offline');
    assert.deepEqual(problems.filter((p) => !p.includes('ERR_INTERNET_DISCONNECTED')), []);
  } finally {
    await context.close();
  }
});

test('share: the browser\'s share sheet where there is one, else the clipboard with "Copied"; a screenshot downloads', async () => {
  const storePage = 'https://play.google.com/store/apps/details?id=org.example.corvalin';
  async function share(context) {
    const { page, problems } = await openPage(browser, server.url, { context });
    await waitForStatus(page, onMainMenu, 'the main menu');
    const button = await widgetCentre(page, 'UIMain.btnShare');
    await page.touchscreen.tap(button.x, button.y);
    return { page, problems };
  }

  const withSheet = await phoneContext(browser);
  await withSheet.addInitScript(() => {
    window.sharedTexts = [];
    navigator.share = (data) => { window.sharedTexts.push(data); return Promise.resolve(); };
  });
  try {
    const { page, problems } = await share(withSheet);
    await page.waitForFunction(() => window.sharedTexts.length > 0);
    assert.deepEqual(await page.evaluate(() => window.sharedTexts), [{ title: 'Corvalin', text: storePage }]);
    assert.equal((await status(page)).note, '', 'no Copied note when the sheet took it');
    assert.deepEqual(problems, []);
  } finally {
    await withSheet.close();
  }

  const withoutSheet = await phoneContext(browser);
  await withoutSheet.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  await withoutSheet.addInitScript(() => { delete Navigator.prototype.share; });
  try {
    const { page, problems } = await share(withoutSheet);
    await waitForStatus(page, (s) => s.note === 'Copied', 'the Copied note');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), storePage);

    const [download] = await Promise.all([page.waitForEvent('download'), page.evaluate(() => corvalinPage.capture())]);
    assert.match(download.suggestedFilename(), /^sc\d+\.png$/);
    const png = fs.readFileSync(await download.path());
    assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47], 'a PNG file');
    assert.equal(png.readUInt32BE(16), 540, 'of the whole picture');
    await waitForStatus(page, (s) => s.note === 'Saved', 'the Saved note after the picture');
    assert.deepEqual(problems, []);
  } finally {
    await withoutSheet.close();
  }
});

test('share with the clipboard refused, both ways a page can write it: "Could not copy", never "Copied"', async () => {
  const context = await phoneContext(browser);
  await context.addInitScript(() => {
    delete Navigator.prototype.share;
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    document.execCommand = () => false;
  });
  try {
    const { page, problems } = await openPage(browser, server.url, { context });
    await waitForStatus(page, onMainMenu, 'the main menu');
    const button = await widgetCentre(page, 'UIMain.btnShare');
    await page.touchscreen.tap(button.x, button.y);
    const shown = await waitForStatus(page, (s) => s.note !== '', 'a note');
    assert.equal(shown.note, 'Could not copy');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a full page storage: one log line, the previous record stays, and the next save after room is made goes through', async () => {
  const { context, page, problems } = await openPage(browser, server.url);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  try {
    await waitForStatus(page, onMainMenu, 'the main menu');
    await page.waitForFunction(() => localStorage.getItem('gdata') !== null);
    const before = await page.evaluate(() => localStorage.getItem('gdata'));
    // Fill the origin's quota to the last character.
    await page.evaluate(() => {
      let low = 0, high = 1 << 25;
      while (low < high) {
        const size = Math.ceil((low + high) / 2);
        try {
          localStorage.setItem('filler', 'f'.repeat(size));
          low = size;
        } catch {
          high = size - 1;
        }
      }
      localStorage.setItem('filler', 'f'.repeat(low));
    });
    // Music off makes the record one character longer ("false"), which no longer fits.
    await page.touchscreen.tap(...Object.values(await widgetCentre(page, 'UIMain.btnConfig')));
    await waitForStatus(page, (s) => s.overlay === 'panelConfig', 'the settings screen');
    await page.touchscreen.tap(...Object.values(await widgetCentre(page, 'UIConfig.btnMusicOn')));
    await page.waitForTimeout(3000);  // three passes of the save loop
    const failures = lines.filter((l) => l.includes('could not save'));
    assert.equal(failures.length, 1, `one line: ${JSON.stringify(failures)}`);
    assert.match(failures[0], /storage is full/);
    assert.equal(await page.evaluate(() => localStorage.getItem('gdata')), before);

    await page.evaluate(() => localStorage.removeItem('filler'));
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('gdata')).musicOn === false, null, { timeout: 5000 });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The native game, to play the page's replays again (ctest names it; a page test run by hand
// looks in the dev build).
const nativeGame = process.env.CORVALIN_NATIVE || path.join(sourceDir, 'build', 'dev', 'app', 'corvalin');
const skipNative = fs.existsSync(nativeGame) ? false : `no native game at ${nativeGame} to play the replay`;

// The native game's verdict on a replay file and its digests, played headless.
function playNatively(bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvalin-page-replay-'));
  try {
    const file = path.join(dir, 'page.cvr');
    fs.writeFileSync(file, bytes);
    const verify = spawnSync(nativeGame, ['verify', file], { encoding: 'utf8' });
    assert.equal(verify.status, 0, `verify: ${verify.stdout}${verify.stderr}`);
    const replay = spawnSync(nativeGame, ['replay', file, '--digests', path.join(dir, 'native.dig')], { encoding: 'utf8' });
    assert.equal(replay.status, 0, `replay: ${replay.stdout}${replay.stderr}`);
    const digests = fs.readFileSync(path.join(dir, 'native.dig'), 'utf8').split('\n').filter(Boolean);
    return { verdict: JSON.parse(verify.stdout), digests };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The online board (corvalin-board before a private Redis of its own), as `make server` runs it,
// when ctest names the board's binary.
const boardBinary = process.env.CORVALIN_BOARD || '';
const skipBoard = skipNative || (fs.existsSync(boardBinary) ? false : 'no board binary (CORVALIN_BOARD) to submit to');

async function withBoard(use) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvalin-page-board-'));
  const redisScript = path.join(sourceDir, 'scripts', 'board-redis.sh');
  const started = spawnSync('bash', [redisScript, 'start', dir], { encoding: 'utf8' });
  assert.equal(started.status, 0, `redis: ${started.stderr}`);
  const service = spawn(boardBinary, ['serve', '--port', '0', '--workers', '1', '--redis-port', started.stdout.trim()],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const url = await new Promise((resolve, reject) => {
      let out = '';
      service.stdout.on('data', (chunk) => {
        out += chunk;
        const found = out.match(/serving (http:\/\/[^ ]+?)\/? /);
        if (found) resolve(found[1]);
      });
      service.on('exit', (code) => reject(new Error(`corvalin-board ended (${code}): ${out}`)));
    });
    await use(url);
  } finally {
    service.kill('SIGTERM');
    spawnSync('bash', [redisScript, 'stop', dir]);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A page's game submitted as the game submits it: its replay and the best score it claims; the
// board's verdict once a worker has played it natively.
async function submitToBoard(url, bytes, score, submission) {
  const player = await (await fetch(`${url}/v1/players`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ name: submission }),
  })).json();
  const auth = { Authorization: `Bearer ${player.token}`, 'Content-Type': 'application/json' };
  const queued = await fetch(`${url}/v1/scores`, {
    method: 'POST', headers: auth,
    body: JSON.stringify({ submission, score, replay: Buffer.from(bytes).toString('base64') }),
  });
  assert.equal(queued.status, 202, await queued.text());
  for (const end = Date.now() + 20000; Date.now() < end;) {
    const state = await (await fetch(`${url}/v1/submissions/${submission}`, { headers: auth })).json();
    if (state.state !== 'queued') return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return { state: 'queued' };
}

// The page's game and the native replay of it agree frame by frame, as far as the replay goes.
async function assertSameGame(page, native) {
  const onPage = (await page.evaluate(() => corvalinPage.digests())).split('\n').filter(Boolean);
  assert.ok(native.digests.length >= 2, `the replay ran some seconds: ${native.digests.length} digests`);
  assert.deepEqual(native.digests, onPage.slice(0, native.digests.length), 'the native replay ran as the page did');
}

// The records of the page's IndexedDB of replays, oldest first, bytes as base64.
function keptReplays(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('corvalin');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('replays').objectStore('replays').getAll();
      all.onsuccess = () => resolve(all.result.map((r) => ({
        visit: r.visit, name: r.name, bytes: r.bytes ? btoa(String.fromCharCode(...r.bytes)) : '',
      })));
      all.onerror = () => reject(all.error);
    };
  }));
}

test('a touch game on a phone: "copy last game" in the settings downloads its replay, which the native game plays to the same end', { skip: skipNative }, async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, acceptDownloads: true,
  });
  const { page, problems } = await openPage(browser, `${server.url}?seed=5&digests=1`, { context });
  try {
    await waitForStatus(page, onMainMenu, 'the main menu');
    await tapPlay(page);
    const touch = await touchInput(page);
    for (const [from, step] of [[100, 12], [300, -15], [150, 9]]) {
      await touch('touchStart', [{ id: 1, x: from, y: 600 }]);
      for (let i = 1; i <= 8; ++i) {
        await touch('touchMove', [{ id: 1, x: from + step * i, y: 600 + 3 * i }]);
        await page.waitForTimeout(16);
      }
      await touch('touchEnd', []);
      await page.waitForTimeout(300);
    }
    // Some seconds of frames, however slowly a loaded machine draws them, so the digests compare.
    await page.waitForFunction(() => corvalinPage.digests().split('\n').filter(Boolean).length >= 3, null,
      { timeout: 60000 });
    await page.touchscreen.tap(...Object.values(await widgetCentre(page, 'UIGame.btnPause')));
    await waitForStatus(page, (s) => s.overlay === 'panelPause', 'the pause screen');
    await page.touchscreen.tap(...Object.values(await widgetCentre(page, 'UIPause.btnConfig')));
    await waitForStatus(page, (s) => s.overlay === 'panelConfig', 'the settings screen');
    if (process.env.CORVALIN_PAGE_SHOTS) await page.screenshot({ path: path.join(process.env.CORVALIN_PAGE_SHOTS, 'settings.png') });
    const copy = await widgetCentre(page, 'UIConfig.btnCopyLastGame');
    const [download] = await Promise.all([page.waitForEvent('download'), page.touchscreen.tap(copy.x, copy.y)]);
    assert.match(download.suggestedFilename(), /^corvalin-\d{8}-\d{6}\.cvr$/);
    const bytes = fs.readFileSync(await download.path());
    assert.equal(bytes.subarray(0, 4).toString('latin1'), 'CVRP');

    const native = playNatively(bytes);
    assert.equal(native.verdict.matchesRecording, true, JSON.stringify(native.verdict));
    assert.deepEqual([native.verdict.level, native.verdict.outcome], [1, 'playing']);
    await assertSameGame(page, native);
    // CLOSE sits below the copy, and still closes.
    await page.touchscreen.tap(...Object.values(await widgetCentre(page, 'UIConfig.btnClose')));
    await waitForStatus(page, (s) => s.overlay === 'panelPause', 'the pause screen again');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('an autoplayed level is kept in the page\'s IndexedDB as it ends, the native game plays it to the same pass, and the online board accepts its score and no more', { skip: skipNative, timeout: 120000 }, async () => {
  const { context, page, problems } = await openPage(browser, `${server.url}?autoplay=1&seed=1&digests=1`);
  try {
    await waitForStatus(page, (s) => s.levelsPassed >= 1, 'a level passed', 60000);
    let kept = [];
    for (const end = Date.now() + 5000; Date.now() < end && kept.length === 0;) {
      kept = await keptReplays(page);
      await page.waitForTimeout(50);
    }
    assert.equal(kept.length, 1, 'one record for the visit');
    assert.match(kept[0].name, /^corvalin-\d{8}-\d{6}\.cvr$/);
    const bytes = Buffer.from(kept[0].bytes, 'base64');
    const native = playNatively(bytes);
    assert.equal(native.verdict.matchesRecording, true, JSON.stringify(native.verdict));
    assert.deepEqual([native.verdict.level, native.verdict.outcome], [1, 'passed']);
    await assertSameGame(page, native);
    assert.deepEqual(problems, []);
    // The board's workers play it natively too: its best score counts, one more does not.
    if (!skipBoard) {
      await withBoard(async (url) => {
        const best = native.verdict.bestScore;
        assert.deepEqual(await submitToBoard(url, bytes, best, 'page-true'), { state: 'accepted' });
        const forged = await submitToBoard(url, bytes, best + 1, 'page-forged');
        assert.equal(forged.state, 'rejected', JSON.stringify(forged));
        const rows = (await (await fetch(`${url}/v1/boards/best?top=10`)).json()).rows;
        assert.deepEqual(rows.map((r) => [r.name, r.score]), [['page-true', best]]);
      });
    }
  } finally {
    await context.close();
  }
});

test('hiding the page keeps its replay in IndexedDB beside the newest 19 other visits, older ones deleted', async () => {
  const { context, page, problems } = await openPage(browser, `${server.url}?seed=3`);
  const hide = () => page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  try {
    await waitForStatus(page, onMainMenu, 'the main menu');
    await hide();
    await page.waitForFunction(() => new Promise((resolve) => {
      const open = indexedDB.open('corvalin');
      open.onsuccess = () => {
        const count = open.result.transaction('replays').objectStore('replays').count();
        count.onsuccess = () => { open.result.close(); resolve(count.result === 1); };
      };
    }));
    // 24 earlier visits, one of them from the future (a clock set back since).
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('corvalin');
      open.onsuccess = () => {
        const transaction = open.result.transaction('replays', 'readwrite');
        for (let i = 1; i <= 23; ++i) transaction.objectStore('replays').put({ visit: i * 1000, name: `old-${i}`, bytes: new Uint8Array([i]) });
        transaction.objectStore('replays').put({ visit: Date.now() + 1e9, name: 'future', bytes: new Uint8Array([0]) });
        transaction.oncomplete = () => { open.result.close(); resolve(); };
        transaction.onerror = () => reject(transaction.error);
      };
    }));
    const visit = (await keptReplays(page)).find((r) => r.name.startsWith('corvalin-')).visit;
    await hide();
    let kept = [];
    for (const end = Date.now() + 5000; Date.now() < end; await page.waitForTimeout(50)) {
      kept = await keptReplays(page);
      if (kept.length === 20) break;
    }
    assert.deepEqual(kept.map((r) => r.name),
                     [...Array.from({ length: 18 }, (_, i) => `old-${i + 6}`), kept[18].name, 'future']);
    assert.equal(kept[18].visit, visit, 'this visit is kept, written over');
    assert.equal(Buffer.from(kept[18].bytes, 'base64').subarray(0, 4).toString('latin1'), 'CVRP');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a browser that keeps no replays (IndexedDB refused): one console line, and the game plays on', async () => {
  const context = await phoneContext(browser);
  await context.addInitScript(() => {
    IDBFactory.prototype.open = function () { throw new DOMException('refused in this test', 'InvalidStateError'); };
  });
  const { page, problems } = await openPage(browser, `${server.url}?autoplay=1&seed=1`, { context });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  try {
    await waitForStatus(page, (s) => s.playing && s.frames > 2, 'a level in play');
    for (let i = 0; i < 3; ++i) {
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForTimeout(50);
    }
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: false, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const frames = (await status(page)).frames;
    await waitForStatus(page, (s) => s.frames > frames + 10, 'the game going on');
    const told = lines.filter((l) => l.startsWith('replays:'));
    assert.equal(told.length, 1, JSON.stringify(told));
    assert.match(told[0], /refused in this test/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
