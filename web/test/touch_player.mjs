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

import { ask, askAll, gameTime, pieceCentre, read, sleep } from './page_game.mjs';
import { driveByTouch } from './touch_driver.mjs';

export { ask, gameTime, pieceCentre } from './page_game.mjs';
export { driveByTouch } from './touch_driver.mjs';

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

/// Waits until `poll()` says its value is met or `seconds` of game time have
/// passed since the call; the last value read, or an error saying what was
/// awaited. `watch(elapsed)`, when given, is asked for a line once a game
/// second: the error ends with the last of them (what else was seen meanwhile).
async function untilGame(page, seconds, poll, what, watch = null) {
  const start = await gameTime(page);
  const seen = [];
  let watched = -1;
  let last;
  for (;;) {
    const [value, now] = await poll();
    if (value.met) return value.last;
    last = value.last;
    if (watch && Math.floor(now - start) > watched) {
      watched = Math.floor(now - start);
      seen.push(await watch(now - start));
    }
    if (now - start > seconds) {
      throw new Error(`${what}: not within ${seconds} s of game time (last read ${JSON.stringify(last)})` +
        (seen.length ? `; meanwhile:\n      ${seen.slice(-12).join('\n      ')}` : ''));
    }
    await sleep(15);
  }
}

/// Polls `valuePath` until it equals `wanted`, within `seconds` of game time.
export async function waitUntilValue(page, valuePath, wanted, seconds,
  what = `${valuePath} = ${JSON.stringify(wanted)}`, watch = null) {
  return untilGame(page, seconds, async () => {
    const [value, clock] = await askAll(page, [{ cmd: 'get', path: valuePath }, { cmd: 'get', path: 'Time.time' }]);
    const v = value.ok ? value.value : undefined;
    return [{ met: value.ok && sameValue(v, wanted), last: value.ok ? v : value.error }, clock.value];
  }, what, watch);
}

export async function waitGameSeconds(page, seconds) {
  const start = await gameTime(page);
  while ((await gameTime(page)) - start < seconds) await sleep(10);
}

/// The fingers on the touch screen, each its own touch point of Chromium's
/// touch input (the DevTools protocol's touch events, as puppeteer sends
/// them): a finger can stay down on the gas while another steers.
///
/// A finger goes down or up at once, without waiting for the page to answer:
/// a busy page takes touches between two frames and answers a frame later, so
/// a driver that waited for each would see one frame in three. `settled()`
/// waits for every touch sent so far to have been taken.
export class Fingers {
  constructor(page, session) {
    this.page = page;
    this.session = session;
    this.down_ = new Map(); // our number -> its touch point
    this.next = 1;
    this.sent_ = [];
    this.error_ = null;
  }

  static async on(page) {
    return new Fingers(page, await page.createCDPSession());
  }

  send_(type, point) {
    const sent = this.session.send('Input.dispatchTouchEvent', { type, touchPoints: [point], modifiers: 0 })
      .catch((error) => {
        this.error_ ??= error;
      });
    this.sent_.push(sent);
  }

  /// A new finger down at CSS pixels (x, y); its number.
  async press(x, y) {
    const id = this.next++;
    const point = { x: Math.round(x), y: Math.round(y), radiusX: 0.5, radiusY: 0.5, force: 0.5, id };
    this.down_.set(id, point);
    this.send_('touchStart', point);
    return id;
  }

  /// That finger lifted; the others stay down.
  async release(id) {
    const point = this.down_.get(id);
    if (!point) return;
    this.down_.delete(id);
    this.send_('touchEnd', point);
  }

  /// Waits until the page has taken every touch sent so far; throws when one failed.
  async settled() {
    const sent = this.sent_;
    this.sent_ = [];
    await Promise.all(sent);
    if (this.error_) throw new Error(`a touch did not reach the page: ${this.error_.message}`);
  }

  async releaseAll() {
    for (const id of [...this.down_.keys()]) await this.release(id);
    await this.settled();
  }

  /// A finger down, then up once the page has taken it.
  async tap(x, y) {
    const id = await this.press(x, y);
    await this.settled();
    await this.release(id);
    await this.settled();
  }
}

// --- the player ------------------------------------------------------------------

/// Game seconds an `expect` waits for its value to show.
const kExpectGrace = 0.25;

/// Reads a walkthrough from content/walkthroughs (relative to `root`).
export function readWalkthrough(root, file) {
  return JSON.parse(fs.readFileSync(path.join(root, 'content', 'walkthroughs', file), 'utf8'));
}

/// The tag of the trigger that parks a level's vehicle (the house levels
/// end when the vehicle's collider meets it).
const kParkTag = 'Parking';

const levelOf = (objectPath) => objectPath.slice(0, objectPath.lastIndexOf('/')) || '/';

/// The park trigger beside `vehicle` in its level: the object tagged
/// "Parking", its box's middle on the ground, its yaw and its half sizes
/// (across, along); null when there is none.
async function parkTrigger(page, vehicle) {
  const children = await read(page, `${levelOf(vehicle)}.children`);
  if (!Array.isArray(children)) return null;
  const tags = await askAll(page, children.map((c) => ({ cmd: 'get', path: `${c.path}.tag` })));
  const found = children.filter((c, i) => tags[i].ok && tags[i].value === kParkTag);
  if (found.length !== 1) return null;
  const where = found[0].path;
  const [position, euler, size, centre] = await askAll(page, [
    { cmd: 'get', path: `${where}.position` },
    { cmd: 'get', path: `${where}.eulerAngles` },
    { cmd: 'get', path: `${where}:BoxCollider.size` },
    { cmd: 'get', path: `${where}:BoxCollider.center` },
  ]);
  if (![position, euler, size, centre].every((a) => a.ok)) return null;
  const yaw = (euler.value[1] * Math.PI) / 180;
  const [cx, cz] = [centre.value[0], centre.value[2]];
  return {
    path: where,
    centre: [position.value[0] + cx * Math.cos(yaw) + cz * Math.sin(yaw),
      position.value[2] - cx * Math.sin(yaw) + cz * Math.cos(yaw)],
    yaw,
    half: [size.value[0] / 2, size.value[2] / 2],
  };
}

/// One line on where `vehicle` is now, for a failure's message.
async function whereIs(page, vehicle, elapsed) {
  const [pos, rot] = await askAll(page, [
    { cmd: 'get', path: `${vehicle}.position` },
    { cmd: 'get', path: `${vehicle}.eulerAngles` },
  ]);
  if (!pos.ok || !rot.ok) return `${elapsed.toFixed(1)} s: ${vehicle} cannot be watched (${pos.error ?? rot.error})`;
  return `${elapsed.toFixed(1)} s: ${vehicle} at [${pos.value[0].toFixed(1)}, ${pos.value[2].toFixed(1)}] ` +
    `turned [${rot.value.map((v) => v.toFixed(0))}]`;
}

/// Plays `steps` by touch. `options.root` is the repository (for `include`),
/// `options.drivingControls` the path of the pedals and steering buttons for
/// `drive`, `options.log` takes one line per step, `options.firstStep` is the
/// number of the first step in its file (for the names of steps), and
/// `options.closeAd(page)` closes a full-screen ad when one shows: it lies over
/// every button, so a player closes it before touching anything else;
/// `options.trace` prints each drive's trace as it goes.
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
  let driven = null; // the vehicle of the last drive, watched while a wait follows
  try {
    for (const [index, { step, where }] of flat.entries()) {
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
            await fingers.settled();
            break;
          }
          case 'release': {
            if (!held.has(step.path)) fail(`${step.path} was not pressed by a finger`);
            await fingers.release(held.get(step.path));
            held.delete(step.path);
            await fingers.settled();
            break;
          }
          case 'hold': {
            const at = await pieceCentre(page, step.path);
            const id = await fingers.press(at.x, at.y);
            await fingers.settled();
            await waitGameSeconds(page, step.seconds);
            await fingers.release(id);
            await fingers.settled();
            break;
          }
          case 'wait':
            await waitGameSeconds(page, step.seconds);
            break;
          case 'wait_until':
            // After a drive the vehicle is watched meanwhile: a wait that
            // fails says where it went (a park that missed its place).
            await waitUntilValue(page, step.path, step.equals, step.max_seconds, undefined,
              driven ? (elapsed) => whereIs(page, driven, elapsed) : null);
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
            // A drive after which the gas is held on is the line-up before
            // the park: the vehicle must stop facing the trigger that parks it.
            const next = flat[index + 1]?.step;
            let lineUp = null;
            if (next && next.do === 'press' && next.path === `${options.drivingControls}/Gas`) {
              const trigger = await parkTrigger(page, vehicle);
              if (!trigger) {
                fail(`the gas is held on after this drive, but ${levelOf(vehicle)} holds no park ` +
                  `trigger (an object tagged "${kParkTag}" with a box collider) to line up on`);
              }
              lineUp = { trigger };
            }
            const done = await driveByTouch(page, fingers, {
              vehicle, target, tolerance: step.tolerance ?? 1.5, seconds: step.max_seconds ?? 60,
              controls: options.drivingControls, lineUp, trace: options.trace,
            });
            driven = vehicle;
            log(`${where}: ${vehicle} at [${target.map((v) => v.toFixed(1))}] by touch ` +
              `(${done.distance.toFixed(1)} m off, ${done.seconds.toFixed(1)} s` +
              (lineUp ? `; straight on it passes ${done.miss.toFixed(1)} m from the middle of ${lineUp.trigger.path})` : ')'));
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
    await fingers.settled();
  }
}
