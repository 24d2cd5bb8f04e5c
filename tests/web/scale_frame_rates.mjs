// Measures the browser build's frame rate at each drawing scale in headless Chromium on the phone's
// viewport (390 x 844 at device pixel ratio 3), and the scale the game picks by itself. Not a test:
// the figures depend on the machine and its load; docs/web.md keeps them.
//
// Usage: node tests/web/scale_frame_rates.mjs [BUILD_WEB_DIR] [RUNS] [picked]   (after scripts/web-build;
//        "picked": only the scale the game picks, not the frame rates at each fixed scale)
// Environment: TREADFIRE_CHROMIUM (default /usr/lib/chromium/chromium).
import { loadavg } from 'node:os';

import { chromium } from 'playwright-core';

import { serveFolder } from './static_server.mjs';

const [buildDir = 'build-web', runsText = '3', only = ''] = process.argv.slice(2);
const runs = Number(runsText);
const executablePath = process.env.TREADFIRE_CHROMIUM || '/usr/lib/chromium/chromium';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const scales = [3, 2, 1.5, 1];

const scene = (page) => page.evaluate(() => Module.ccall('tf_web_active_scene', 'string', [], []));

async function start(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.treadfire && window.treadfire.phase === 'ready', null, { timeout: 60000 });
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => Module._tf_web_frame_count());
  await page.waitForTimeout(seconds * 1000);
  return ((await page.evaluate(() => Module._tf_web_frame_count())) - before) / seconds;
}

async function waitForScene(page, name) {
  await page.waitForFunction((n) => Module.ccall('tf_web_active_scene', 'string', [], []) === n, name, {
    timeout: 30000, polling: 100,
  });
}

const server = await serveFolder(buildDir);
const browser = await chromium.launch({ executablePath, headless: true, args: ['--no-sandbox', '--mute-audio'] });
const context = await browser.newContext(phone);
const load = [loadavg()[0]];
try {
  if (only !== 'picked') console.log('scale | main menu fps | level 1 fps');
  for (const scale of only === 'picked' ? [] : scales) {
    const menu = [], level = [];
    for (let run = 0; run < runs; ++run) {
      const page = await context.newPage();
      await start(page, `${server.url}?scale=${scale}`);
      await waitForScene(page, 'Main Menu');
      await page.waitForTimeout(1500);
      menu.push(await framesPerSecond(page, 4));
      await start(page, `${server.url}?scene=${encodeURIComponent('Level 0')}&scale=${scale}`);
      await waitForScene(page, 'Level 0');
      await page.waitForTimeout(1000);
      level.push(await framesPerSecond(page, 4));
      await page.close();
      load.push(loadavg()[0]);
    }
    const list = (xs) => xs.map((x) => x.toFixed(0)).join(', ');
    console.log(`${scale} | ${list(menu)} | ${list(level)}`);
  }
  console.log('picked by the game (seconds from the tap to the line; the scale after 20 s more in the level):');
  for (let run = 0; run < runs; ++run) {
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => {
      if (m.text().includes('Drawing scale')) lines.push({ text: m.text(), at: Date.now() });
    });
    const tapped = Date.now();
    await start(page, server.url);
    while (lines.length === 0 && Date.now() - tapped < 40000) await page.waitForTimeout(100);
    const first = lines[0] ? `${lines[0].text} after ${((lines[0].at - tapped) / 1000).toFixed(1)} s` : 'no line';
    await page.goto(`${server.url}?scene=${encodeURIComponent('Level 0')}`);
    lines.length = 0;
    await start(page, page.url());
    await waitForScene(page, 'Level 0');
    await page.waitForTimeout(20000);
    const inLevel = await page.evaluate(() => Module._tf_web_drawing_scale());
    console.log(`  ${first}; level: ${lines.map((l) => l.text.replace(/^\[info\] /, '')).join(' / ')} -> ${inLevel}`);
    await page.close();
    load.push(loadavg()[0]);
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`load average (1 min) during the runs: ${Math.min(...load).toFixed(1)}–${Math.max(...load).toFixed(1)} on ${(await import('node:os')).cpus().length} cores`);
