// SPDX-License-Identifier: GPL-3.0-or-later
// Places of the board's layout that the page tests look at, in the board's
// pixels (twips / 15) from its top left, and where the page shows them.

// The board at full size.
export const kBoard = { width: 924, height: 645 };

// The Earth's disc: 4680, 2790 twips, 4905 across.
export const kEarth = { left: 312, top: 186, width: 327, height: 327 };

// The caption "Earth" across the disc, Toku(9).
export const kEarthCaption = { left: 352, top: 302, width: 250, height: 85 };

// Each edge piece's hit mark Maru(i), a green circle, and the box of its
// miss mark, the red lines Batu(2i) and Batu(2i + 1) crossing.
export const kMarks = [
  { hit: { left: 432, top: 116, width: 101, height: 89 }, miss: { left: 440, top: 120, width: 84, height: 76 } },
  { hit: { left: 228, top: 324, width: 101, height: 89 }, miss: { left: 234, top: 326, width: 84, height: 76 } },
  { hit: { left: 614, top: 268, width: 101, height: 89 }, miss: { left: 624, top: 274, width: 84, height: 76 } },
  { hit: { left: 404, top: 496, width: 101, height: 89 }, miss: { left: 410, top: 500, width: 84, height: 76 } },
];

// A layout box where the page shows the board (its box in the viewport):
// in CSS pixels of the viewport.
export function onPage(board, box) {
  const scale = board.width / kBoard.width;
  return {
    left: board.left + box.left * scale,
    top: board.top + box.top * scale,
    width: box.width * scale,
    height: box.height * scale,
  };
}
