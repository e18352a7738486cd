// SPDX-License-Identifier: GPL-3.0-or-later
// The page tests' player: which pieces are out, where a click reaches one,
// what it earns, a game played in virtual time, and the end's dialogs
// answered through their controls.

// Labels that take clicks; shapes (the Earth, the marks) and lines take none.
export const kClickable = new Set(['Gas', 'Toku', 'Sam', 'Tai']);

// What a click on a piece earns, by its caption: points or a penalty.
export const kEffects = new Map([
  ['Co2', { points: 1, penalty: 0 }],
  ['5Co2', { points: 5, penalty: 0 }],
  ['10Co2', { points: 10, penalty: 0 }],
  ['O 2', { points: 0, penalty: 1 }],
]);

// The piece indexes that rest behind the Earth's disc between pop-outs.
export const kEdgePieces = [0, 1, 2, 3];

export function inside(box, x, y) {
  return x > box.left && x < box.left + box.width && y > box.top && y < box.top + box.height;
}

export function within(outer, box) {
  return (
    box.left >= outer.left &&
    box.top >= outer.top &&
    box.left + box.width <= outer.left + outer.width &&
    box.top + box.height <= outer.top + outer.height
  );
}

export function findLabel(labels, name, index = -1) {
  return labels.find((label) => label.name === name && label.index === index);
}

// A point (CSS pixels of the viewport) in the piece's box that lies in no
// other clickable label's box nor on a hosted control, inside the board: a
// click there reaches the piece whatever the drawing order. Or null.
export function reachPoint(labels, piece, board, controls = []) {
  const others = labels.filter((l) => l !== piece && kClickable.has(l.name));
  for (let gy = 1; gy < 8; ++gy) {
    for (let gx = 1; gx < 8; ++gx) {
      const x = piece.left + (piece.width * gx) / 8;
      const y = piece.top + (piece.height * gy) / 8;
      if (
        inside(board, x, y) &&
        !others.some((o) => inside(o, x, y)) &&
        !controls.some((c) => inside(c, x, y))
      ) {
        return { x, y };
      }
    }
  }
  return null;
}

// The boxes a click on the board must keep clear of: the hosted controls.
export async function controlBoxes(game) {
  return Promise.all(['#start', '#reset', '#hp', '#time'].map((s) => game.box(s)));
}

// Presses "Start" with the mouse; the virtual time of the press.
export async function pressStart(game) {
  await game.page.click('#start');
  await game.waitFor(() => document.querySelector('#start').disabled, '"Start" to be disabled');
  return game.now();
}

// Plays from now until `end` virtual ms after `startedAt`, in steps of
// `step` ms, clicking one carbon dioxide piece a step while fewer than
// `pointsWanted` points are scored. The points and the clicks made.
export async function playUntil(game, startedAt, end, { pointsWanted = Infinity, step = 200 } = {}) {
  const board = await game.box('#board');
  const controls = await controlBoxes(game);
  let points = 0;
  const clicks = [];
  for (;;) {
    const now = await game.now();
    if (now >= startedAt + end) {
      break;
    }
    if (points < pointsWanted) {
      const labels = await game.labels();
      for (const piece of labels.filter((l) => l.name === 'Gas')) {
        const effect = kEffects.get(piece.caption);
        const at = effect && effect.points > 0 && reachPoint(labels, piece, board, controls);
        if (at) {
          await game.page.mouse.click(at.x, at.y);
          points += effect.points;
          clicks.push({ at: now - startedAt, index: piece.index, caption: piece.caption });
          break;
        }
      }
    }
    await game.advance(Math.min(step, startedAt + end - now));
  }
  return { points, clicks };
}

// Waits for the dialog of `kind` ("message", "yesno", "name") whose text
// passes `textTest`, open in the page; its {kind, title, text}.
export async function untilDialog(game, kind, what, textTest = () => true) {
  const selector = kind === 'name' ? '#name-dialog' : '#message-dialog';
  await game.waitFor(
    ({ kind, selector }) => {
      const d = window.kelvoraTest?.dialog();
      return !!d && d.kind === kind && document.querySelector(selector)?.open === true;
    },
    `the ${what}`,
    { kind, selector },
  );
  const dialog = await game.dialog();
  if (!textTest(dialog.text)) {
    throw new Error(`the ${what} says ${JSON.stringify(dialog.text)}`);
  }
  return dialog;
}

// Line ends as the dialogs show them, CR LF or LF, made LF.
export function lines(text) {
  return text.replace(/\r\n/g, '\n');
}

export const kTitle = '二酸化炭素';
export const kPlayOn = 'ゲームを続けますか？';
export const kRankingHead = '＊＊＊ランキング＊＊＊';

// Types a name into the open prompt, as committed text (as an input method
// gives it), and presses OK. One character at a time: over WebDriver BiDi a
// character is all that puppeteer sends at once.
export async function answerName(game, name) {
  await game.page.focus('#name-input');
  await game.page.evaluate(() => document.querySelector('#name-input').select());
  for (const character of name) {
    await game.page.keyboard.sendCharacter(character);
  }
  await game.page.click('#name-ok');
  await game.waitFor(() => !document.querySelector('#name-dialog').open, 'the name prompt to close');
}

// Presses a button of the message dialog and waits for it to close or to
// show the next question.
export async function press(game, button) {
  const before = JSON.stringify(await game.dialog());
  await game.page.click(button);
  await game.waitFor(
    (before) => {
      const d = window.kelvoraTest?.dialog() ?? null;
      return d === null || JSON.stringify(d) !== before;
    },
    `the dialog to answer ${button}`,
    before,
  );
}

// Answers the end of a game whose score reaches the top ten: the name, the
// table, the question. What each dialog said.
export async function answerEnd(game, { name, playOn }) {
  const prompt = await untilDialog(game, 'name', 'name prompt');
  await answerName(game, name);
  const table = await untilDialog(game, 'message', 'ranking table', (t) => t.startsWith(kRankingHead));
  await press(game, '#dialog-ok');
  const question = await untilDialog(game, 'yesno', 'continue question', (t) => t === kPlayOn);
  await press(game, playOn ? '#dialog-yes' : '#dialog-no');
  return { prompt, table, question };
}
