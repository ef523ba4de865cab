// Drives a vehicle with the on-screen pedals and steering buttons, as a
// player's fingers would, watching only where the vehicle is and which way it
// points (the protocol's `get` of its position and rotation).
//
// A button is on or off, so the steering is made proportional by how long
// Left or Right is held: the game turns its steering towards the held button
// at a known rate (the controls' `steerSpeed`, full lock a third of a second
// after a press), so the driver knows where the wheels are and, for each
// frame, holds whichever of Left, nothing or Right leaves the least steering
// owed (wanted but not given so far). Over a few frames that holds each
// button for the share of the time that the wanted steering asks for. The
// wanted steering is the heading error a moment from now (the yaw rate takes
// off what the turn already does), so the vehicle comes round without
// swinging past. The pedals are chosen the same way, from the speed the
// vehicle will have when the choice takes hold.
//
// The driver looks once per frame and answers at once, without waiting for
// the page to take its touches; a touch sent after a look reaches the game
// with the frame after next (the page takes touches between frames), so the
// driver reckons with the choice still to come before making the next.
// Everything is timed by the game's clock (`Time.time`): a slow page runs
// fewer, longer frames (up to six physics steps each), whatever the wall
// clock says.
import { askAll, pieceCentre, sleep } from './page_game.mjs';

const toRadians = (d) => (d * Math.PI) / 180;
const toDegrees = (r) => (r * 180) / Math.PI;
const wrap = (a) => Math.atan2(Math.sin(a), Math.cos(a));
const approach = (from, to, step) => (to > from ? Math.min(to, from + step) : Math.max(to, from - step));

const kCruiseKmh = 16;
const kSlowestKmh = 4; // still moving while it points away from the target
const kPlannedDeceleration = 1.5; // m/s², well inside the brakes
// The furthest a vehicle may roll between two looks: on a page whose frames
// come slowly (or whose touches land late) the cruise speed comes down.
const kMetresPerLook = 0.8;
const kStoppedKmh = 0.5;
const kReverseKmh = 4;
const kSteerLead = 0.3; // game seconds ahead (beyond the touches' delay) that the heading error is judged
const kSpeedWindow = 0.2; // game seconds over which speed and yaw rate are measured
const kLookahead = 4; // metres along the line-up that the driver aims at
const kBackUpMetres = 5; // a line-up that failed backs up this far and tries again
const kStuckSeconds = 1.5;
const kBackUpSeconds = 1.5;
const kFrozenWallSeconds = 120; // no new frame for this long: the page has hung

/// Where the vehicle stands on the ground and which way it points: yaw 0
/// along +z, right turns positive (from euler angles in degrees, yaw about y
/// after pitch about x).
function groundPose(position, euler) {
  const [ex, ey] = [toRadians(euler[0]), toRadians(euler[1])];
  const yaw = Math.atan2(Math.cos(ex) * Math.sin(ey), Math.cos(ex) * Math.cos(ey));
  return { x: position[0], z: position[2], yaw, forward: [Math.sin(yaw), Math.cos(yaw)] };
}

/// The angle from the vehicle's heading to a point on the ground, right positive.
function bearing(pose, point) {
  return wrap(Math.atan2(point[0] - pose.x, point[1] - pose.z) - pose.yaw);
}

/// The vehicle's fixed figures, read once: steering lock, wheel base, width
/// and how fast the controls turn the wheels.
async function vehicleFigures(page, vehicle, controls) {
  const holder = controls.slice(0, controls.lastIndexOf('/'));
  const [lock, base, size, rate, engine, brakes, mass, top] = await askAll(page, [
    { cmd: 'get', path: `${vehicle}:Vehicle.maxSteerAngle` },
    { cmd: 'get', path: `${vehicle}:Vehicle.wheelBase` },
    { cmd: 'get', path: `${vehicle}:BoxCollider.size` },
    { cmd: 'get', path: `${holder}:DrivingControls.steerSpeed` },
    { cmd: 'get', path: `${vehicle}:Vehicle.engineForce` },
    { cmd: 'get', path: `${vehicle}:Vehicle.brakeForce` },
    { cmd: 'get', path: `${vehicle}:Vehicle.mass` },
    { cmd: 'get', path: `${vehicle}:Vehicle.topSpeed` },
  ]);
  const kilograms = mass.ok && mass.value > 0 ? mass.value : 2000;
  const lockRadians = toRadians(Math.min(60, Math.max(5, lock.ok ? lock.value : 32)));
  const wheelBase = base.ok ? base.value : 2.9;
  return {
    lock: lockRadians,
    turningRadius: wheelBase / Math.tan(lockRadians),
    halfWidth: size.ok ? size.value[0] / 2 : 1,
    steerRate: rate.ok && rate.value > 0 ? rate.value : 3,
    // km/h gained or lost a game second: full gas, the brake pedal, coasting.
    gasRate: 3.6 * ((engine.ok ? engine.value : 12000) / kilograms),
    brakeRate: 3.6 * ((brakes.ok ? brakes.value : 20000) / kilograms),
    coastRate: 3.6 * 0.08 * 9.81,
    topKmh: top.ok && top.value > 0 ? top.value : 40,
  };
}

/// The speed, km/h, after `seconds` with `pedal` held from `kmh`, as the
/// game's pedals work: gas pushes forward, the brake pedal brakes a vehicle
/// rolling forward faster than 1 km/h and reverses it below that, and with
/// neither it rolls to rest.
function speedAfter(kmh, pedal, seconds, figures) {
  if (pedal === 'gas') return Math.min(figures.topKmh, kmh + figures.gasRate * seconds);
  if (pedal === 'none') {
    const rest = figures.coastRate * seconds;
    return Math.abs(kmh) <= rest ? 0 : kmh - Math.sign(kmh) * rest;
  }
  const reverseTop = -figures.topKmh / 2;
  if (kmh > 1) {
    const braking = (kmh - 1) / figures.brakeRate;
    if (braking >= seconds) return kmh - figures.brakeRate * seconds;
    return Math.max(reverseTop, 1 - figures.gasRate * (seconds - braking));
  }
  return Math.max(reverseTop, kmh - figures.gasRate * seconds);
}

/// How far the straight line ahead of `pose` passes from the middle of the
/// trigger box `trigger` ({centre: [x, z], ...}), metres; Infinity when the
/// box is not ahead. Gas held on from a stop this close to the line parks.
export function missBy(pose, trigger) {
  const [cx, cz] = trigger.centre;
  const to = [cx - pose.x, cz - pose.z];
  const ahead = to[0] * pose.forward[0] + to[1] * pose.forward[1];
  if (ahead <= 0) return Infinity;
  return Math.abs(to[0] * pose.forward[1] - to[1] * pose.forward[0]);
}

/// Drives `vehicle` to `target` ([x, y, z]) with the pedals and steering
/// buttons of `controls` (a path holding Gas, Brake, Left and Right) and stops
/// within `tolerance` metres, with the wheels straight. With `lineUp`
/// ({trigger: {centre: [x, z], yaw, half: [across, along], path}}) it comes in
/// along the line from the target to the trigger's middle and stops facing
/// it, so that the gas held on from there drives straight into it; a stop
/// that would miss backs up and comes in again. Throws, with the drive's
/// trace (where, heading, speed, what was held, one line a game second), when
/// it is not there within `seconds` of game time.
export async function driveByTouch(page, fingers,
  { vehicle, target, tolerance = 1.5, seconds = 60, controls, lineUp = null, trace: print = false }) {
  const buttons = {};
  for (const name of ['Gas', 'Brake', 'Left', 'Right']) {
    buttons[name] = await pieceCentre(page, `${controls}/${name}`);
  }
  const figures = await vehicleFigures(page, vehicle, controls);
  const goal = [target[0], target[2]];
  let line = null; // the line-up: unit direction from the target to the trigger's middle
  if (lineUp) {
    const [dx, dz] = [lineUp.trigger.centre[0] - goal[0], lineUp.trigger.centre[1] - goal[1]];
    const length = Math.hypot(dx, dz);
    if (length > 0.1) line = [dx / length, dz / length];
  }
  // A trigger no wider than the vehicle is met only dead centre.
  const allowedMiss = lineUp
    ? Math.max(0.3, 0.8 * (Math.min(...lineUp.trigger.half) - figures.halfWidth)) : 0;

  const held = {}; // name -> finger id
  // The fingers that go down or up for a frame, all sent at once.
  const holdOnly = async (wanted) => {
    for (const name of Object.keys(buttons)) {
      if (wanted.includes(name) && !held[name]) {
        held[name] = await fingers.press(buttons[name].x, buttons[name].y);
      } else if (!wanted.includes(name) && held[name]) {
        const id = held[name];
        delete held[name];
        await fingers.release(id);
      }
    }
  };
  const trace = [];
  const note = (line) => {
    trace.push(line);
    if (print) console.log(`      ${line}`);
  };
  const failure = (why) => new Error(`drive to [${target}]: ${why}; the drive so far:\n      ` +
    `${trace.slice(-16).join('\n      ')}`);

  let start = null;
  let last = null; // the previous frame: {t, x, z, yaw}
  const recent = []; // the frames of the last kSpeedWindow game seconds and one before
  // What was chosen after each look, latest last: [steer, pedal]. The frame
  // after a look still runs with the choice before it.
  const chosen = [[0, 'none'], [0, 'none']];
  let lastWall = Date.now();
  let speed = 0; // m/s along the heading, over the last frame
  let yawRate = 0; // radians a game second, right turns positive
  let look = 0.1; // game seconds between two looks, smoothed
  let steer = 0; // where the game's steering is now, -1..1, as the held buttons moved it
  let lastWanted = 0; // the steering wanted for the frame now running
  let owed = 0; // steering wanted but not given so far (wheel-seconds, positive: more right)
  let mode = 'drive'; // or 'reverse' (a target too close to turn to), 'back up'
  let backUpUntil = 0; // game time, or the line-up's distance before the target, that ends a back-up
  let stuckSince = null;
  let traced = -1;
  let stage = '';
  try {
    for (;;) {
      const [pos, rot, clock] = await askAll(page, [
        { cmd: 'get', path: `${vehicle}.position` },
        { cmd: 'get', path: `${vehicle}.eulerAngles` },
        { cmd: 'get', path: 'Time.time' },
      ]);
      if (!pos.ok || !rot.ok) throw failure(`${vehicle} cannot be watched (${pos.error ?? rot.error})`);
      const t = clock.value;
      if (last && t <= last.t) {
        // No new frame yet: the fingers stay as they are.
        if (Date.now() - lastWall > kFrozenWallSeconds * 1000) {
          throw failure(`the game's clock stood at ${t.toFixed(2)} s for ${kFrozenWallSeconds} s`);
        }
        await sleep(8);
        continue;
      }
      lastWall = Date.now();
      start ??= t;
      const pose = groundPose(pos.value, rot.value);
      if (last) {
        const dt = t - last.t;
        // Over a few frames: the physics steps do not fall evenly into frames.
        while (recent.length > 1 && t - recent[1].t >= kSpeedWindow) recent.shift();
        const from = recent[0];
        const span = t - from.t;
        speed = ((pose.x - from.x) * pose.forward[0] + (pose.z - from.z) * pose.forward[1]) / span;
        yawRate = wrap(pose.yaw - from.yaw) / span;
        // The frame just run had the choice made two looks ago.
        const before = steer;
        steer = approach(steer, chosen[chosen.length - 2][0], figures.steerRate * dt);
        // Kept within a frame's worth, so an old debt does not steer now.
        owed = Math.max(-0.05, Math.min(0.05, owed + (lastWanted - (before + steer) / 2) * dt));
        look = 0.7 * look + 0.3 * dt;
      }
      last = { t, x: pose.x, z: pose.z, yaw: pose.yaw };
      recent.push(last);
      // Where the wheels and the speed will be when the next choice takes hold.
      const [pendingSteer, pendingPedal] = chosen[chosen.length - 1];
      const steerThen = approach(steer, pendingSteer, figures.steerRate * look);
      const kmh = speed * 3.6;
      const kmhThen = speedAfter(kmh, pendingPedal, look, figures);
      const distance = Math.hypot(goal[0] - pose.x, goal[1] - pose.z);
      // Along the line-up: metres past the target (negative before it) and to its right.
      const along = line ? (pose.x - goal[0]) * line[0] + (pose.z - goal[1]) * line[1] : -distance;
      const across = line ? (pose.x - goal[0]) * line[1] - (pose.z - goal[1]) * line[0] : 0;
      const aim = line
        ? [goal[0] + line[0] * (along + kLookahead), goal[1] + line[1] * (along + kLookahead)] : goal;
      const off = bearing(pose, aim);

      const elapsed = t - start;
      if (Math.floor(elapsed) > traced || stage) {
        traced = Math.floor(elapsed);
        note(`${elapsed.toFixed(1)} s: at [${pose.x.toFixed(1)}, ${pose.z.toFixed(1)}] heading ` +
          `${toDegrees(pose.yaw).toFixed(0)}° (${toDegrees(off).toFixed(0)}° off), ${kmh.toFixed(1)} km/h, ` +
          `${distance.toFixed(1)} m to go${line ? `, ${Math.abs(across).toFixed(1)} m ${across < 0 ? 'left' : 'right'} of the line` : ''}, ` +
          `wheels ${steer.toFixed(2)}, holding ${Object.keys(held).join('+') || 'nothing'}, ${mode}, ` +
          `a look every ${look.toFixed(2)} s` +
          `${stage ? ` — ${stage}` : ''}`);
        stage = '';
      }
      if (elapsed > seconds) throw failure(`not there within ${seconds} s of game time (${distance.toFixed(1)} m away)`);

      let pedal = 'none'; // 'gas', 'brake' or 'none'
      // Proportional steering on the heading error a moment from now.
      const steeringFor = (error) =>
        Math.max(-1, Math.min(1, (error - yawRate * (kSteerLead + 2 * look)) / figures.lock));
      // The pedal that brings the speed nearest the wanted one by the end of
      // the frame it takes hold in; a pedal must do better than none by half
      // a km/h, or the feet would dance.
      const pedalFor = (wanted) => {
        let bestPedal = 'none';
        let least = Infinity;
        for (const option of ['none', 'gas', 'brake']) {
          const miss = Math.abs(speedAfter(kmhThen, option, look, figures) - wanted) + (option === 'none' ? 0 : 0.5);
          if (miss < least) {
            least = miss;
            bestPedal = option;
          }
        }
        return bestPedal;
      };
      let wantedSteer = 0;
      const stopped = Math.abs(kmh) <= kStoppedKmh;
      if (mode === 'drive' && distance <= tolerance) {
        // There: the wheels straightened and the vehicle stopped. A line-up
        // keeps steering on its line while it still rolls on. The speed is measured over a few frames and lags: the brake is let
        // go while two frames of it would still leave the vehicle rolling,
        // and it rolls to rest from there.
        pedal = speedAfter(kmhThen, 'brake', 2 * look, figures) >= 1 ? 'brake' : 'none';
        if (line && kmh > 3) wantedSteer = steeringFor(off);
        if (stopped && Math.abs(steerThen) < 0.01 && pendingPedal !== 'gas') {
          const miss = lineUp ? missBy(pose, lineUp.trigger) : 0;
          if (miss <= allowedMiss) {
            return { distance, seconds: elapsed, miss: lineUp ? miss : undefined };
          }
          mode = 'back up';
          backUpUntil = along - kBackUpMetres;
          stage = `stopped, but straight on it would pass ${miss.toFixed(1)} m from the middle of ` +
            `${lineUp.trigger.path} (at most ${allowedMiss.toFixed(1)}): backing up`;
        }
      } else {
        const sinOff = Math.sin(Math.abs(off));
        const radius = figures.turningRadius;
        // The full-lock circle towards the target: a target inside it cannot
        // be reached going forward.
        const insideTurn = Math.sqrt(Math.max(0, distance * distance - 2 * radius * distance * sinOff + radius * radius)) <
          radius - 0.7 * tolerance;
        if (mode === 'drive' && !line && Math.abs(off) > toRadians(30) &&
          ((Math.abs(off) > toRadians(110) && distance < 2 * radius) || insideTurn)) {
          mode = 'reverse';
          stage = 'too close to turn to: reversing';
        } else if (mode === 'reverse' && (Math.abs(off) < toRadians(20) || distance > 3 * radius)) {
          mode = 'drive';
        }
        if (mode === 'drive' && line && along > 0) {
          mode = 'back up';
          backUpUntil = -kBackUpMetres;
          stage = `${along.toFixed(1)} m past the target, ${Math.abs(across).toFixed(1)} m beside it: backing up`;
        }
        if (mode === 'drive' && held.Gas && Math.abs(kmh) < 1) stuckSince ??= t;
        else stuckSince = null;
        if (stuckSince !== null && t - stuckSince > kStuckSeconds) {
          mode = 'back up';
          backUpUntil = t + kBackUpSeconds;
          stuckSince = null;
          stage = 'the gas does not move it: backing up';
        }
        if (mode === 'back up') {
          const done = line ? along <= backUpUntil : t >= backUpUntil;
          if (done || elapsed > seconds - 0.5) mode = 'drive';
        }

        if (mode === 'drive') {
          wantedSteer = steeringFor(off);
          // Slow enough to stop at the target, to look often enough, and to
          // turn tightly while pointing away.
          const cruise = Math.max(kSlowestKmh, Math.min(kCruiseKmh, (3.6 * kMetresPerLook) / look));
          const remaining = Math.max(0, distance - 0.5 * tolerance);
          let wanted = Math.min(cruise, 3.6 * Math.sqrt(2 * kPlannedDeceleration * remaining));
          wanted *= Math.max(0.35, Math.cos(Math.min(Math.abs(off), Math.PI / 2)));
          wanted = Math.max(wanted, Math.min(kSlowestKmh, cruise));
          pedal = pedalFor(wanted);
        } else {
          // Backwards: the brake pedal stops it, then reverses it. Reversing
          // from a target too close, the wheels turn the nose towards it; a
          // line-up backing up turns it back along its line (wheels turned
          // the way the nose points off the line swing it back when
          // reversing); a vehicle stuck turns away.
          if (mode === 'reverse') wantedSteer = off > 0 ? -1 : 1;
          else if (line) {
            const offLine = wrap(pose.yaw - Math.atan2(line[0], line[1]));
            wantedSteer = Math.max(-1, Math.min(1, (offLine + yawRate * kSteerLead) / figures.lock));
          } else wantedSteer = off > 0 ? -0.5 : 0.5;
          pedal = pedalFor(-kReverseKmh);
        }
      }

      // The button whose next frame leaves the least steering owed: what the
      // wheels gave short of (or beyond) the wanted steering so far, plus what
      // that frame would add. A small wanted steering is so given as Left or
      // Right held for its share of the frames.
      const owedThen = owed + (lastWanted - (steer + steerThen) / 2) * look;
      let choice = 0;
      let best = Infinity;
      for (const option of [0, -1, 1]) {
        const next = approach(steerThen, option, figures.steerRate * look);
        const owing = Math.abs(owedThen + (wantedSteer - (steerThen + next) / 2) * look);
        if (owing < best - 1e-9) {
          best = owing;
          choice = option;
        }
      }
      lastWanted = wantedSteer;
      chosen.push([choice, pedal]);
      if (chosen.length > 2) chosen.shift();
      const pressing = [];
      if (choice < 0) pressing.push('Left');
      if (choice > 0) pressing.push('Right');
      if (pedal === 'gas') pressing.push('Gas');
      if (pedal === 'brake') pressing.push('Brake');
      await holdOnly(pressing);
    }
  } catch (error) {
    if (error.message.startsWith(`drive to [${target}]`)) throw error;
    throw failure(error.message);
  } finally {
    await holdOnly([]);
    await fingers.settled();
  }
}
