// The browser build played in headless Chromium on a phone's viewport with touch: the page loads,
// a tap starts the game, the menus draw and answer taps, a level is entered and a drag moves the
// tank, and a coin count written to the save is still there after a reload. Screenshots of every
// step go to the shots folder.
//
// Usage: node tests/web/browser_test.mjs BUILD_WEB_DIR SHOTS_DIR
// Environment: TREADFIRE_CHROMIUM (default /usr/lib/chromium/chromium).
import { mkdir, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { join } from 'node:path';

import { chromium } from 'playwright-core';

import { serveFolder } from './static_server.mjs';

const [buildDir = 'build-web', shotsDir = join(buildDir, 'shots')] = process.argv.slice(2);
const executablePath = process.env.TREADFIRE_CHROMIUM || '/usr/lib/chromium/chromium';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sceneTimeout = 30000;

let passed = 0;
let failed = 0;
let skipped = 0;
const timings = {};

function check(condition, what) {
  if (!condition) throw new Error(what);
}

async function step(name, body) {
  const started = Date.now();
  try {
    await body();
    ++passed;
    console.log(`ok    ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    ++failed;
    console.log(`FAIL  ${name}: ${error.message}`);
    throw error;
  }
}

function skip(name, why) {
  ++skipped;
  console.log(`skip  ${name}: ${why}`);
}

// --- reading the page ------------------------------------------------------------------------------

const activeScene = (page) => page.evaluate(() => Module.ccall('tf_web_active_scene', 'string', [], []));
const saveGet = (page, key) => page.evaluate((k) => Module.ccall('tf_web_save_get', 'string', ['string'], [k]), key);

/** The object's position in CSS pixels (by name, or else by tag), or null when it is not there. */
async function objectPosition(page, name) {
  const text = await page.evaluate((n) => Module.ccall('tf_web_object_position', 'string', ['string'], [n]), name);
  if (!text) return null;
  const [x, y] = text.split(',').map(Number);
  return { x, y };
}

async function waitForScene(page, scene) {
  await page.waitForFunction((s) => Module.ccall('tf_web_active_scene', 'string', [], []) === s, scene, {
    timeout: sceneTimeout,
    polling: 100,
  });
}

// The scenes the game passes through by itself before the player's first screen.
const startUpScenes = ['', 'Preload', 'gdbr'];

/** Waits until the game has left its start-up scenes; resolves to the scene it is in then. */
async function waitForSceneAfterStartUp(page) {
  await page.waitForFunction(
    (names) => !names.includes(Module.ccall('tf_web_active_scene', 'string', [], [])),
    startUpScenes,
    { timeout: sceneTimeout, polling: 100 },
  );
  return activeScene(page);
}

async function waitForObject(page, name) {
  await page.waitForFunction((n) => Module.ccall('tf_web_object_position', 'string', ['string'], [n]) !== '', name, {
    timeout: sceneTimeout,
    polling: 100,
  });
  return objectPosition(page, name);
}

/**
 * A screenshot in CSS pixels saved as SHOTS/NAME.png, with the share of its pixels that are not black (in the
 * CSS-pixel box `box`, default the whole page).
 */
async function shoot(page, name, box) {
  const png = await page.screenshot({ path: join(shotsDir, `${name}.png`), scale: 'css' });
  return { png, litShare: await litShare(page, png, box) };
}

// Decodes the PNG in the page itself (no image library needed here) and counts lit pixels.
async function litShare(page, png, box) {
  return page.evaluate(
    async ({ b64, box }) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const r = box ? box.map(Math.round) : [0, 0, c.width, c.height];
      const d = g.getImageData(r[0], r[1], r[2], r[3]).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) ++lit;
      return lit / (d.length / 4);
    },
    { b64: png.toString('base64'), box },
  );
}

/** Mean difference (0..255) of two screenshots inside a CSS-pixel box around `at`. */
async function boxDifference(page, before, after, at, half) {
  return page.evaluate(
    async ({ a, b, x, y, h }) => {
      const load = async (b64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + b64;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(Math.round(x - h), Math.round(y - h), Math.round(2 * h), Math.round(2 * h)).data;
      };
      const [p, q] = [await load(a), await load(b)];
      let sum = 0;
      for (let i = 0; i < p.length; i += 4)
        sum += (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2])) / 3;
      return sum / (p.length / 4);
    },
    { a: before.png.toString('base64'), b: after.png.toString('base64'), x: at.x, y: at.y, h: half },
  );
}

/** The game's drawing scale line ("Drawing scale 2 (device pixel ratio 3: 3 dropped below 60 fps)") once logged. */
function watchDrawingScale(page) {
  const lines = [];
  page.on('console', (m) => {
    const found = /\bDrawing scale ([\d.]+) \(device pixel ratio ([\d.]+)[,:] (.*)\)$/.exec(m.text());
    if (found) lines.push({ scale: Number(found[1]), ratio: Number(found[2]), why: found[3], text: found[0] });
  });
  return {
    lines,
    async first(timeout = 40000) {
      const until = Date.now() + timeout;
      while (lines.length === 0 && Date.now() < until) await page.waitForTimeout(100);
      check(lines.length > 0, `no "Drawing scale" line was logged within ${timeout / 1000} s`);
      return lines[0];
    },
  };
}

/** The canvas's backing store and CSS sizes, and the scale the game draws at now. */
const canvasSizes = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
    scale: Module._tf_web_drawing_scale() };
});

function checkBackingStore(sizes, scale) {
  const fits = (pixels, css) => Math.abs(pixels - css * scale) <= 1;
  check(fits(sizes.width, sizes.cssWidth) && fits(sizes.height, sizes.cssHeight),
    `the canvas holds ${sizes.width} x ${sizes.height} pixels at ${sizes.cssWidth} x ${sizes.cssHeight} CSS pixels, ` +
    `not ${scale} times that`);
}

/**
 * How sharp a picture is: the share of horizontally neighbouring pixels whose brightness differs by more
 * than a quarter of the range. An upscaled picture spreads each edge over several pixels, so it has few.
 */
async function sharpness(page, png) {
  return page.evaluate(async (b64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + b64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const light = (i) => d[i] * 0.3 + d[i + 1] * 0.59 + d[i + 2] * 0.11;
    let steep = 0, pairs = 0;
    for (let y = 0; y < c.height; ++y) {
      for (let x = 0; x + 1 < c.width; ++x) {
        const i = (y * c.width + x) * 4;
        if (Math.abs(light(i) - light(i + 4)) > 64) ++steep;
        ++pairs;
      }
    }
    return steep / pairs;
  }, png.toString('base64'));
}

// --- acting on the page ----------------------------------------------------------------------------

/** Loads the page, waits for "Tap to play", taps it and waits for the first frame. */
async function openAndStart(page, url, shotName) {
  await page.goto(url);
  await page.waitForFunction(() => window.treadfire && window.treadfire.phase !== 'loading', null, { timeout: 60000 });
  const state = await page.evaluate(() => window.treadfire);
  check(state.phase === 'ready', `the page did not get ready: ${state.error}`);
  if (shotName) await shoot(page, shotName);
  await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
  await page.waitForFunction(() => window.treadfire.firstFrameMs !== null, null, { timeout: 30000 });
  return page.evaluate(() => window.treadfire);
}

async function tapObject(page, name) {
  const at = await waitForObject(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

/** A one-finger drag through the DevTools protocol, in `steps` moves over about `ms`. */
async function drag(page, from, to, steps = 20, ms = 600) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await page.waitForTimeout(ms / steps);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove',
      touchPoints: point({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }),
    });
  }
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// --- the run ---------------------------------------------------------------------------------------

async function run() {
  await rm(shotsDir, { recursive: true, force: true });
  await mkdir(shotsDir, { recursive: true });
  const server = await serveFolder(buildDir);
  const browser = await chromium.launch({ executablePath, headless: true, args: ['--no-sandbox', '--mute-audio'] });
  const problems = [];
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const drawingScale = watchDrawingScale(page);
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (process.env.TREADFIRE_WEB_VERBOSE) console.log(`  page: ${m.text()}`);
      if (m.text().startsWith('[error]')) problems.push(m.text());
    });

    await step('while the game downloads, the page shows a progress bar', async () => {
      // A slow line (about 2 MB/s) so that the download takes a moment.
      const slow = await browser.newContext(phone);
      const loading = await slow.newPage();
      const cdp = await slow.newCDPSession(loading);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 1e6,
      });
      await loading.goto(server.url);
      await loading.waitForFunction(() => {
        const w = parseFloat(document.getElementById('bar').style.width);
        return w > 10 && w < 90;
      }, null, { timeout: 20000, polling: 50 });
      await loading.screenshot({ path: join(shotsDir, '00-loading.png'), scale: 'css' });
      const text = await loading.textContent('#status');
      check(/Loading… \d+%/.test(text), `the status says "${text}"`);
      await loading.waitForFunction(() => window.treadfire.phase === 'ready', null, { timeout: 60000 });
      await slow.close();
    });

    await step('the page loads, shows "Tap to play", and a tap starts the game and its sound', async () => {
      const state = await openAndStart(page, server.url, '01-tap-to-play');
      timings.readyMs = Math.round(state.readyMs);
      timings.firstFrameMs = Math.round(state.firstFrameMs);
      const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
      check(audio === 'running', `the audio context is ${audio} after the tap`);
    });

    let first = '';
    await step('the canvas shows the first scene after the start-up scenes', async () => {
      first = await waitForSceneAfterStartUp(page);
      await page.waitForTimeout(1500);  // past the fade-in
      const shot = await shoot(page, '02-first-scene');
      check(shot.litShare > 0.3, `"${first}" is mostly black (${(shot.litShare * 100).toFixed(0)} % lit)`);
    });

    await step('on the phone the game draws at the scale it picks, from 1 to the device pixel ratio', async () => {
      const chosen = await drawingScale.first();
      timings.drawingScale = chosen.text;
      check(chosen.ratio === phone.deviceScaleFactor, `the log names device pixel ratio ${chosen.ratio}: ${chosen.text}`);
      check(chosen.scale >= 1 && chosen.scale <= chosen.ratio, `the scale is out of range: ${chosen.text}`);
      const sizes = await canvasSizes(page);
      // A lasting drop later may step down once more; the canvas follows what the game draws at now.
      check(sizes.scale <= chosen.scale, `the game draws at ${sizes.scale} after choosing ${chosen.scale}`);
      checkBackingStore(sizes, sizes.scale);
    });

    if (first === 'Main Menu') {
      await step('a tap on Play reaches the level selector', async () => {
        await tapObject(page, 'Play');
        await waitForScene(page, 'Level Selector');
        await page.waitForTimeout(1500);
        const shot = await shoot(page, '03-level-selector');
        check(shot.litShare > 0.3, `the level selector is mostly black (${(shot.litShare * 100).toFixed(0)} % lit)`);
      });
      await step('the first level is entered through the tank selector and the garage', async () => {
        await tapObject(page, 'Level 1');
        await waitForScene(page, 'Tank Selector');
        await page.waitForTimeout(1500);
        await shoot(page, '04-tank-selector');
        await tapObject(page, 'Tank 1');
        await waitForObject(page, 'Enter Level Panel');
        await page.waitForTimeout(800);
        await shoot(page, '04-enter-level');
        await tapObject(page, 'Start');
        await waitForScene(page, 'Level 0');
      });
    } else {
      skip('a tap on Play reaches the level selector', `the game starts in "${first}": it has no main menu yet`);
      await step('the first level is entered from the address (index.html?scene=Level%200)', async () => {
        await openAndStart(page, server.url + '?scene=' + encodeURIComponent('Level 0'));
        await waitForScene(page, 'Level 0');
      });
    }

    await step('in the level, a drag moves the tank', async () => {
      const tank = await waitForObject(page, 'Player');
      // The start countdown; the frame rate is measured over it.
      const framesBefore = await page.evaluate(() => Module._tf_web_frame_count());
      await page.waitForTimeout(3500);
      timings.levelFps = Math.round((await page.evaluate(() => Module._tf_web_frame_count()) - framesBefore) / 3.5);
      const before = await shoot(page, '05-level');
      check(before.litShare > 0.3, `the level is mostly black (${(before.litShare * 100).toFixed(0)} % lit)`);
      const from = await objectPosition(page, 'Player');
      const to = { x: from.x + 110, y: from.y - 60 };
      await drag(page, from, to);
      const after = await shoot(page, '06-level-after-drag');
      const moved = await objectPosition(page, 'Player');
      check(moved && Math.hypot(moved.x - from.x, moved.y - from.y) > 40,
        `the tank did not follow the drag (from ${JSON.stringify(from)} to ${JSON.stringify(moved)}, tank first at ${JSON.stringify(tank)})`);
      const change = await boxDifference(page, before, after, from, 24);
      check(change > 8, `the picture where the tank was hardly changed (mean difference ${change.toFixed(1)})`);
    });

    await step('the level is heard: the game\'s sound reaches the browser\'s audio output', async () => {
      // Listens to SDL's audio node for a second and a half (guns, engines, music).
      const peak = await page.evaluate(async () => {
        const sdl = Module.SDL2;
        const analyser = sdl.audioContext.createAnalyser();
        analyser.fftSize = 2048;
        sdl.audio.scriptProcessorNode.connect(analyser);
        const samples = new Float32Array(analyser.fftSize);
        let loudest = 0;
        for (let i = 0; i < 15; ++i) {
          await new Promise((done) => setTimeout(done, 100));
          analyser.getFloatTimeDomainData(samples);
          for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
        }
        sdl.audio.scriptProcessorNode.disconnect(analyser);
        return loudest;
      });
      check(peak > 0.01, `the audio output is silent (peak ${peak.toFixed(4)})`);
    });

    await step("the phone's back key pauses the level and the page stays", async () => {
      const url = page.url();
      check(!(await objectPosition(page, 'Pause Panel')), 'the pause panel is up before the back key');
      await page.goBack();
      await waitForObject(page, 'Pause Panel');
      check(page.url() === url, `the back key left the game for ${page.url()}`);
      await page.waitForTimeout(600);
      const shot = await shoot(page, '07-back-key-pause');
      check(shot.litShare > 0.2, 'the paused level is mostly black');
    });

    await step('a failed flush of the save is logged and retried', async () => {
      // The browser's storage refuses the next write once (a full quota, say).
      await page.evaluate(() => {
        const syncfs = Module.FS.syncfs.bind(Module.FS);
        let refuse = true;
        Module.FS.syncfs = (populate, done) => {
          if (!populate && refuse) {
            refuse = false;
            setTimeout(() => done(new Error('QuotaExceededError (from the test)')), 0);
            return;
          }
          syncfs(populate, done);
        };
      });
      const flushes = await page.evaluate(() => Module.treadfireFlushes);
      await page.evaluate(() => Module.ccall('tf_web_save_set', null, ['string', 'string'], ['Gold', '1']));
      await page.waitForFunction((n) => Module.treadfireFlushes > n, flushes, { timeout: 10000 });
      const logged = problems.findIndex((p) => p.includes('QuotaExceededError (from the test)'));
      check(logged >= 0, 'the failed flush was not logged');
      check(problems[logged].includes('trying again in 1 s'), `the log line does not say when it retries: ${problems[logged]}`);
      problems.splice(logged, 1);  // expected
    });

    await step('a coin count written to the save is still there after a reload', async () => {
      const coins = String(100 + Math.floor(Math.random() * 800));  // below 1000: shown in full
      const flushes = await page.evaluate(() => Module.treadfireFlushes);
      await page.evaluate((c) => Module.ccall('tf_web_save_set', null, ['string', 'string'], ['Gold', c]), coins);
      await page.waitForFunction((n) => Module.treadfireFlushes > n, flushes, { timeout: 10000 });
      await page.reload();
      await openAndStart(page, server.url);
      await waitForSceneAfterStartUp(page);
      const stored = await saveGet(page, 'Gold');
      check(stored === coins, `the save holds Gold = "${stored}" after the reload, not "${coins}"`);
      await page.waitForTimeout(1500);
      await shoot(page, '08-after-reload');
      if ((await activeScene(page)) === 'Main Menu') {
        const shown = await page.evaluate(() => Module.ccall('tf_web_object_text', 'string', ['string'], ['Coins']));
        check(shown.includes(coins), `the main menu shows "${shown}" coins, not ${coins}`);
      }
    });

    await step("the connectivity check asks the browser's fetch and keeps its time limit", async () => {
      // A loopback server that takes requests and never answers.
      const silent = createServer(() => {});
      await new Promise((done) => silent.listen(0, '127.0.0.1', done));
      const silentUrl = `http://127.0.0.1:${silent.address().port}/`;
      try {
        const probe = async (address, seconds) => {
          const before = await page.evaluate(() => (Module.treadfireConnectivity || []).length);
          const started = Date.now();
          await page.evaluate(([a, t]) => Module.ccall('tf_web_check_connectivity', null, ['string', 'number'], [a, t]),
            [address, seconds]);
          await page.waitForFunction((n) => (Module.treadfireConnectivity || []).length > n, before, { timeout: 15000 });
          const answer = await page.evaluate((n) => Module.treadfireConnectivity[n], before);
          return { answer, ms: Date.now() - started };
        };
        const served = await probe(server.url + 'index.html', 2);
        check(served.answer === 'online', `the page's own server counts as ${served.answer}`);
        const hanging = await probe(silentUrl, 1);
        check(hanging.answer === 'offline', `a server that never answers counts as ${hanging.answer}`);
        check(hanging.ms >= 900 && hanging.ms < 4000, `the 1 s limit ended the check after ${hanging.ms} ms`);
        const refused = await probe('ftp://127.0.0.1/', 2);
        check(refused.answer === 'offline', `an ftp address counts as ${refused.answer}`);
        const logged = problems.findIndex((p) => p.includes("refused to request 'ftp://127.0.0.1/'"));
        check(logged >= 0, 'the refused address was not logged');
        problems.splice(logged, 1);  // expected
      } finally {
        silent.closeAllConnections();
        await new Promise((done) => silent.close(done));
      }
    });

    await step('turned to landscape, the picture stays 1:2 between black bars', async () => {
      const { width, height } = phone.viewport;
      await page.setViewportSize({ width: height, height: width });
      await page.waitForTimeout(800);
      const pictureWidth = width / 2;  // the picture's height is the screen's height (390)
      const left = (height - pictureWidth) / 2;
      const bar = await shoot(page, '09-landscape', [0, 0, left - 4, width]);
      const picture = await litShare(page, bar.png, [left + 4, 0, pictureWidth - 8, width]);
      const sizes = await canvasSizes(page);
      checkBackingStore(sizes, sizes.scale);
      await page.setViewportSize(phone.viewport);
      await page.waitForTimeout(500);
      check(bar.litShare < 0.02, `the bar beside the picture is not black (${(bar.litShare * 100).toFixed(0)} % lit)`);
      check(picture > 0.3, `the letterboxed picture is mostly black (${(picture * 100).toFixed(0)} % lit)`);
      const back = await shoot(page, '10-portrait-again');
      check(back.litShare > 0.3, 'turned back to portrait, the picture is mostly black');
    });

    await step('drawn in software (renderer=software), the level shows through SDL\'s software renderer', async () => {
      const software = await context.newPage();
      const softwareScale = watchDrawingScale(software);
      software.on('pageerror', (e) => problems.push(`page error (software): ${e.message}`));
      software.on('console', (m) => {
        if (m.text().startsWith('[error]')) problems.push(m.text());
      });
      try {
        await openAndStart(software, server.url + '?scene=' + encodeURIComponent('Level 0') + '&renderer=software');
        await waitForScene(software, 'Level 0');
        await software.waitForTimeout(1500);
        const shot = await shoot(software, '12-level-in-software');
        check(shot.litShare > 0.3, `drawn in software the level is mostly black (${(shot.litShare * 100).toFixed(0)} % lit)`);
        const line = await softwareScale.first(5000);
        check(line.scale === 1, `drawn in software: ${line.text}`);
        checkBackingStore(await canvasSizes(software), 1);
      } finally {
        await software.close();
      }
    });

    await step('with scale=3 in the address the menu is drawn at device pixels, sharper than at scale=1, and taps still land', async () => {
      const drawn = {};
      for (const scale of [3, 1]) {
        const forced = await context.newPage();
        const lines = watchDrawingScale(forced);
        forced.on('pageerror', (e) => problems.push(`page error (scale=${scale}): ${e.message}`));
        try {
          await openAndStart(forced, `${server.url}?scale=${scale}`);
          const line = await lines.first(5000);
          check(line.scale === scale && line.why === "set by the page's address", `with scale=${scale}: ${line.text}`);
          check((await waitForSceneAfterStartUp(forced)) === 'Main Menu', 'the game did not reach its main menu');
          await forced.waitForTimeout(2000);  // past the fade-in
          const sizes = await canvasSizes(forced);
          checkBackingStore(sizes, scale);
          const png = await forced.screenshot({ path: join(shotsDir, `13-menu-at-scale-${scale}.png`), scale: 'device' });
          drawn[scale] = { sizes, sharpness: await sharpness(forced, png) };
          await tapObject(forced, 'Play');
          await waitForScene(forced, 'Level Selector');
        } finally {
          await forced.close();
        }
      }
      const { width, height } = phone.viewport;
      check(drawn[3].sizes.width === width * 3 && drawn[3].sizes.height === height * 3,
        `at scale 3 the canvas holds ${drawn[3].sizes.width} x ${drawn[3].sizes.height} pixels`);
      timings.sharpness = `${(drawn[3].sharpness * 100).toFixed(2)} % steep edges at scale 3, ` +
        `${(drawn[1].sharpness * 100).toFixed(2)} % at scale 1`;
      check(drawn[3].sharpness > 1.5 * drawn[1].sharpness, `the picture at scale 3 is hardly sharper: ${timings.sharpness}`);
    });

    await step('a scale the screen cannot show, or not a number, is refused with a clear message', async () => {
      const bad = await context.newPage();
      try {
        for (const value of ['4', 'abc', '0.5']) {
          await bad.goto(`${server.url}?scale=${value}`);
          const state = await bad.evaluate(() => window.treadfire);
          check(state.phase === 'failed' && state.error.includes(`scale=${value}`) && state.error.includes('from 1 to 3'),
            `with scale=${value} the page says: ${state.error || state.phase}`);
          check(await bad.isVisible('#message'), 'the message is not shown');
        }
      } finally {
        await bad.close();
      }
    });

    await step('the page logged no errors', async () => {
      check(problems.length === 0, `the page reported problems:\n  ${problems.join('\n  ')}`);
    });
  } finally {
    await browser.close();
  }

  try {
    await step('without WebGL or WebAssembly the page says so', async () => {
      const lacks = [
        { words: 'WebGL', flags: ['--disable-webgl', '--disable-3d-apis'] },
        { words: 'WebAssembly', flags: [], before: () => delete globalThis.WebAssembly },
      ];
      for (const { words, flags, before } of lacks) {
        const lacking = await chromium.launch({ executablePath, headless: true, args: ['--no-sandbox', ...flags] });
        try {
          const context = await lacking.newContext(phone);
          if (before) await context.addInitScript(before);
          const page = await context.newPage();
          await page.goto(server.url);
          const state = await page.evaluate(() => window.treadfire);
          await page.screenshot({ path: join(shotsDir, `11-without-${words.toLowerCase()}.png`), scale: 'css' });
          check(state.phase === 'failed' && state.error.includes(words),
            `without ${words} the page says: ${state.error || state.phase}`);
          check(await page.isVisible('#message'), 'the message is not shown');
        } finally {
          await lacking.close();
        }
      }
    });
  } finally {
    await server.close();
  }
}

try {
  await run();
} catch {
  // reported by its step
}
console.log(`web: ready after ${timings.readyMs} ms, first frame after ${timings.firstFrameMs} ms, ` +
  `${timings.levelFps} frames a second in the level; screenshots in ${shotsDir}`);
console.log(`web: ${timings.drawingScale}; ${timings.sharpness}`);
console.log(`${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
process.exit(failed === 0 && passed > 0 ? 0 : 1);
