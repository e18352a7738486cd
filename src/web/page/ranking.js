// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking on the page: its bytes in local storage under the browser's
// lock, and the shelf beside the board, the top ten with the links that
// save it as a file and load one.
'use strict';

KelvoraPage.ranking = (() => {
  const {Load, Storage, $} = KelvoraPage;
  const {post} = KelvoraPage.wait;
  const {board} = KelvoraPage.canvas;
  // How long the ranking's status line stays blank between two statements.
  const kStatusGapMs = 150;

  // RankingData.dat's bytes in local storage, one character a byte.
  const storage = {
    // The stored bytes, or null when nothing is stored or storage is
    // refused. A value holding a character above U+00FF, which the page
    // never writes, reads as far as that character.
    read() {
      let stored = null;
      try {
        stored = window.localStorage.getItem(Storage.key);
      } catch (refused) {
        return null;
      }
      if (stored === null) {
        return null;
      }
      const odd = stored.search(/[^\x00-\xff]/);
      const kept = odd < 0 ? stored : stored.slice(0, odd);
      const bytes = new Uint8Array(kept.length);
      for (let i = 0; i < kept.length; ++i) {
        bytes[i] = kept.charCodeAt(i);
      }
      return bytes;
    },
    write(bytes) {
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      }
      try {
        const old = window.localStorage.getItem(Storage.key);
        if (old !== null && /[^\x00-\xff]/.test(old)) {
          window.localStorage.setItem(Storage.unreadableKey, old);
        }
        window.localStorage.setItem(Storage.key, text);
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
      navigator.locks.request(Storage.key, {signal: abort.signal}, () =>
        new Promise((release) => {
          if (request <= this.finished) {
            release();  // granted after the module stopped waiting for it
            return;
          }
          this.held = {request, release};
          post({kind: 'RankingLocked', value: request});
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
        line.textContent = {
          [Load.Loaded]: 'ランキングを読み込みました。',
          [Load.NotARankingFile]: 'ランキングのファイルとして読めないため、読み込みませんでした。',
          [Load.Refused]: 'ブラウザーに保存できないため、読み込みませんでした。',
        }[status] || '';
        board.align();  // the line may have moved the board
      }, kStatusGapMs);
    },
    download(bytes) {
      const address = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      const link = document.createElement('a');
      link.href = address;
      link.download = Storage.key;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(address), 60000);
    },
  };

  return {storage, ranking};
})();
