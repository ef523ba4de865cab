// Plays a walkthrough's steps in the page as a player's fingers would: every
// button is found where the layout draws it and touched there, through
// Chromium's touch input, and the game is only read (as a player watches the
// screen) through the protocol's `get`. A step that no finger can play (keys,
// `call`, `set`, the ad network's shortcuts) stops the run, naming the step.
//
// Times are the game's own: `hold`, `wait` and the limits of `wait_until`
// count seconds of `Time.time`, whatever the page's frame rate.
import fs from 'node:fs';
import path from 'node:path';

export async function ask(page, command) {
  return page.evaluate((c) => window.roadworks.ask(c), command);
}

/// Several protocol commands in one trip to the page.
async function askAll(page, commands) {
  return page.evaluate((cs) => Promise.all(cs.map((c) => window.roadworks.ask(c))), commands);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function read(page, valuePath) {
  const answer = await ask(page, { cmd: 'get', path: valuePath });
  return answer.ok ? answer.value : undefined;
}

export async function gameTime(page) {
  const t = await read(page, 'Time.time');
  if (typeof t !== 'number') throw new Error('the game clock (Time.time) cannot be read');
  return t;
}

/// Equality as the protocol's `until` has it: numbers equal when they round
/// to the same single-precision float, arrays entry by entry, objects key by key.
export function sameValue(a, b) {
  if (typeof a === 'number' && typeof b === 'number') {
    return a === b || Math.fround(a) === Math.fround(b);
  }
  if (Array.isArray(a) && Array.isArray(b)) {
    return a.length === b.length && a.every((v, i) => sameValue(v, b[i]));
  }
  if (a && b && typeof a === 'object' && typeof b === 'object' && !Array.isArray(a) && !Array.isArray(b)) {
    const keys = Object.keys(b);
    return Object.keys(a).length === keys.length && keys.every((k) => sameValue(a[k], b[k]));
  }
  return a === b;
}

/// Waits until `accept()` is true or `seconds` of game time have passed
/// since the call; the last value read, or an error saying what was awaited.
async function untilGame(page, seconds, poll, what) {
  const start = await gameTime(page);
  let last;
  for (;;) {
    const [value, now] = await poll();
    if (value.met) return value.last;
    last = value.last;
    if (now - start > seconds) {
      throw new Error(`${what}: not within ${seconds} s of game time (last read ${JSON.stringify(last)})`);
    }
    await sleep(15);
  }
}

/// Polls `valuePath` until it equals `wanted`, within `seconds` of game time.
export async function waitUntilValue(page, valuePath, wanted, seconds, what = `${valuePath} = ${JSON.stringify(wanted)}`) {
  return untilGame(page, seconds, async () => {
    const [value, clock] = await askAll(page, [{ cmd: 'get', path: valuePath }, { cmd: 'get', path: 'Time.time' }]);
    const v = value.ok ? value.value : undefined;
    return [{ met: value.ok && sameValue(v, wanted), last: value.ok ? v : value.error }, clock.value];
  }, what);
}

export async function waitGameSeconds(page, seconds) {
  const start = await gameTime(page);
  while ((await gameTime(page)) - start < seconds) await sleep(10);
}

/// The fingers on the touch screen, each its own touch point (puppeteer's
/// touch handles): a finger can stay down on the gas while another steers.
export class Fingers {
  constructor(page) {
    this.page = page;
    this.down_ = new Map(); // our number -> puppeteer's handle
    this.next = 1;
  }

  static async on(page) {
    return new Fingers(page);
  }

  /// A new finger down at CSS pixels (x, y); its number.
  async press(x, y) {
    const handle = await this.page.touchscreen.touchStart(x, y);
    const id = this.next++;
    this.down_.set(id, handle);
    return id;
  }

  /// That finger lifted; the others stay down.
  async release(id) {
    const handle = this.down_.get(id);
    if (!handle) return;
    this.down_.delete(id);
    await handle.end();
  }

  async releaseAll() {
    for (const id of [...this.down_.keys()]) await this.release(id);
  }

  async tap(x, y) {
    const id = await this.press(x, y);
    await this.release(id);
  }
}

/// The centre of the button at `piecePath` in CSS pixels, from the layout the
/// game draws now; throws, naming the path, when it is not on the screen or
/// something else is drawn over it.
export async function pieceCentre(page, piecePath) {
  const [width, height, css] = await page.evaluate(() =>
    [window.Module.canvas.width, window.Module.canvas.height, window.Module.canvas.clientWidth]);
  const layout = await ask(page, { cmd: 'layout', size: `${width}x${height}` });
  if (!layout.ok) throw new Error(`layout: ${layout.error}`);
  const piece = layout.pieces.find((p) => p.path === piecePath && (p.kind === 'button' || p.kind === 'wheel'));
  if (!piece) throw new Error(`${piecePath}: no button there on the ${width}x${height} screen`);
  const [x, y, w, h] = piece.rect;
  if (x < 0 || y < 0 || x + w > width || y + h > height) {
    throw new Error(`${piecePath}: its rectangle [${piece.rect}] is not inside the ${width}x${height} screen`);
  }
  if (!piece.input) {
    throw new Error(`${piecePath}: at [${piece.rect}] a finger does not reach it (covered by ${piece.covered_by})`);
  }
  const ratio = width / css;
  return { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio, rect: piece.rect };
}

// --- driving by touch ----------------------------------------------------------

const toRadians = (d) => (d * Math.PI) / 180;

/// The heading error from the vehicle's forward to the target on the ground,
/// radians, right turns positive (the forward of euler angles in degrees,
/// yaw about y after pitch about x).
function headingError(euler, position, target) {
  const [ex, ey] = [toRadians(euler[0]), toRadians(euler[1])];
  const forward = [Math.cos(ex) * Math.sin(ey), Math.cos(ex) * Math.cos(ey)];
  const to = [target[0] - position[0], target[2] - position[2]];
  const right = [forward[1], -forward[0]];
  return Math.atan2(to[0] * right[0] + to[1] * right[1], to[0] * forward[0] + to[1] * forward[1]);
}

/// Drives `vehicle` to `target` ([x, y, z]) with the on-screen pedals and
/// steering buttons of `controls` (a path holding Gas, Brake, Left, Right),
/// watching only the vehicle's position and rotation; stops within
/// `tolerance` metres. Fingers stay down on a pedal while another steers.
export async function driveByTouch(page, fingers, { vehicle, target, tolerance = 1.5, seconds = 60, controls, trace: print = false }) {
  const buttons = {};
  for (const name of ['Gas', 'Brake', 'Left', 'Right']) {
    buttons[name] = await pieceCentre(page, `${controls}/${name}`);
  }
  const held = {}; // name -> finger id
  const hold = async (name, wanted) => {
    if (wanted && !held[name]) held[name] = await fingers.press(buttons[name].x, buttons[name].y);
    if (!wanted && held[name]) {
      await fingers.release(held[name]);
      delete held[name];
    }
  };
  const start = await gameTime(page);
  let previous = null;
  let speed = 0; // m/s along the forward, from the last two readings
  let yawRate = 0; // radians a second, right turns positive
  let reversing = false;
  let stuckSince = null; // game time from which the gas has not moved it
  let backUpUntil = -1;
  const trace = []; // one line a game second, for the failure's message
  let traced = -1;
  try {
    for (;;) {
      const [pos, rot, clock] = await askAll(page, [
        { cmd: 'get', path: `${vehicle}.position` },
        { cmd: 'get', path: `${vehicle}.eulerAngles` },
        { cmd: 'get', path: 'Time.time' },
      ]);
      if (!pos.ok || !rot.ok) throw new Error(`${vehicle}: cannot be watched (${pos.error ?? rot.error})`);
      const [p, e, t] = [pos.value, rot.value, clock.value];
      const [ex, ey] = [toRadians(e[0]), toRadians(e[1])];
      const forward = [Math.cos(ex) * Math.sin(ey), Math.cos(ex) * Math.cos(ey)];
      if (previous && t > previous.t) {
        const dt = t - previous.t;
        speed = ((p[0] - previous.p[0]) * forward[0] + (p[2] - previous.p[2]) * forward[1]) / dt;
        let turn = ey - previous.yaw;
        turn = Math.atan2(Math.sin(turn), Math.cos(turn));
        yawRate = turn / dt;
      }
      if (!previous || t > previous.t) previous = { p, t, yaw: ey };
      const distance = Math.hypot(target[0] - p[0], target[2] - p[2]);
      const kmh = speed * 3.6;
      if (Math.floor(t - start) > traced) {
        traced = Math.floor(t - start);
        trace.push(`${traced} s: at [${p.map((v) => v.toFixed(1))}] turned [${e.map((v) => v.toFixed(0))}], ` +
          `${kmh.toFixed(1)} km/h, ${distance.toFixed(1)} m to go, holding ${Object.keys(held).join('+') || 'nothing'}`);
        if (print) console.log(trace[trace.length - 1]);
      }
      if (t - start > seconds) {
        throw new Error(`drive to [${target}]: not there within ${seconds} s of game time ` +
          `(${distance.toFixed(1)} m away); the last seconds:\n      ${trace.slice(-12).join('\n      ')}`);
      }
      if (distance <= tolerance) {
        await hold('Gas', false);
        await hold('Left', false);
        await hold('Right', false);
        // The brake pedal stops the vehicle; held when stopped it would reverse.
        await hold('Brake', Math.abs(kmh) > 0.5);
        if (Math.abs(kmh) <= 0.5) return { distance, seconds: t - start };
        await sleep(5);
        continue;
      }
      const error = headingError(e, p, target);
      // Where the heading will be in a moment: the steering lets go slowly.
      const coming = error - yawRate * 0.5;
      if (held.Gas && Math.abs(kmh) < 1.5) stuckSince ??= t;
      else stuckSince = null;
      if (stuckSince !== null && t - stuckSince > 1.5) {
        backUpUntil = t + 2; // against something: back away from it
        stuckSince = null;
      }
      if (!reversing && Math.abs(error) > toRadians(110) && distance < 8) reversing = true;
      else if (reversing && (Math.abs(error) < toRadians(45) || distance > 12)) reversing = false;
      if (reversing || t < backUpUntil) {
        // Backing up: the brake pedal reverses once stopped; the wheels steer
        // the tail the other way.
        await hold('Gas', false);
        await hold('Brake', kmh > -5);
        await hold('Left', error > 0);
        await hold('Right', error < 0);
      } else {
        const turning = Math.abs(coming) > toRadians(3);
        await hold('Left', turning && coming < 0);
        await hold('Right', turning && coming > 0);
        // Slow enough to stop in the distance left, and in sharp turns.
        const wanted = Math.min(12, 3 + 3.6 * Math.sqrt(2 * 0.8 * Math.max(0, distance - tolerance / 2)),
          Math.abs(error) > toRadians(30) ? 6 : 12);
        await hold('Brake', kmh > wanted + 3);
        await hold('Gas', kmh < wanted - 1);
      }
      await sleep(5);
    }
  } finally {
    for (const name of Object.keys(held)) await hold(name, false);
  }
}

// --- the player ------------------------------------------------------------------

/// Game seconds an `expect` waits for its value to show.
const kExpectGrace = 0.25;

/// Reads a walkthrough from content/walkthroughs (relative to `root`).
export function readWalkthrough(root, file) {
  return JSON.parse(fs.readFileSync(path.join(root, 'content', 'walkthroughs', file), 'utf8'));
}

/// Plays `steps` by touch. `options.root` is the repository (for `include`),
/// `options.drivingControls` the path of the pedals and steering buttons for
/// `drive`, `options.log` takes one line per step, `options.firstStep` is the
/// number of the first step in its file (for the names of steps), and
/// `options.closeAd(page)` closes a full-screen ad when one shows: it lies over
/// every button, so a player closes it before touching anything else.
export async function playByTouch(page, fingers, steps, options) {
  const { root, name = 'walkthrough', log = () => {}, firstStep = 1, closeAd = async () => {} } = options;
  const held = new Map(); // piece path -> finger id
  const flat = [];
  const expand = (list, from, first = 1) => {
    for (const [i, step] of list.entries()) {
      if (step.do === 'include') {
        expand(readWalkthrough(root, step.file).steps, `${step.file}`);
      } else {
        flat.push({ step, where: `${from} step ${first + i} (${step.do})` });
      }
    }
  };
  expand(steps, name, firstStep);
  try {
    for (const { step, where } of flat) {
      const fail = (why) => {
        throw new Error(`${where}: ${why}`);
      };
      try {
        if (['click', 'press', 'hold', 'drive'].includes(step.do)) await closeAd(page);
        switch (step.do) {
          case 'click': {
            const at = await pieceCentre(page, step.path);
            await fingers.tap(at.x, at.y);
            break;
          }
          case 'press': {
            const at = await pieceCentre(page, step.path);
            if (held.has(step.path)) fail(`${step.path} is already held`);
            held.set(step.path, await fingers.press(at.x, at.y));
            break;
          }
          case 'release': {
            if (!held.has(step.path)) fail(`${step.path} was not pressed by a finger`);
            await fingers.release(held.get(step.path));
            held.delete(step.path);
            break;
          }
          case 'hold': {
            const at = await pieceCentre(page, step.path);
            const id = await fingers.press(at.x, at.y);
            await waitGameSeconds(page, step.seconds);
            await fingers.release(id);
            break;
          }
          case 'wait':
            await waitGameSeconds(page, step.seconds);
            break;
          case 'wait_until':
            await waitUntilValue(page, step.path, step.equals, step.max_seconds);
            break;
          case 'expect': {
            // A touch reaches the game with its next frame, not at once as
            // the protocol's input does: what a step expects after one may
            // take that long to show.
            const answer = await ask(page, { cmd: 'get', path: step.path });
            if (!answer.ok) fail(answer.error);
            await waitUntilValue(page, step.path, step.equals, kExpectGrace,
              `${step.path} = ${JSON.stringify(step.equals)}`);
            break;
          }
          case 'drive': {
            if (!options.drivingControls) fail('no on-screen driving controls are known for this scene');
            let target = step.to;
            if (step.to_object) {
              target = await read(page, `${step.to_object}.position`);
              if (!Array.isArray(target)) fail(`${step.to_object} has no position`);
            }
            const vehicle = step.vehicle.split(':')[0];
            const done = await driveByTouch(page, fingers, {
              vehicle, target, tolerance: step.tolerance ?? 1.5, seconds: step.max_seconds ?? 60,
              controls: options.drivingControls,
            });
            log(`${where}: ${vehicle} at [${target.map((v) => v.toFixed(1))}] by touch ` +
              `(${done.distance.toFixed(1)} m off, ${done.seconds.toFixed(1)} s)`);
            continue;
          }
          default:
            fail(`"${step.do}" cannot be played by touch`);
        }
      } catch (error) {
        if (error.message.startsWith(where)) throw error;
        throw new Error(`${where}: ${error.message}`);
      }
      log(`${where}${step.path ? ` ${step.path}` : ''}`);
    }
  } finally {
    // Whatever is still held is let go, as a hand leaves the screen.
    for (const id of held.values()) await fingers.release(id);
  }
}
