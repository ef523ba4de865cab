// Plays the web game in headless Chromium, through the page, and checks what
// a player would see. scripts/test-web.sh serves the build and runs this:
//
//   node run.mjs URL OUT_DIR
//
// Two runs. A desktop-sized window (1280x720) with a mouse: the menu comes,
// level 1 is played and the menu walkthrough too (through the automation
// protocol the page exposes), the frame rate of level 0 is measured, the page
// is reloaded and then its tab killed, and the progress must still be there
// each time. A phone (390x844 CSS pixels at 3x, touch only): the menu's
// buttons are tapped by their layout rectangles into level 1. Screenshots are
// checked as the window tests check theirs: not blank, sky along the top.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { Fingers, playByTouch, readWalkthrough, waitUntilValue } from './touch_player.mjs';

// The repository: the walkthroughs the touch player plays are read from it.
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node run.mjs URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// Wall-clock limits only guard against a page that hangs: on a slow machine
// (two cores, software WebGL, a phone's 3x canvas) the game's frames and with
// them its own clock run slower, so every such limit is stretched this many
// times. What must happen in game time is timed by the game's own clock.
const patience = Math.max(1, Number(process.env.ROADWORKS_WEB_PATIENCE || 4));
const wall = (seconds) => seconds * patience;

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    console.log(`  ok: ${what}`);
  } else {
    failures += 1;
    console.log(`  FAILED: ${what}`);
  }
  return ok;
}

// --- screenshots -------------------------------------------------------------

/// The pixels of an 8-bit RGB or RGBA PNG (what Chromium writes).
function decodePng(buffer) {
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error(`PNG of a kind this test does not read (depth ${body[8]}, colour ${body[9]})`);
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x += 1) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 0xff;
    }
  }
  return {
    width,
    height,
    at: (x, y) => {
      const i = (y * width + x) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

function share(picture, [x0, y0, w, h], test) {
  let hits = 0;
  for (let y = y0; y < y0 + h; y += 1) {
    for (let x = x0; x < x0 + w; x += 1) {
      if (test(picture.at(x, y))) hits += 1;
    }
  }
  return hits / (w * h);
}

/// On the line of colours from `from` to `to`, within `tolerance` per channel.
function onGradient(p, from, to, tolerance) {
  const d = [to[0] - from[0], to[1] - from[1], to[2] - from[2]];
  const length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  let t = 0;
  if (length > 0) {
    t = ((p[0] - from[0]) * d[0] + (p[1] - from[1]) * d[1] + (p[2] - from[2]) * d[2]) / length;
    t = Math.min(1, Math.max(0, t));
  }
  return [0, 1, 2].every((k) => Math.abs(p[k] - (from[k] + d[k] * t)) <= tolerance);
}

// The skies' horizon and top colours (the renderer's clear day, city and
// overcast skies).
const kSkies = [
  [[186, 212, 236], [48, 112, 214]],
  [[200, 214, 228], [64, 122, 204]],
  [[188, 194, 202], [118, 130, 146]],
];

async function shoot(page, name, { skyAtTop = false, machineNearCentre = false }) {
  const file = path.join(outDir, `${name}.png`);
  await page.screenshot({ path: file });
  const picture = decodePng(fs.readFileSync(file));
  const whole = [0, 0, picture.width, picture.height];
  const corner = picture.at(0, picture.height - 1);
  const same = share(picture, whole, (p) => p[0] === corner[0] && p[1] === corner[1] && p[2] === corner[2]);
  check(same < 0.6, `${name}: not blank (${(100 * same).toFixed(0)}% one colour) — ${file}`);
  const black = share(picture, [0, 0, picture.width, picture.height >> 1],
    (p) => p[0] === 0 && p[1] === 0 && p[2] === 0);
  check(black < 0.02, `${name}: the scene covers the canvas (${(100 * black).toFixed(1)}% black above the middle)`);
  if (skyAtTop) {
    const sky = Math.max(...kSkies.map(([horizon, top]) =>
      share(picture, [0, 0, picture.width, 3], (p) => onGradient(p, horizon, top, 16))));
    check(sky > 0.3, `${name}: sky along the top (${(100 * sky).toFixed(0)}% of the top rows)`);
  }
  if (machineNearCentre) {
    // The yellow of a machine (lit or shaded) in the middle of the picture.
    const { width: w, height: h } = picture;
    const yellow = share(picture, [w >> 2, Math.floor(h / 5), w >> 1, Math.floor((h * 3) / 5)],
      (p) => p[0] > 150 && p[1] > 100 && p[1] < 225 && p[2] < 90 && p[0] - p[2] > 100);
    check(yellow > 0.005, `${name}: a machine's yellow near the centre (${(100 * yellow).toFixed(1)}%)`);
  }
}

// --- the page ----------------------------------------------------------------

const figures = {};

async function ask(page, command) {
  return page.evaluate((c) => window.roadworks.ask(c), command);
}

/// Polls `ask(command)` until `accept(answer)` or the time is up.
async function waitFor(page, command, accept, seconds, what) {
  const until = Date.now() + wall(seconds) * 1000;
  let answer = null;
  while (Date.now() < until) {
    answer = await ask(page, command);
    if (accept(answer)) return answer;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: not within ${wall(seconds)} s (last answer ${JSON.stringify(answer)})`);
}

/// Opens the page and waits for the menu; the seconds it took.
async function openToMenu(page) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.roadworks || window.roadworksError, { timeout: wall(60) * 1000 });
  const error = await page.evaluate(() => window.roadworksError);
  if (error) throw new Error(`the page says: ${error}`);
  figures.seconds_to_first_frame ??= (Date.now() - started) / 1000;
  await waitFor(page, { cmd: 'get', path: '/Canvas/Main_Menu_Panel.activeInHierarchy' },
    (a) => a.ok && a.value === true, 60, 'the main menu');
  return (Date.now() - started) / 1000;
}

function progressOf(prefsAnswer) {
  return Object.fromEntries(prefsAnswer.values ? Object.entries(prefsAnswer.values) : []);
}

async function playWalkthrough(page, file) {
  const answer = await ask(page, { cmd: 'walkthrough', file: `/content/walkthroughs/${file}` });
  check(answer.ok && answer.passed, `walkthrough ${file}: ${answer.result ?? answer.error}` +
    (answer.reason ? ` (step ${answer.step}: ${answer.reason})` : ''));
  return answer;
}

/// Waits until a save of the data folder has reached the browser's storage
/// after `before` saves.
async function waitForSave(page, before) {
  await page.waitForFunction((n) => window.roadworks.storageSaves() > n, { timeout: wall(20) * 1000 }, before);
}

function launch(extra = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // A container's /dev/shm is often a few megabytes: the browser keeps its
    // shared memory in /tmp instead.
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required', ...extra],
  });
}

async function withConsole(page, name) {
  const lines = [];
  page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`pageerror: ${e.message}`));
  return () => fs.writeFileSync(path.join(outDir, `${name}-console.txt`), lines.join('\n') + '\n');
}


async function desktopRun() {
  console.log('desktop run: 1280x720, mouse and keyboard');
  const browser = await launch();
  try {
    let page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    const saveConsole = await withConsole(page, 'desktop');
    try {
      figures.seconds_to_menu = await openToMenu(page);
      check(true, `the menu after ${figures.seconds_to_menu.toFixed(1)} s`);
      await shoot(page, 'desktop-menu', { skyAtTop: true });

      await playWalkthrough(page, 'road_00.json');
      const saves = await page.evaluate(() => window.roadworks.storageSaves());
      await playWalkthrough(page, 'menu_first_level.json');
      // The game's own flushes (the level's end, the menu) copied the store
      // to the browser's storage.
      await waitForSave(page, Math.max(saves, 0));
      const progress = progressOf(await ask(page, { cmd: 'prefs' }));
      check(progress.level === 1, `progress in the store: ${JSON.stringify(progress)}`);

      // A killed tab: the renderer dies without a pagehide; what the last
      // flush saved must come back in a new tab.
      await page.goto('chrome://crash').catch(() => {});
      page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
      const saveConsole2 = await withConsole(page, 'desktop-after-kill');
      try {
        await openToMenu(page);
        const revived = progressOf(await ask(page, { cmd: 'prefs' }));
        for (const [key, value] of Object.entries(progress)) {
          check(revived[key] === value, `after a killed tab ${key} is ${value} (read ${revived[key]})`);
        }
        const cash = await ask(page, { cmd: 'get', path: '/Canvas/Cash/Cash_Label.text.text' });
        check(cash.ok && cash.value === '1000', `the menu shows the cash won (${cash.value})`);

        // Level 0 as the player starts it, for its frame rate: the animation
        // frames alone drive it for ten seconds.
        await ask(page, { cmd: 'prefs.set', key: 'level', value: 0 });
        const loaded = await ask(page, { cmd: 'load', scene: 'GamePlay' });
        check(loaded.ok, `level 0 loads${loaded.ok ? '' : `: ${loaded.error}`}`);
        await ask(page, { cmd: 'prefs.set', key: 'level', value: progress.level });
        await ask(page, { cmd: 'click', path: '/Canvas/Objective_Panels/Objective_Panel_1/OK' });
        await new Promise((r) => setTimeout(r, 2000));
        const frames0 = await page.evaluate(() => window.roadworks.framesDrawn());
        const t0 = Date.now();
        await new Promise((r) => setTimeout(r, 10000));
        const frames1 = await page.evaluate(() => window.roadworks.framesDrawn());
        figures.level0_fps_1280x720 = (frames1 - frames0) / ((Date.now() - t0) / 1000);
        check(figures.level0_fps_1280x720 > 0,
          `level 0 at 1280x720: ${figures.level0_fps_1280x720.toFixed(1)} frames per second`);
        await shoot(page, 'desktop-level0', { machineNearCentre: true });
        // Escape through the keyboard: the pause panel, and back.
        const pausePanel = { cmd: 'get', path: '/Canvas/Pause_Panel.activeInHierarchy' };
        await page.keyboard.press('Escape');
        await waitFor(page, pausePanel, (a) => a.value === true, 5, 'the pause panel after Escape');
        await page.keyboard.press('Escape');
        await waitFor(page, pausePanel, (a) => a.value === false, 5, 'the level again after Escape');
        check(true, 'Escape pauses the level and resumes it');

        // A reload: the progress comes back from the browser's storage.
        await page.reload({ waitUntil: 'load' });
        await openToMenu(page);
        const reloaded = progressOf(await ask(page, { cmd: 'prefs' }));
        for (const [key, value] of Object.entries(progress)) {
          check(reloaded[key] === value, `after a reload ${key} is ${value} (read ${reloaded[key]})`);
        }

        // The tab hidden and shown again: the game's app pause and resume,
        // after which it shows an app-open ad, closed here with the mouse.
        const setHidden = (hidden) => page.evaluate((h) => {
          Object.defineProperty(document, 'hidden', { value: h, configurable: true });
          Object.defineProperty(document, 'visibilityState',
            { value: h ? 'hidden' : 'visible', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        await setHidden(true);
        await new Promise((r) => setTimeout(r, 500));
        await setHidden(false);
        const appOpen = await waitFor(page, { cmd: 'ads', state: true },
          (a) => a.fullscreen && a.fullscreen.format === 'app_open', 5, 'an app-open ad on return');
        check(Boolean(appOpen), 'back in the tab, the app-open ad shows');
        await closeAdIfShown(page, 1, 'mouse');

        // The mouse on the menu's Play button.
        await tap(page, '/Canvas/Main_Menu_Panel/Play', 'mouse');
        await waitFor(page, { cmd: 'get', path: '/Canvas/Main_Menu_Panel.activeInHierarchy' },
          (a) => a.value === false, 5, 'the menu left after a click on Play');
        check(true, 'a click on Play leaves the main menu');
      } finally {
        saveConsole2();
      }
    } catch (error) {
      await page.screenshot({ path: path.join(outDir, 'desktop-failed.png') }).catch(() => {});
      throw error;
    } finally {
      saveConsole();
    }
  } finally {
    await browser.close();
  }
}

/// Taps the centre of the piece at `piecePath` as the layout places it.
async function tap(page, piecePath, pointer = 'touch') {
  const size = await page.evaluate(() => `${window.Module.canvas.width}x${window.Module.canvas.height}`);
  const scale = await page.evaluate(() => window.Module.canvas.width / window.Module.canvas.clientWidth);
  const layout = await ask(page, { cmd: 'layout', size });
  const piece = (layout.pieces || []).find((p) => p.path === piecePath && p.kind === 'button');
  if (!piece) throw new Error(`no button ${piecePath} in the layout of ${size}`);
  if (!piece.input) throw new Error(`${piecePath} does not take a finger (covered by ${piece.covered_by})`);
  const [x, y, w, h] = piece.rect;
  if (pointer === 'touch') {
    await page.touchscreen.tap((x + w / 2) / scale, (y + h / 2) / scale);
  } else {
    await page.mouse.click((x + w / 2) / scale, (y + h / 2) / scale);
  }
}

/// A full-screen ad, when one shows within `seconds`, is watched to its end
/// and closed with a tap on its Close button, as a player does. The overlay
/// keeps that button in the screen's top right corner: its centre 100 units
/// in from the right edge and 50 down from the top (y up from the middle).
async function closeAdIfShown(page, seconds, pointer = 'touch') {
  // `seconds` of the game's own time: an ad the game asks for after a short
  // wait comes that much later in wall time where frames are slow (a phone's
  // 3x canvas on two cores runs the game at a fifth of its speed).
  const gameTime = async () => (await ask(page, { cmd: 'get', path: 'Time.time' })).value;
  const from = await gameTime();
  const hang = Date.now() + wall(seconds) * 5 * 1000;
  let ad = null;
  while (!ad && Date.now() < hang && (await gameTime()) - from < seconds) {
    ad = (await ask(page, { cmd: 'ads', state: true })).fullscreen;
    if (!ad) await new Promise((r) => setTimeout(r, 100));
  }
  if (!ad) ad = (await ask(page, { cmd: 'ads', state: true })).fullscreen;
  if (!ad) return;
  const [w, h, css] = await page.evaluate(() =>
    [window.Module.canvas.width, window.Module.canvas.height, window.Module.canvas.clientWidth]);
  const scale = Math.max(Math.min(w / 960, h / 540), Math.min(w, h) / 720);
  const x = w / scale / 2 - 100;
  const y = h / scale / 2 - 50;
  const ratio = w / css;
  // The ad counts its five seconds in the game's steps, which a slow frame
  // rate stretches: Close is tapped once a second until the ad has gone.
  const closeBy = Date.now() + wall(30) * 1000;
  await new Promise((r) => setTimeout(r, 5000));
  for (;;) {
    const [cssX, cssY] = [(w / 2 + x * scale) / ratio, (h / 2 - y * scale) / ratio];
    if (pointer === 'touch') {
      await page.touchscreen.tap(cssX, cssY);
    } else {
      await page.mouse.click(cssX, cssY);
    }
    await new Promise((r) => setTimeout(r, 300));
    if (!(await ask(page, { cmd: 'ads', state: true })).fullscreen) break;
    if (Date.now() > closeBy) {
      throw new Error(`the ${ad.format} ad (${ad.unit}) did not close on a tap on Close`);
    }
    await new Promise((r) => setTimeout(r, 700));
  }
  check(true, `the ${ad.format} ad watched and closed with a ${pointer === 'touch' ? 'tap' : 'click'}`);
}

/// The title a result panel shows.
async function checkPanelTitle(page, titlePath, wanted) {
  const title = await ask(page, { cmd: 'get', path: `${titlePath}.text.text` });
  check(title.ok && title.value === wanted, `the panel says "${title.value}"`);
}

async function phoneRun() {
  console.log('phone run: 390x844 at 3x, touch');
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const saveConsole = await withConsole(page, 'phone');
    try {
      const seconds = await openToMenu(page);
      check(true, `the menu on a phone after ${seconds.toFixed(1)} s`);
      const canvas = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
      check(canvas[0] === 1170 && canvas[1] === 2532, `the canvas has the phone's pixels (${canvas.join('x')})`);
      await shoot(page, 'phone-menu', { skyAtTop: true });
      const active = (p) => ({ cmd: 'get', path: `${p}.activeInHierarchy` });
      const fingers = await Fingers.on(page);
      const log = (line) => console.log(`    ${line}`);
      await tap(page, '/Canvas/Main_Menu_Panel/Play');
      await closeAdIfShown(page, 4);
      await waitFor(page, active('/Canvas/Mode_Selection'), (a) => a.value === true, 10, 'the modes after Play');
      await tap(page, '/Canvas/Mode_Selection/Mode_1');
      await closeAdIfShown(page, 1.5);
      await waitFor(page, active('/Canvas/Level_Selection_1'), (a) => a.value === true, 10, 'the levels of city roads');
      await tap(page, '/Canvas/Level_Selection_1/Levels/0');
      await closeAdIfShown(page, 1.5);
      await waitFor(page, active('/Canvas/Objective_Panels/Objective_Panel_1'), (a) => a.value === true, 20,
        'level 1 after its button');
      check(true, 'Play, city roads and level 1 tapped: its objective shows');

      // Level 1 played with the fingers, its objective's OK first. Once the
      // clock runs the phone is turned on its side and back, mid-level.
      const road = readWalkthrough(repo, 'road_00.json');
      const okAt = road.steps.findIndex((s) => s.path === 'GameManager.m_startTimer');
      const closeAd = (p) => closeAdIfShown(p, 0.05);
      await playByTouch(page, fingers, road.steps.slice(0, okAt + 1),
        { root: repo, name: 'road_00.json', log, closeAd });
      check(true, 'the objective\'s OK tapped: the level\'s clock runs');
      await shoot(page, 'phone-level0', { machineNearCentre: true });
      await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await page.waitForFunction(() => window.Module.canvas.width === 2532, { timeout: wall(10) * 1000 })
        .catch(() => {});
      await new Promise((r) => setTimeout(r, 1000));
      const turned = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
      check(turned[0] === 2532 && turned[1] === 1170, `turned on its side, the canvas is ${turned.join('x')}`);
      await shoot(page, 'phone-level0-landscape', { machineNearCentre: true });
      await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await page.waitForFunction(() => window.Module.canvas.width === 1170, { timeout: wall(10) * 1000 });

      await playByTouch(page, fingers, road.steps.slice(okAt + 1),
        { root: repo, name: 'road_00.json', log, closeAd, firstStep: okAt + 2 });
      await waitUntilValue(page, '/Canvas/Complete_Panel.activeInHierarchy', true, road.max_seconds,
        'the complete panel of level 1');
      await checkPanelTitle(page, '/Canvas/Complete_Panel/Title', 'Level complete');
      await new Promise((r) => setTimeout(r, 500));
      await shoot(page, 'phone-level0-complete', {});
      check(true, 'level 1 won by touch');

      // Home, then house building: its lock opened by watching the rewarded
      // ad, and house level 1 won by touch, walking and driving with the
      // on-screen buttons.
      await tap(page, '/Canvas/Complete_Panel/Home');
      await closeAdIfShown(page, 4);
      await waitFor(page, active('/Canvas/Main_Menu_Panel'), (a) => a.value === true, 20, 'the menu after Home');
      await tap(page, '/Canvas/Main_Menu_Panel/Play');
      await closeAdIfShown(page, 4);
      await waitFor(page, active('/Canvas/Mode_Selection'), (a) => a.value === true, 10, 'the modes after Play');
      await tap(page, '/Canvas/Mode_Selection/Mode_Lock_2/Watch_Ad');
      await closeAdIfShown(page, 10);
      await waitFor(page, active('/Canvas/Mode_Selection/Mode_Lock_2'), (a) => a.value === false, 10,
        'house building unlocked after the rewarded ad');
      check(true, 'house building unlocked by a rewarded ad watched and closed by taps');
      // The walkthrough's steps from the mode screen on (it starts at the menu).
      const house = readWalkthrough(repo, 'house_0.json');
      const modes = house.steps.findIndex((s) => s.path === '/Canvas/Mode_Selection/Mode_Lock_2.active');
      await playByTouch(page, fingers, house.steps.slice(modes), {
        root: repo, name: 'house_0.json', log, closeAd, firstStep: modes + 1,
        drivingControls: '/Canvas/Driving_Controls/Touch_Buttons',
        trace: process.env.WEB_TEST_TRACE === '1',
      });
      await waitUntilValue(page, house.result.path, house.result.equals, house.max_seconds,
        'the complete panel of house level 1');
      await checkPanelTitle(page, '/Canvas/LevelComplete_Panel/Title', 'House complete');
      await new Promise((r) => setTimeout(r, 500));
      await shoot(page, 'phone-house0-complete', {});
      check(true, 'house level 1 won by touch');
    } catch (error) {
      await page.screenshot({ path: path.join(outDir, 'phone-failed.png') }).catch(() => {});
      throw error;
    } finally {
      saveConsole();
    }
  } finally {
    await browser.close();
  }
}

// WEB_TEST_RUNS=phone (or desktop) plays one run only, while working on it.
const runs = (process.env.WEB_TEST_RUNS || 'desktop,phone').split(',');
for (const [name, run] of [['desktop', desktopRun], ['phone', phoneRun]]) {
  if (!runs.includes(name)) continue;
  try {
    await run();
  } catch (error) {
    check(false, `${name} run: ${error && error.stack ? error.stack : error}`);
  }
}
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
