// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the game. The game itself runs in the module as one
// loop; this code never calls into it. It queues what the player does for
// the loop to take, wakes the loop when it waits, and does what the loop
// asks of the page: draw on the board's canvas, measure text, style the
// buttons and the time box, open and close dialogs, keep the ranking's
// bytes, open a tab.
'use strict';

const Kelvora = (() => {
  // Event kinds, as the module numbers them.
  const Kind = {
    Pointer: 1, Button: 2, TimeEdited: 3, Resized: 4, Hidden: 5, Shown: 6,
    DialogAnswer: 7, RankingFile: 8, SaveRanking: 9, Tool: 10, FocusStep: 11,
    StoredElsewhere: 12, RankingLocked: 13,
  };
  const kRankingKey = 'RankingData.dat';
  // Where a stored value the page cannot read whole is kept before a save
  // replaces it.
  const kUnreadableKey = 'RankingData.dat (unreadable)';
  const kMaxRankingBytes = 4 * 1024 * 1024;
  // A wait for a tick sleeps on setTimeout until shortly before the tick's
  // time and passes the rest in message turns: setTimeout alone wakes late,
  // by a varying fraction of a millisecond, and takes whole milliseconds.
  // The timer is asked for as much early as it has been learnt to come late,
  // plus this margin, to the nearest millisecond, so that the turns, which
  // keep the page busy, are few; a tick the rounding puts after its time
  // comes at most a quarter of a millisecond late, plus the timer's jitter.
  const kTimerMarginMs = 0.25;
  // The most the timer is asked for early, however late it came.
  const kMaxTimerLeadMs = 2;
  // Written and removed at once to learn whether the browser stores anything.
  const kProbeKey = 'kelvora-storage-probe';
  // How long the ranking's status line stays blank between two statements.
  const kStatusGapMs = 150;
  // How long the start waits, at most, to learn of a newer version of the
  // site, for it to be fetched whole, for its answer and for it to take over.
  const kUpdateCheckMs = 2000;
  const kInstallMs = 15000;
  const kAnswerMs = 4000;
  const kTakeOverMs = 5000;

  const $ = (id) => document.getElementById(id);
  const utf16 = new TextDecoder('utf-16le');

  // The queue of events and the loop's wait on it.
  const inbox = [];
  const turns = new MessageChannel();
  let release = null;
  let deadline = -1;
  let sleeper = 0;
  let turnQueued = false;
  let timerAskedAt = -1;  // when the sleeping timer should go off
  let timerLateMs = 0;    // how late it goes off, smoothed

  function wakeLoop() {
    if (release) {
      const resume = release;
      release = null;
      deadline = -1;
      clearTimeout(sleeper);
      resume();
    }
  }
  // The loop's wait for its deadline: asleep on setTimeout while the time
  // is far, then one message turn after another, never more than one
  // queued, so that a turn left over from an earlier wait neither spins
  // through a long one nor adds a second chain of turns.
  function turn() {
    if (release && deadline >= 0 && performance.now() >= deadline) {
      wakeLoop();
    } else if (release && deadline >= 0) {
      sleepOrTurn();
    }
  }
  function sleepOrTurn() {
    const now = performance.now();
    const lead = Math.min(kMaxTimerLeadMs, timerLateMs + kTimerMarginMs);
    const sleep = Math.round(deadline - now - lead);
    if (sleep >= 1) {
      clearTimeout(sleeper);
      timerAskedAt = now + sleep;
      sleeper = setTimeout(timerWoke, sleep);
    } else {
      queueTurn();
    }
  }
  // The timer's lateness moves the learnt one up quickly and down slowly.
  // The timer only queues a turn: a wait's timer set from inside a timer's
  // callback would count as nested, which browsers hold to 4 ms or more.
  function timerWoke() {
    const late = Math.min(kMaxTimerLeadMs, Math.max(0, performance.now() - timerAskedAt));
    timerLateMs += (late - timerLateMs) / (late > timerLateMs ? 4 : 16);
    queueTurn();
  }
  function queueTurn() {
    if (!turnQueued) {
      turnQueued = true;
      turns.port2.postMessage(0);
    }
  }
  turns.port1.onmessage = () => {
    turnQueued = false;
    turn();
  };

  function post(event) {
    inbox.push(event);
    wakeLoop();
  }

  function colour(c) {
    return `rgb(${c & 255},${(c >> 8) & 255},${(c >> 16) & 255})`;
  }

  // The board's canvas, and one never shown that draws captions ahead.
  const canvas = {
    board: null,
    ahead: null,
    sky: null,

    context(which) {
      return which === 0 ? this.board : this.ahead;
    },
    setSky(pixels, width, height) {
      const picture = new ImageData(width, height);
      const rgba = picture.data;
      for (let i = 0; i < pixels.length; ++i) {
        const p = pixels[i];
        rgba[4 * i] = (p >> 16) & 255;
        rgba[4 * i + 1] = (p >> 8) & 255;
        rgba[4 * i + 2] = p & 255;
        rgba[4 * i + 3] = 255;
      }
      const sky = document.createElement('canvas');
      sky.width = width;
      sky.height = height;
      sky.getContext('2d').putImageData(picture, 0, 0);
      this.sky = sky;
    },
    beginArea(left, top, width, height, skyLeft, skyTop, skyWidth, skyHeight, background) {
      const c = this.board;
      c.save();
      c.beginPath();
      c.rect(left, top, width, height);
      c.clip();
      c.fillStyle = colour(background);
      c.fillRect(left, top, width, height);
      // The sky unstretched, pixel for pixel, where it meets the area.
      const x0 = Math.max(left, Math.round(skyLeft));
      const y0 = Math.max(top, Math.round(skyTop));
      const x1 = Math.min(left + width, Math.round(skyLeft) + this.sky.width);
      const y1 = Math.min(top + height, Math.round(skyTop) + this.sky.height);
      if (x1 > x0 && y1 > y0) {
        c.imageSmoothingEnabled = false;
        c.drawImage(this.sky, x0 - Math.round(skyLeft), y0 - Math.round(skyTop), x1 - x0, y1 - y0,
                    x0, y0, x1 - x0, y1 - y0);
      }
    },
    end(which) {
      this.context(which).restore();
    },
    beginItem(which, x, y, left, top, width, height, clip) {
      const c = this.context(which);
      c.save();
      if (which === 0) {
        c.translate(x, y);
      } else {
        c.translate(-left, -top);  // drawn ahead at the canvas's corner
      }
      if (clip) {
        c.beginPath();
        c.rect(left, top, width, height);
        c.clip();
      }
    },
    fillRect(which, x, y, w, h, c) {
      const ctx = this.context(which);
      ctx.fillStyle = colour(c);
      ctx.fillRect(x, y, w, h);
    },
    frameRect(which, x, y, w, h, c, pen) {
      const ctx = this.context(which);
      ctx.strokeStyle = colour(c);
      ctx.lineWidth = pen;
      ctx.strokeRect(x + pen / 2, y + pen / 2, Math.max(0, w - pen), Math.max(0, h - pen));
    },
    ellipse(which, x, y, w, h, fill, penColour, pen) {
      const ctx = this.context(which);
      ctx.beginPath();
      ctx.ellipse(x + w / 2, y + h / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, 2 * Math.PI);
      if (fill >= 0) {
        ctx.fillStyle = colour(fill);
        ctx.fill();
      }
      if (pen > 0) {
        ctx.strokeStyle = colour(penColour);
        ctx.lineWidth = pen;
        ctx.stroke();
      }
    },
    segment(which, x1, y1, x2, y2, c, width) {
      const ctx = this.context(which);
      ctx.beginPath();
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
      ctx.lineCap = 'round';
      ctx.strokeStyle = colour(c);
      ctx.lineWidth = width;
      ctx.stroke();
    },
    // Bold is the regular glyphs outlined with a pen `bold` wide, the same
    // in every browser (their own synthetic bolds differ in weight).
    text(which, text, font, x, y, c, bold) {
      const ctx = this.context(which);
      ctx.font = font;  // each item's restore() takes back the one it set
      ctx.fillStyle = colour(c);
      ctx.fillText(text, x, y);
      if (bold > 0) {
        ctx.strokeStyle = colour(c);
        ctx.lineWidth = bold;
        ctx.lineJoin = 'round';
        ctx.lineCap = 'round';
        ctx.strokeText(text, x, y);
      }
    },
  };

  // Text measurement on a canvas of its own.
  let measurer = null;
  let measuringFont = '';
  function measuring(font) {
    if (measuringFont !== font) {
      measurer.font = font;
      measuringFont = font;
    }
    return measurer;
  }

  // The board's box and the room it may take.
  const board = {
    ready: null,
    fittedWidth: null,  // the viewport's width at the last fit, less a classic scrollbar
    linksHeight: 0,
    // The room for a board of fullWidth x fullHeight at full size: the
    // viewport less the links under the board and, where the board as large
    // as the height allows still leaves it room, the top ten beside it; else
    // the top ten goes below.
    room(fullWidth, fullHeight) {
      const links = $('ranking-links');
      this.linksHeight = links ? links.getBoundingClientRect().height : 0;
      const width = document.documentElement.clientWidth;
      this.fittedWidth = width;
      const height = Math.max(0, window.innerHeight - this.linksHeight);
      const sheet = getComputedStyle(document.documentElement);
      const besideWidth = width - parseFloat(sheet.getPropertyValue('--ranking-width')) -
                          parseFloat(sheet.getPropertyValue('--ranking-gap'));
      const beside = Math.min(1, height / fullHeight) * fullWidth <= besideWidth;
      $('stage').dataset.layout = beside ? 'beside' : 'below';
      return {width: beside ? besideWidth : width, height, ratio: window.devicePixelRatio || 1};
    },
    size(width, height, cssWidth, cssHeight) {
      const element = $('board-canvas');
      if (element.width !== width || element.height !== height) {
        element.width = width;
        element.height = height;
      }
      element.style.width = `${cssWidth}px`;
      element.style.height = `${cssHeight}px`;
      $('board').style.width = `${cssWidth}px`;
      $('board').style.height = `${cssHeight}px`;
      // The links wrap under the board at its width; if that makes them
      // taller than the room left them, the board is fitted again.
      const links = $('ranking-links');
      if (links) {
        $('game').style.width = `${cssWidth}px`;
        if (links.getBoundingClientRect().height > this.linksHeight + 0.5) {
          post({kind: Kind.Resized});
        }
      }
      this.align();
    },
    // The canvas's pixels on the screen's own: centring may put the board
    // at a fraction of a device pixel (at a ratio of 1.5, say), which would
    // blur every line of it.
    align() {
      const element = $('board');
      element.style.transform = '';
      const box = element.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const dx = Math.round(box.left * ratio) / ratio - box.left;
      const dy = Math.round(box.top * ratio) / ratio - box.top;
      if (dx !== 0 || dy !== 0) {
        element.style.transform = `translate(${dx}px, ${dy}px)`;
      }
    },
    painted() {
      document.body.dataset.state = 'playing';
      if (board.shown) {
        board.shown();
      }
    },
  };

  // The time box (place 0) and the buttons Start, Reset, HP (places 1 to 3).
  const controls = {
    elements: [],
    style(place, left, top, width, height, caption, font, bold, back) {
      const element = this.elements[place];
      element.style.left = `${left}px`;
      element.style.top = `${top}px`;
      element.style.width = `${width}px`;
      element.style.height = `${height}px`;
      element.style.font = font;
      // Bold as on the canvas: the regular glyphs outlined in the text's colour.
      element.style.setProperty('-webkit-text-stroke-width', bold > 0 ? `${bold}px` : '');
      element.style.backgroundColor = colour(back);
      if (place > 0) {
        element.textContent = caption;
        element.style.borderColor = colour(back);
      }
    },
    buttonState(place, enabled) {
      this.elements[place].disabled = !enabled;
    },
    timeState(text, fore, visible) {
      const time = this.elements[0];
      if (time.value !== text) {
        time.value = text;
      }
      time.style.color = colour(fore);
      time.hidden = !visible;
    },
    focusTime() {
      this.elements[0].focus({preventScroll: true});
    },
    // The focus step asked for last: {from, step, fromLinks}.
    stepping: null,
    // Tab and Shift+Tab go round the board's controls and the ranking's
    // two links: past the last control (or before the first) the focus
    // leaves the board for the links, and from them comes back to it.
    step(from, step, fromLinks) {
      this.stepping = {from, step, fromLinks};
      post({kind: Kind.FocusStep, value: from, x: step});
    },
    focus(place) {
      const stepping = this.stepping;
      this.stepping = null;
      if (stepping && !stepping.fromLinks &&
          (stepping.step > 0 ? place <= stepping.from : place >= stepping.from)) {
        $(stepping.step > 0 ? 'save-ranking' : 'load-ranking').focus({preventScroll: true});
        return;
      }
      const element = this.elements[place];
      if (element) {
        element.focus({preventScroll: true});
      }
    },
  };

  // The game's dialogs. Several may be open at once, one behind another;
  // each element shows the newest of its kind.
  const dialogs = {
    open: [],
    element(kind) {
      return kind === 2 ? $('name-dialog') : $('message-dialog');
    },
    top() {
      return this.open.length ? this.open[this.open.length - 1] : null;
    },
    openDialog(serial, kind, title, text, maxName) {
      const shown = {serial, kind, title, text: text.replace(/\r\n/g, '\n'), maxName, answered: false};
      this.open.push(shown);
      // Shown in a task of its own, once the game's loop has run the ticks
      // due with the one that asked for it and gone to wait: a showing
      // costs the page some milliseconds, which those ticks need not wait.
      setTimeout(() => {
        const same = this.open.filter((other) => this.element(other.kind) === this.element(kind));
        if (same[same.length - 1] === shown) {
          this.render(shown);
        }
      }, 0);
    },
    render(shown) {
      const element = this.element(shown.kind);
      element.querySelector('.title').textContent = shown.title;
      element.querySelector('.text').textContent = shown.text;
      if (shown.kind === 2) {
        const input = $('name-input');
        input.value = '';
        input.maxLength = shown.maxName;
      } else {
        $('dialog-ok').hidden = shown.kind !== 0;
        $('dialog-yes').hidden = shown.kind !== 1;
        $('dialog-no').hidden = shown.kind !== 1;
      }
      if (!element.open) {
        element.showModal();
      }
      const first = shown.kind === 2 ? $('name-input') : shown.kind === 1 ? $('dialog-yes')
                                                                         : $('dialog-ok');
      first.focus();
    },
    answer(kinds, value, text) {
      const shown = this.top();
      if (!shown || shown.answered || !kinds.includes(shown.kind)) {
        return;
      }
      shown.answered = true;
      post({kind: Kind.DialogAnswer, x: shown.serial, value, text: text || ''});
    },
    // Opens and closes each dialog once, within one task, so that nothing of
    // it is ever seen: its first showing costs the page far more than any
    // later one (its style, its layout, its faces), which at the end of a
    // game would hold the ticks due behind it.
    prepare() {
      const sample = '二酸化炭素\n＊＊＊ランキング＊＊＊\n 1 位       0    \n名前を入力してください。';
      for (const kind of [0, 1, 2]) {
        const element = this.element(kind);
        this.render({serial: 0, kind, title: sample, text: sample, maxName: 0});
        void element.getBoundingClientRect();
        element.close();
        element.querySelector('.title').textContent = '';
        element.querySelector('.text').textContent = '';
      }
    },
    close(serial) {
      const at = this.open.findIndex((shown) => shown.serial === serial);
      if (at < 0) {
        return;
      }
      const [closed] = this.open.splice(at, 1);
      const same = this.open.filter((shown) => this.element(shown.kind) === this.element(closed.kind));
      if (same.length) {
        this.render(same[same.length - 1]);
      } else {
        this.element(closed.kind).close();
      }
    },
  };

  // RankingData.dat's bytes in local storage, one character a byte.
  const storage = {
    lastRead: '',
    // The stored value's length, or -1 when nothing is stored or storage is
    // refused. A value holding a character above U+00FF, which the page
    // never writes, reads as far as that character.
    read() {
      let stored = null;
      try {
        stored = window.localStorage.getItem(kRankingKey);
      } catch (refused) {
        return -1;
      }
      if (stored === null) {
        return -1;
      }
      const odd = stored.search(/[^\x00-\xff]/);
      this.lastRead = odd < 0 ? stored : stored.slice(0, odd);
      return this.lastRead.length;
    },
    copyRead(heap, to) {
      const stored = this.lastRead;
      for (let i = 0; i < stored.length; ++i) {
        heap[to + i] = stored.charCodeAt(i);
      }
    },
    write(bytes) {
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      }
      try {
        const old = window.localStorage.getItem(kRankingKey);
        if (old !== null && /[^\x00-\xff]/.test(old)) {
          window.localStorage.setItem(kUnreadableKey, old);
        }
        window.localStorage.setItem(kRankingKey, text);
        return true;
      } catch (refused) {
        return false;
      }
    },
    // The ranking's lock, shared by every tab of the site (Web Locks). A
    // request's grant is posted as an event; the lock is held until unlock.
    requests: 0,
    finished: 0,  // the last request the module is done with
    held: null,
    pending: null,
    lock() {
      if (!navigator.locks) {
        return 0;
      }
      const request = ++this.requests;
      const abort = new AbortController();
      this.pending = {request, abort};
      navigator.locks.request(kRankingKey, {signal: abort.signal}, () =>
        new Promise((release) => {
          if (request <= this.finished) {
            release();  // granted after the module stopped waiting for it
            return;
          }
          this.held = {request, release};
          post({kind: Kind.RankingLocked, value: request});
        })).catch(() => {});
      return request;
    },
    unlock(request) {
      this.finished = Math.max(this.finished, request);
      if (this.held && this.held.request === request) {
        this.held.release();
        this.held = null;
      }
      if (this.pending && this.pending.request === request) {
        this.pending.abort.abort();
        this.pending = null;
      }
    },
  };

  // What the page says when the game cannot run, or runs without its
  // storage: a plain line in place of the board, or a note by the links.
  const notice = {
    failed(text) {
      document.body.dataset.state = 'failed';
      const line = $('page-message');
      line.textContent = text;
      line.hidden = false;
    },
    // Whether the browser keeps what the page stores: a probe written and
    // taken back under a key of its own. Storage switched off refuses even
    // the reading; a full or forbidden one refuses the write.
    storageRefused() {
      try {
        window.localStorage.setItem(kProbeKey, '');
        window.localStorage.removeItem(kProbeKey);
        return false;
      } catch (refused) {
        return true;
      }
    },
  };

  // The site's versions. Each is kept whole by the service worker, and a
  // newer one waits until no page of the old is open. A page opened (or
  // reloaded) while a newer version is published or waiting asks it to take
  // over before the game starts: alone, the page loads again from it; with
  // other pages of the game open, the page says that it waits.
  const versions = {
    // Whether the player has done anything on the page yet.
    touched: false,
    asked: false,
    async start() {
      if (!('serviceWorker' in navigator)) {
        return false;
      }
      let registration = null;
      try {
        registration = await navigator.serviceWorker.register('sw.js');
      } catch (refused) {
        return false;  // the game plays on without the offline copy
      }
      for (const kind of ['pointerdown', 'keydown']) {
        document.addEventListener(kind, () => {
          this.touched = true;
        }, {capture: true, once: true});
      }
      this.watch(registration);
      if (!navigator.serviceWorker.controller) {
        return false;  // the first visit: this is the newest version
      }
      await within(registration.update().catch(() => {}), kUpdateCheckMs);
      const installing = registration.installing;
      if (installing) {
        await within(untilState(installing, (state) => state !== 'installing'), kInstallMs);
      }
      return registration.waiting ? this.offer(registration.waiting) : false;
    },
    // A version published while the page is open (or found late at its
    // start) is offered the page too, while the player has not begun.
    watch(registration) {
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        untilState(worker, (state) => state !== 'installing').then(() => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) {
            this.offer(worker);
          }
        });
      });
    },
    // Asks a waiting version to take over: true once the page is loading
    // again from it.
    async offer(waiting) {
      if (this.asked) {
        return false;
      }
      this.asked = true;
      if (!this.touched) {
        const changed = new Promise((resolve) => {
          navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true), {once: true});
        });
        if ((await within(ask(waiting, 'take over if alone'), kAnswerMs)) === 'taking over' &&
            (await within(changed, kTakeOverMs))) {
          window.location.reload();
          return true;
        }
      }
      $('update-note').hidden = false;
      post({kind: Kind.Resized});  // the board leaves the note its line
      return false;
    },
  };

  // The value of `promise`, or undefined after `ms` milliseconds.
  function within(promise, ms) {
    let timer = 0;
    const late = new Promise((resolve) => {
      timer = setTimeout(resolve, ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  function untilState(worker, test) {
    return new Promise((resolve) => {
      const check = () => {
        if (test(worker.state)) {
          worker.removeEventListener('statechange', check);
          resolve(worker.state);
        }
      };
      worker.addEventListener('statechange', check);
      check();
    });
  }

  // A question to a service worker and its answer.
  function ask(worker, question) {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      worker.postMessage(question, [channel.port2]);
    });
  }

  // The top ten below the board and the ranking's links beside it.
  const ranking = {
    row(place, rank, score, name) {
      const body = $('top-ten').tBodies[0];
      while (body.rows.length < place) {
        const row = body.insertRow();
        for (let i = 0; i < 3; ++i) {
          row.insertCell();
        }
      }
      const cells = body.rows[place - 1].cells;
      cells[0].textContent = rank;
      cells[1].textContent = score;
      cells[2].textContent = name;
      // A name too long for its column is cut there: the title shows it whole.
      if (name) {
        cells[2].title = name;
      } else {
        cells[2].removeAttribute('title');
      }
    },
    // The line goes blank for a moment before each new statement, so that
    // a second file refused as the first was is seen (and announced) again.
    statement: 0,
    loaded(status) {
      const line = $('ranking-status');
      line.textContent = '';
      clearTimeout(this.statement);
      this.statement = setTimeout(() => {
        line.textContent = [
          'ランキングを読み込みました。',
          'ランキングのファイルとして読めないため、読み込みませんでした。',
          'ブラウザーに保存できないため、読み込みませんでした。',
        ][status] || '';
        board.align();  // the line may have moved the board
      }, kStatusGapMs);
    },
    download(bytes) {
      const address = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      const link = document.createElement('a');
      link.href = address;
      link.download = kRankingKey;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(address), 60000);
    },
  };

  function isTab(event) {
    return event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey;
  }

  function listen() {
    const boardCanvas = $('board-canvas');
    boardCanvas.addEventListener('pointerdown', (event) => {
      if (!event.isPrimary || event.button !== 0) {
        return;
      }
      event.preventDefault();
      const box = boardCanvas.getBoundingClientRect();
      post({kind: Kind.Pointer, x: event.clientX - box.left, y: event.clientY - box.top});
    });
    boardCanvas.addEventListener('contextmenu', (event) => event.preventDefault());

    controls.elements = [$('time'), $('start'), $('reset'), $('hp')];
    controls.elements.forEach((element, place) => {
      if (place > 0) {
        element.addEventListener('click', () => post({kind: Kind.Button, value: place - 1}));
      }
      // The focus goes round the board's four controls in the desktop
      // games' order, and the ranking's links after them.
      element.addEventListener('keydown', (event) => {
        if (isTab(event)) {
          event.preventDefault();
          controls.step(place, event.shiftKey ? -1 : 1, false);
        }
      });
    });
    // Back to the board from the links' ends: forward past the last place
    // to the first control that takes the focus, backward past the first
    // to the last.
    $('load-ranking').addEventListener('keydown', (event) => {
      if (isTab(event) && !event.shiftKey) {
        event.preventDefault();
        controls.step(controls.elements.length - 1, 1, true);
      }
    });
    $('save-ranking').addEventListener('keydown', (event) => {
      if (isTab(event) && event.shiftKey) {
        event.preventDefault();
        controls.step(0, -1, true);
      }
    });
    $('time').addEventListener('input', () => post({kind: Kind.TimeEdited, text: $('time').value}));

    $('dialog-ok').addEventListener('click', () => dialogs.answer([0], 1));
    $('dialog-yes').addEventListener('click', () => dialogs.answer([1], 6));
    $('dialog-no').addEventListener('click', () => dialogs.answer([1], 7));
    $('name-ok').addEventListener('click', () => dialogs.answer([2], 1, $('name-input').value));
    $('name-cancel').addEventListener('click', () => dialogs.answer([2], 0));
    // The Enter that takes an input method's candidate ends the composition
    // and answers nothing: it comes while composing, or (WebKit) just after,
    // with the input method's key code 229.
    $('name-input').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing && event.keyCode !== 229) {
        event.preventDefault();
        dialogs.answer([2], 1, $('name-input').value);
      }
    });
    // Escape: a message answers OK, the name prompt cancels, the question
    // stays until はい or いいえ.
    $('message-dialog').addEventListener('cancel', (event) => {
      event.preventDefault();
      dialogs.answer([0], 1);
    });
    $('name-dialog').addEventListener('cancel', (event) => {
      event.preventDefault();
      dialogs.answer([2], 0);
    });

    $('save-ranking').addEventListener('click', (event) => {
      event.preventDefault();
      post({kind: Kind.SaveRanking});
    });
    $('load-ranking').addEventListener('click', (event) => {
      event.preventDefault();
      $('ranking-file').click();
    });
    $('ranking-file').addEventListener('change', async () => {
      const file = $('ranking-file').files[0];
      $('ranking-file').value = '';
      if (file) {
        // More than the reader takes is refused anyway.
        const bytes = new Uint8Array(await file.slice(0, kMaxRankingBytes + 1).arrayBuffer());
        post({kind: Kind.RankingFile, bytes});
      }
    });
    $('restart').addEventListener('click', () => window.location.reload());

    let resizeQueued = false;
    const resized = () => {
      if (!resizeQueued) {
        resizeQueued = true;
        requestAnimationFrame(() => {
          resizeQueued = false;
          post({kind: Kind.Resized});
        });
      }
    };
    window.addEventListener('resize', resized);
    // A scrollbar that comes or goes changes the room beside it with no
    // resize of the window.
    new ResizeObserver(() => {
      if (board.fittedWidth !== null && document.documentElement.clientWidth !== board.fittedWidth) {
        resized();
      }
    }).observe(document.documentElement);
    // A zoom or a move to another screen changes the device pixel ratio.
    const watchRatio = () => {
      const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      query.addEventListener('change', () => {
        resized();
        watchRatio();
      }, {once: true});
    };
    watchRatio();
    // Another tab of the game saved: the table below the board shows it (the
    // game in this tab goes on with the ranking it read, as a second copy
    // of the desktop game does).
    window.addEventListener('storage', (event) => {
      if (event.key === kRankingKey || event.key === null) {
        post({kind: Kind.StoredElsewhere});
      }
    });
    document.addEventListener('visibilitychange', () => {
      post({kind: document.hidden ? Kind.Hidden : Kind.Shown});
    });
  }

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      notice.failed('このブラウザーでは、このゲームを動かせません。WebAssembly が使える新しいブラウザーで開いてください。');
      return;
    }
    if (notice.storageRefused()) {
      $('storage-note').hidden = false;
    }
    const takingOver = versions.start();
    board.ready = new Promise((resolve) => {
      board.shown = resolve;
    });
    canvas.board = $('board-canvas').getContext('2d', {alpha: false});
    const ahead = document.createElement('canvas');
    ahead.width = 1024;
    ahead.height = 512;
    canvas.ahead = ahead.getContext('2d');
    measurer = document.createElement('canvas').getContext('2d');
    listen();
    // Nothing is measured before the faces are there.
    try {
      await Promise.all([document.fonts.load('48px "VL Gothic"', 'Co2'),
                         document.fonts.load('48px "Reggae One"', 'Start')]);
    } catch (missing) {
      // Measured and drawn in the browser's own faces instead.
    }
    if (await takingOver) {
      return;  // the page loads again from the new version
    }
    dialogs.prepare();
    if (document.hidden) {
      inbox.push({kind: Kind.Hidden});
    }
    // The module's script or its WebAssembly missing, broken or refused:
    // the module aborts (or never runs), and the page says so.
    const stopped = () => {
      const state = document.body.dataset.state;
      if (state === 'loading') {
        notice.failed('ゲームを読み込めませんでした。ネットワークをたしかめて、ページを読み込み直してください。');
      } else if (state !== 'failed') {
        notice.failed('ゲームが止まりました。ページを読み込み直してください。');
      }
    };
    window.Module = {onAbort: stopped};
    const module = document.createElement('script');
    module.src = 'kelvora.js';
    module.addEventListener('error', stopped);
    document.body.appendChild(module);
  }

  document.addEventListener('DOMContentLoaded', start);

  return {
    Kind,
    canvas,
    board,
    controls,
    dialogs: {
      open: (serial, kind, title, text, maxName) =>
        dialogs.openDialog(serial, kind, title, text, maxName),
      close: (serial) => dialogs.close(serial),
      top: () => dialogs.top(),
    },
    storage,
    ranking,
    post,
    takenEvent: null,
    takeEvent() {
      this.takenEvent = inbox.length ? inbox.shift() : null;
      return this.takenEvent;
    },
    wait(until) {
      if (inbox.length) {
        return Promise.resolve();
      }
      return new Promise((resolve) => {
        release = resolve;
        deadline = until;
        if (until >= 0) {
          sleepOrTurn();  // the browser has a turn first, even when the time has come
        }
      });
    },
    textOf(heap, pointer, length) {
      return utf16.decode(heap.subarray(pointer >> 1, (pointer >> 1) + length));
    },
    measure(text, font) {
      const m = measuring(font).measureText(text);
      return {width: m.width, ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent};
    },
    advances(text, font) {
      const context = measuring(font);
      const at = [0];
      for (let i = 1; i <= text.length; ++i) {
        at.push(context.measureText(text.slice(0, i)).width);
      }
      return at;
    },
    resolved: '',
    resolve(relative) {
      this.resolved = new URL(relative, document.baseURI).href;
      return this.resolved.length;
    },
    openTab(address) {
      window.open(address, '_blank', 'noopener');
    },
    ended() {
      document.body.dataset.state = 'ended';
      $('game').remove();
      $('ended').hidden = false;
      $('restart').focus();
    },
  };
})();
