// What the page's tests share: the page's server on 127.0.0.1, Debian's Chromium driven by
// Playwright, and readers of the page's state and pixels.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '..', '..');
// Playwright lives in a folder of its own (run-page-tests.sh installs it there).
const modules = path.resolve(process.env.CORVALIN_WEB_MODULES || path.join(sourceDir, 'build', 'web-test'));
const { chromium } = createRequire(path.join(modules, 'package.json'))('playwright-core');

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/install-web-deps.sh installs it); or set CHROMIUM');
}

// make serve's server on a free port; resolves to its address.
export async function startServer(pageDir) {
  const args = [path.join(sourceDir, 'scripts', 'serve-web.py'), '--port', '0'];
  if (pageDir) args.push('--dir', pageDir);
  const server = spawn('python3', args, {
    env: { ...process.env, CORVALIN_SERVE_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = readline.createInterface({ input: server.stdout });
  const url = await new Promise((resolve, reject) => {
    lines.on('line', (line) => {
      const found = line.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve(found[1]);
    });
    server.on('exit', (code) => reject(new Error(`the page's server stopped (${code})`)));
  });
  return { url, stop: () => server.kill() };
}

export async function launchBrowser() {
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic',
    // WebGL 2 on the CPU: no GPU on a test machine.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ];
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A phone-shaped page: portrait 540x960 CSS pixels, touch, device pixel ratio 1 unless asked.
export function phoneContext(browser, options = {}) {
  return browser.newContext({
    viewport: { width: 540, height: 960 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: true,
    acceptDownloads: true,
  });
}

export async function openPage(browser, url, options = {}) {
  const context = options.context || (await phoneContext(browser, options));
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e && e.message ? e.message : e)));
  await page.goto(url);
  return { context, page, problems };
}

export function status(page) {
  return page.evaluate(() => (typeof corvalinPage !== 'undefined' && corvalinPage.ready ? corvalinPage.status() : {}));
}

// Polls the page's status until `test` holds; fails naming what was last seen.
export async function waitForStatus(page, test, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last = {};
  while (Date.now() < end) {
    last = await status(page);
    if (test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; status: ${JSON.stringify(last)}`);
}

// Centre of a bound widget in CSS pixels.
export async function widgetCentre(page, bindName) {
  const rect = await page.evaluate((name) => corvalinPage.widgetRect(name), bindName);
  if (rect.x === undefined) throw new Error(`${bindName} is not on screen`);
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

// The canvas as the player sees it: RGBA pixels of a screenshot, read back in the page.
export async function canvasPixels(page) {
  const shot = await page.locator('#canvas').screenshot();
  return page.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    // Base64 crosses to the test far faster than an array of numbers.
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, rgba: btoa(binary) };
  }, shot.toString('base64')).then((p) => ({ ...p, rgba: Buffer.from(p.rgba, 'base64') }));
}

export function pixel(picture, x, y) {
  const i = (Math.round(y) * picture.width + Math.round(x)) * 4;
  return { r: picture.rgba[i], g: picture.rgba[i + 1], b: picture.rgba[i + 2] };
}

// Share of the pixels in a rectangle that differ between two pictures.
export function changedShare(a, b, rect) {
  let changed = 0, all = 0;
  for (let y = rect.y; y < rect.y + rect.height; y += 2) {
    for (let x = rect.x; x < rect.x + rect.width; x += 2) {
      const p = pixel(a, x, y), q = pixel(b, x, y);
      if (Math.abs(p.r - q.r) + Math.abs(p.g - q.g) + Math.abs(p.b - q.b) > 30) changed += 1;
      all += 1;
    }
  }
  return changed / all;
}

// Touches through the browser's own input pipeline (Chrome DevTools Protocol), several fingers
// at a time: each step lists the fingers down, {id, x, y}.
export async function touchInput(page) {
  const cdp = await page.context().newCDPSession(page);
  return async (type, points) => {
    await cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  };
}
