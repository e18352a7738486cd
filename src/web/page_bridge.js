// SPDX-License-Identifier: GPL-3.0-or-later
// The module's calls into the page, linked into the module with
// --js-library (declared in page_bridge.h). Each forwards to the page's
// `Kelvora` object (page/page.js and the parts it gathers); the bridge itself only moves numbers,
// text and bytes between the module's memory and the page.
'use strict';

const bridge = {
  // (Written with `function`: the linker copies this object out as text.)
  // Text and bytes each way: text from the module arrives as the address of
  // a PageText (its UTF-16 units' address and their count); what the page
  // gives back waits here for the module's copy, of the length it was told.
  $KelvoraBridge: {
    utf16: null,
    given: '',
    givenBytes: null,
    textAt: function(pointer, length) {
      if (!KelvoraBridge.utf16) {
        KelvoraBridge.utf16 = new TextDecoder('utf-16le');
      }
      return KelvoraBridge.utf16.decode(HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length));
    },
    text: function(pageText) {
      return KelvoraBridge.textAt(HEAPU32[pageText >> 2], HEAP32[(pageText >> 2) + 1]);
    },
    give: function(text) {
      KelvoraBridge.given = text;
      return text.length;
    },
    giveBytes: function(bytes) {
      KelvoraBridge.givenBytes = bytes;
      return bytes.length;
    },
    // Numbers into the module's doubles at `out`.
    putNumbers: function(out, numbers) {
      HEAPF64.set(numbers, out >> 3);
    },
  },

  kelvora_page_number: function(name, value) {
    Kelvora.define(KelvoraBridge.text(name), value);
  },
  kelvora_page_text: function(name, value) {
    Kelvora.define(KelvoraBridge.text(name), KelvoraBridge.text(value));
  },
  kelvora_page_given: function() {
    Kelvora.given();
  },
  kelvora_page_copy_text: function(to) {
    const text = KelvoraBridge.given;
    for (let i = 0; i < text.length; ++i) {
      HEAPU16[(to >> 1) + i] = text.charCodeAt(i);
    }
  },
  kelvora_page_copy_bytes: function(to) {
    HEAPU8.set(KelvoraBridge.givenBytes, to);
  },

  kelvora_page_take_event: function(numbers) {
    const event = Kelvora.takeEvent();
    if (!event) {
      return 0;
    }
    KelvoraBridge.give(event.text || '');
    KelvoraBridge.giveBytes(event.bytes || new Uint8Array(0));
    KelvoraBridge.putNumbers(numbers, [event.x || 0, event.y || 0, event.value || 0,
                                       KelvoraBridge.given.length,
                                       KelvoraBridge.givenBytes.length]);
    return event.kind;
  },
  kelvora_page_now: function() {
    return performance.now();
  },
  kelvora_page_wait: function(deadlineMs) {
    return Asyncify.handleAsync(() => Kelvora.wait(deadlineMs));
  },

  kelvora_board_room: function(out, fullWidth, fullHeight) {
    const room = Kelvora.board.room(fullWidth, fullHeight);
    KelvoraBridge.putNumbers(out, [room.width, room.height, room.ratio]);
  },
  kelvora_board_size: function(width, height, cssWidth, cssHeight) {
    Kelvora.board.size(width, height, cssWidth, cssHeight);
  },
  kelvora_board_painted: function() {
    Kelvora.board.painted();
  },

  kelvora_canvas_set_sky: function(pixels, width, height) {
    Kelvora.canvas.setSky(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                          height);
  },
  kelvora_canvas_begin_area: function(left, top, width, height, skyLeft, skyTop, skyWidth,
                                      skyHeight, background) {
    Kelvora.canvas.beginArea(left, top, width, height, skyLeft, skyTop, skyWidth, skyHeight,
                             background);
  },
  kelvora_canvas_begin_item: function(canvas, x, y, left, top, width, height, clip) {
    Kelvora.canvas.beginItem(canvas, x, y, left, top, width, height, clip);
  },
  kelvora_canvas_end: function(canvas) {
    Kelvora.canvas.end(canvas);
  },
  kelvora_canvas_fill_rect: function(canvas, x, y, w, h, colour) {
    Kelvora.canvas.fillRect(canvas, x, y, w, h, colour);
  },
  kelvora_canvas_frame_rect: function(canvas, x, y, w, h, colour, pen) {
    Kelvora.canvas.frameRect(canvas, x, y, w, h, colour, pen);
  },
  kelvora_canvas_ellipse: function(canvas, x, y, w, h, fill, penColour, pen) {
    Kelvora.canvas.ellipse(canvas, x, y, w, h, fill, penColour, pen);
  },
  kelvora_canvas_segment: function(canvas, x1, y1, x2, y2, colour, width) {
    Kelvora.canvas.segment(canvas, x1, y1, x2, y2, colour, width);
  },
  kelvora_canvas_text: function(canvas, text, font, x, y, colour, bold) {
    Kelvora.canvas.text(canvas, KelvoraBridge.text(text), KelvoraBridge.text(font), x, y, colour,
                        bold);
  },

  kelvora_measure: function(text, font, out) {
    const m = Kelvora.measure(KelvoraBridge.text(text), KelvoraBridge.text(font));
    KelvoraBridge.putNumbers(out, [m.width, m.ascent, m.descent]);
  },
  kelvora_advances: function(text, font, out) {
    KelvoraBridge.putNumbers(out, Kelvora.advances(KelvoraBridge.text(text),
                                                   KelvoraBridge.text(font)));
  },

  kelvora_controls_style: function(place, left, top, width, height, caption, font, bold, back) {
    Kelvora.controls.style(place, left, top, width, height, KelvoraBridge.text(caption),
                           KelvoraBridge.text(font), bold, back);
  },
  kelvora_controls_button_state: function(place, enabled) {
    Kelvora.controls.buttonState(place, enabled !== 0);
  },
  kelvora_controls_time_state: function(text, foreColour, visible) {
    Kelvora.controls.timeState(KelvoraBridge.text(text), foreColour, visible !== 0);
  },
  kelvora_controls_focus_time: function() {
    Kelvora.controls.focusTime();
  },
  kelvora_controls_focus: function(place) {
    Kelvora.controls.focus(place);
  },

  kelvora_dialog_open: function(serial, kind, title, text, maxName) {
    Kelvora.dialogs.open(serial, kind, KelvoraBridge.text(title), KelvoraBridge.text(text),
                         maxName);
  },
  kelvora_dialog_close: function(serial) {
    Kelvora.dialogs.close(serial);
  },

  kelvora_storage_read: function() {
    const bytes = Kelvora.storage.read();
    return bytes ? KelvoraBridge.giveBytes(bytes) : -1;
  },
  kelvora_storage_write: function(bytes, length) {
    return Kelvora.storage.write(HEAPU8.subarray(bytes, bytes + length)) ? 1 : 0;
  },
  kelvora_storage_lock: function() {
    return Kelvora.storage.lock();
  },
  kelvora_storage_unlock: function(request) {
    Kelvora.storage.unlock(request);
  },

  kelvora_ranking_row: function(place, rank, score, name) {
    Kelvora.ranking.row(place, KelvoraBridge.text(rank), KelvoraBridge.text(score),
                        KelvoraBridge.text(name));
  },
  kelvora_ranking_loaded: function(status) {
    Kelvora.ranking.loaded(status);
  },
  kelvora_ranking_download: function(bytes, length) {
    Kelvora.ranking.download(HEAPU8.slice(bytes, bytes + length));
  },

  kelvora_open_tab: function(address) {
    Kelvora.openTab(KelvoraBridge.text(address));
  },
  kelvora_resolve: function(relative) {
    return KelvoraBridge.give(Kelvora.resolve(KelvoraBridge.text(relative)));
  },
  kelvora_page_ended: function() {
    Kelvora.ended();
  },

  // Every single byte and every lead byte with every byte that may trail
  // it, each decoded on its own; a unit that raises an error, or that gives
  // more than one character, makes none. Also run by the core's tests under
  // node, where there is no page.
  kelvora_fill_from_decoder: function(table) {
    const decoder = new TextDecoder('shift_jis', {fatal: true});
    const base = table >> 1;
    const read = (bytes, at) => {
      try {
        const text = decoder.decode(bytes);
        if (text.length === 1) {
          HEAPU16[base + at] = text.charCodeAt(0);
        }
      } catch (notOne) {
      }
    };
    for (let byte = 0; byte < 0x100; ++byte) {
      read(new Uint8Array([byte]), byte);
    }
    for (let lead = 0x81; lead <= 0xFC; ++lead) {
      if (lead >= 0xA0 && lead < 0xE0) {
        continue;
      }
      for (let trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail !== 0x7F) {
          read(new Uint8Array([lead, trail]), (lead << 8) | trail);
        }
      }
    }
  },
};

// Every call reaches the module's memory through the bridge's helpers; the
// wait gives the browser its turn with Asyncify.
for (const name of Object.keys(bridge)) {
  if (!name.startsWith('$')) {
    bridge[name + '__deps'] = name === 'kelvora_page_wait' ? ['$KelvoraBridge', '$Asyncify']
                                                          : ['$KelvoraBridge'];
  }
}
mergeInto(LibraryManager.library, bridge);
