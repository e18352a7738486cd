// SPDX-License-Identifier: GPL-3.0-or-later
// What every part of the page's side of the game shares (the parts are the
// scripts index.html loads, this one first and page.js last): the page's
// one namespace, KelvoraPage, and in it the numbers and names the module
// hands over, an element by its id and a colour as CSS.
'use strict';

const KelvoraPage = (() => {
  // The numbers and names the page shares with the module, which hands
  // them over once at its start (web/page_bridge.cpp), group by group: the
  // kinds of event (Kind), of dialog (Dialog) and their answers (Answer),
  // the canvases (Canvas), what became of a loaded ranking file (Load), the
  // ranking's storage (Storage), and the style sheet's custom properties
  // (Colour, Length). Asking for one the module has not given is a fault of
  // the page's, and fails loudly. The page names its events' kinds, and
  // they are numbered as the module takes them, so that an event may be
  // queued before the module has started.
  const given = {};
  const known = (group) => new Proxy(given[group] = {}, {
    get(values, name) {
      if (!(name in values)) {
        throw new Error(`the module gave the page no ${group}.${String(name)}`);
      }
      return values[name];
    },
  });
  const Kind = known('Kind');
  const Dialog = known('Dialog');
  const Answer = known('Answer');
  const Canvas = known('Canvas');
  const Load = known('Load');
  const Storage = known('Storage');
  const $ = (id) => document.getElementById(id);
  function colour(c) {
    return `rgb(${c & 255},${(c >> 8) & 255},${(c >> 16) & 255})`;
  }
  function define(name, value) {
    const [group, key] = name.split('.');
    (given[group] ??= {})[key] = value;
    if (group === 'Colour') {
      document.documentElement.style.setProperty(`--${key}`, colour(value));
    } else if (group === 'Length') {
      document.documentElement.style.setProperty(`--${key}`, String(value));
    } else if (name === 'Storage.key') {
      $('save-ranking').download = value;
    }
  }

  return {Kind, Dialog, Answer, Canvas, Load, Storage, define, $, colour};
})();
