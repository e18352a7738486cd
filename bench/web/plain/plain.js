// SPDX-License-Identifier: GPL-3.0-or-later
// The browser benchmark's reference page: a plain canvas animation of the
// board's size, drawn whole at every animation frame as the simplest game
// page would, with none of the game: a sky image, a disc that moves, and
// seven captions whose figures change. What the game's page costs is set
// beside what this costs. window.plainFrames counts the frames drawn.
'use strict';

window.plainFrames = 0;
(() => {
  const kWidth = 924;
  const kHeight = 645;
  const canvas = document.getElementById('plain');
  const context = canvas.getContext('2d', {alpha: false});

  // The sky, made once: a gradient with stars, as pixels.
  const picture = new ImageData(kWidth, kHeight);
  let seed = 1;
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      const at = 4 * (y * kWidth + x);
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      const star = seed % 997 === 0 ? 200 : 0;
      picture.data[at] = Math.min(255, star + (y * 40) / kHeight);
      picture.data[at + 1] = Math.min(255, star + (y * 60) / kHeight);
      picture.data[at + 2] = Math.min(255, star + 80 + (y * 100) / kHeight);
      picture.data[at + 3] = 255;
    }
  }
  const sky = document.createElement('canvas');
  sky.width = kWidth;
  sky.height = kHeight;
  sky.getContext('2d').putImageData(picture, 0, 0);

  const captions = [
    {x: 540, y: 60, size: 27, colour: '#00ff00', text: () => 'Co2削減'},
    {x: 668, y: 60, size: 27, colour: '#ff0000', text: () => 'おてつき'},
    {x: 808, y: 60, size: 27, colour: '#00ff00', text: () => '得　点'},
    {x: 540, y: 100, size: 29, colour: '#00ff00', text: (t) => String(Math.floor(t / 250) * 10)},
    {x: 668, y: 100, size: 29, colour: '#ff0000', text: (t) => String(Math.floor(t / 900) * 5)},
    {x: 808, y: 100, size: 29, colour: '#00ff00', text: (t) => String(Math.floor(t / 300) * 5)},
    {x: 138, y: 150, size: 32, colour: '#ff00ff', text: (t) => String(60 - Math.floor(t / 1000) % 61)},
  ];

  function frame(now) {
    window.plainFrames += 1;
    context.drawImage(sky, 0, 0);
    const x = 462 + 150 * Math.cos(now / 1000);
    const y = 380 + 80 * Math.sin(now / 1000);
    context.beginPath();
    context.ellipse(x, y, 60, 60, 0, 0, 2 * Math.PI);
    context.fillStyle = '#2060ff';
    context.fill();
    context.lineWidth = 2;
    context.strokeStyle = '#ffffff';
    context.stroke();
    for (const caption of captions) {
      context.font = `bold ${caption.size}px "VL Gothic", sans-serif`;
      context.fillStyle = caption.colour;
      context.fillText(caption.text(now), caption.x, caption.y);
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
})();
