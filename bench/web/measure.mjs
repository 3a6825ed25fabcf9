// The page's figures, in the same headless Chromium the tests use, on loopback:
//   bundle size (.wasm + .js + .data, gzipped), navigation to the first frame drawn, and frame
//   times during autoplay at 540x960 with Chromium's software GL (median and 95th percentile
//   over 600 frames). Run by `make bench-web`.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, openPage, sourceDir, startServer, waitForStatus } from '../../tests/web/harness.mjs';

const pageDir = process.env.CORVALIN_PAGE_DIR || path.join(sourceDir, 'build', 'web');
const mib = (bytes) => (bytes / 1048576).toFixed(2);

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

function bundleSize() {
  let raw = 0, gzipped = 0;
  const parts = [];
  for (const file of ['corvalin.wasm', 'corvalin.js', 'corvalin.data']) {
    const bytes = fs.readFileSync(path.join(pageDir, file));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    parts.push(`${file} ${mib(bytes.length)} MiB -> ${mib(packed)} MiB`);
  }
  console.log(`bundle: ${mib(gzipped)} MiB gzipped (${mib(raw)} MiB raw; goal at most 2 MiB)`);
  for (const part of parts) console.log(`  ${part}`);
}

async function firstFrame(browser, url) {
  const times = [];
  for (let run = 0; run < 5; ++run) {
    const { context, page } = await openPage(browser, url);  // a fresh profile: nothing cached
    const s = await waitForStatus(page, (t) => t.firstFrameMs > 0, 'the first frame');
    times.push(s.firstFrameMs);
    await context.close();
  }
  console.log(`navigation to first frame: median ${percentile(times, 0.5).toFixed(0)} ms ` +
              `(runs: ${times.map((t) => t.toFixed(0)).join(', ')}; goal under 1000 ms)`);
}

async function autoplayFrames(browser, url) {
  const { context, page } = await openPage(browser, `${url}?autoplay=1&seed=1`);
  await waitForStatus(page, (s) => s.frames >= 700, '700 frames of autoplay', 120000);
  const times = await page.evaluate(() => corvalinPage.frameTimes());
  const s = await waitForStatus(page, () => true, 'the status');
  await context.close();
  const interval = times.interval.slice(-600), work = times.work.slice(-600);
  const line = (name, v) => `${name} median ${percentile(v, 0.5).toFixed(2)} ms, p95 ${percentile(v, 0.95).toFixed(2)} ms`;
  console.log(`autoplay at ${s.canvas.join('x')}, software GL, ${interval.length} frames (level ${s.level}):`);
  console.log(`  ${line('frame to frame', interval)} (goal median under 16.7 ms)`);
  console.log(`  ${line('game and draw calls', work)}`);
}

bundleSize();
const server = await startServer(pageDir);
const browser = await launchBrowser();
try {
  await firstFrame(browser, server.url);
  await autoplayFrames(browser, server.url);
} finally {
  await browser.close();
  server.stop();
}
