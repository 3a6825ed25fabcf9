// The page's figures, in the same headless Chromium the tests use, against make serve's server:
//   bundle size (.wasm + .js + .data, gzipped and Brotli as the server sends them), navigation to
//   the first frame drawn on loopback and on an emulated slow phone network, and frame times
//   during autoplay with Chromium's software GL (median and 95th percentile over 600 frames), at
//   540x960 and on a phone's 390x844 at device scale 3. Run by `make bench-web`.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, openPage, sourceDir, startServer, waitForStatus } from '../../tests/web/harness.mjs';

const pageDir = process.env.CORVALIN_PAGE_DIR || path.join(sourceDir, 'build', 'web');
const kib = (bytes) => (bytes / 1024).toFixed(0);

// A slow phone network, as Chromium's network emulation has it.
const slowNetwork = {
  offline: false,
  latency: 562.5,                    // ms, round trip
  downloadThroughput: 180 * 1024,    // bytes a second
  uploadThroughput: 84 * 1024,
};

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

function bundleSize() {
  let raw = 0, gzipped = 0, brotli = 0;
  const parts = [];
  for (const file of ['corvalin.wasm', 'corvalin.js', 'corvalin.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, file));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length;
    gzipped += gz;
    brotli += br;
    parts.push(`${file} ${kib(bytes.length)} KiB -> gzip ${kib(gz)} KiB, brotli ${kib(br)} KiB`);
  }
  console.log(`bundle: ${kib(gzipped)} KiB gzipped, ${kib(brotli)} KiB brotli (${kib(raw)} KiB raw; ` +
              'goal at most 600 KiB gzipped)');
  for (const part of parts) console.log(`  ${part}`);
}

async function firstFrameMs(browser, url, network) {
  const { context, page } = await openPage(browser, 'about:blank');  // a fresh profile: nothing cached
  try {
    if (network) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', network);
    }
    await page.goto(url);
    const s = await waitForStatus(page, (t) => t.firstFrameMs > 0, 'the first frame', 120000);
    return s.firstFrameMs;
  } finally {
    await context.close();
  }
}

async function firstFrame(browser, url, what, network, runs, goal) {
  const times = [];
  for (let run = 0; run < runs; ++run) times.push(await firstFrameMs(browser, url, network));
  console.log(`navigation to first frame, ${what}: median ${percentile(times, 0.5).toFixed(0)} ms ` +
              `(runs: ${times.map((t) => t.toFixed(0)).join(', ')}; goal under ${goal} ms)`);
}

async function autoplayFrames(browser, url, viewport, deviceScaleFactor) {
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch: true });
  const { page } = await openPage(browser, `${url}?autoplay=1&seed=1`, { context });
  await waitForStatus(page, (s) => s.frames >= 700, '700 frames of autoplay', 120000);
  const times = await page.evaluate(() => corvalinPage.frameTimes());
  const s = await waitForStatus(page, () => true, 'the status');
  await context.close();
  const interval = times.interval.slice(-600), work = times.work.slice(-600);
  const over = (v, ms) => `${((100 * v.filter((t) => t > ms).length) / v.length).toFixed(1)}% over ${ms} ms`;
  const line = (name, v) =>
    `${name} median ${percentile(v, 0.5).toFixed(2)} ms, p95 ${percentile(v, 0.95).toFixed(2)} ms, ${over(v, 33)}`;
  console.log(`autoplay at ${viewport.width}x${viewport.height} scale ${deviceScaleFactor}, drawn at ` +
              `${s.canvas.join('x')}, software GL, ${interval.length} frames (level ${s.level}):`);
  console.log(`  ${line('frame to frame', interval)} (goal median under 16.7 ms, p95 under 20 ms)`);
  console.log(`  ${line('game and draw calls', work)}`);
}

bundleSize();
const server = await startServer(pageDir);
const browser = await launchBrowser();
try {
  await firstFrame(browser, server.url, 'loopback', null, 5, 1000);
  await firstFrame(browser, server.url, 'slow phone network (562.5 ms round trip, 180 KiB/s)', slowNetwork, 3, 5000);
  await autoplayFrames(browser, server.url, { width: 540, height: 960 }, 1);
  await autoplayFrames(browser, server.url, { width: 390, height: 844 }, 3);
} finally {
  await browser.close();
  server.stop();
}
