// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker's registration and the site's versions.
'use strict';

KelvoraPage.versions = (() => {
  const {$} = KelvoraPage;
  const {post} = KelvoraPage.wait;
  // How long the start waits, at most, to learn of a newer version of the
  // site, for it to be fetched whole, for its answer and for it to take over.
  // The first wait also ends once the game is ready to run: a site that
  // cannot be reached (the player offline, its server down) answers the
  // check only after a long while, and the game, which its worker serves
  // whole, does not wait for that. A version learnt of later is still
  // offered (watch).
  const kUpdateCheckMs = 2000;
  const kInstallMs = 15000;
  const kAnswerMs = 4000;
  const kTakeOverMs = 5000;

  // The site's versions. Each is kept whole by the service worker, and a
  // newer one waits until no page of the old is open. A page opened (or
  // reloaded) while a newer version is published or waiting asks it to take
  // over before the game starts: alone, the page loads again from it; with
  // other pages of the game open, the page says that it waits.
  const versions = {
    // Whether the player has done anything on the page yet.
    touched: false,
    asked: false,
    // True once the page is loading again from a newer version; `ready`
    // settles when the game could run.
    async start(ready) {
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
      const checked = registration.update().catch(() => {});
      if (navigator.onLine !== false) {
        await within(Promise.race([checked, ready]), kUpdateCheckMs);
      }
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
      post({kind: 'Resized'});  // the board leaves the note its line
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

  return versions;
})();
