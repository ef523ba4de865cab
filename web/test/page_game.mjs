// Reading the game in the page, as a player watches the screen: the
// protocol's `get` and `layout`, and the game's own clock. Nothing here
// drives the game.

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function ask(page, command) {
  return page.evaluate((c) => window.roadworks.ask(c), command);
}

/// Several protocol commands in one trip to the page, answered between the
/// same two frames.
export async function askAll(page, commands) {
  return page.evaluate((cs) => Promise.all(cs.map((c) => window.roadworks.ask(c))), commands);
}

/// The value at `valuePath`, or undefined when it cannot be read.
export async function read(page, valuePath) {
  const answer = await ask(page, { cmd: 'get', path: valuePath });
  return answer.ok ? answer.value : undefined;
}

export async function gameTime(page) {
  const t = await read(page, 'Time.time');
  if (typeof t !== 'number') throw new Error('the game clock (Time.time) cannot be read');
  return t;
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
