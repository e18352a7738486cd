// SPDX-License-Identifier: GPL-3.0-or-later
// The page holds none of the numbers it shares with the module: the module
// hands them over by name as it starts (src/web/page_bridge.cpp), and the
// page fails loudly when it asks for one it was not given. These cases
// read the sources, no browser: every name the page, its style sheet and
// the tests' hook ask for is one the module hands over, and every kind of
// event the module knows is handed over, so that a name changed on one
// side only is caught before any page runs.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const read = (file) => readFileSync(path.join(kRepo, file), 'utf8');

const kBridge = read('src/web/page_bridge.cpp');
const kPage = readdirSync(path.join(kRepo, 'src/web/page')).filter((file) => file.endsWith('.js'))
    .map((file) => read(`src/web/page/${file}`)).join('\n');
const kStyle = read('src/web/page/kelvora.css');
const kHook = read('tests/web/page/test_hook.js');

const matches = (text, pattern) => [...text.matchAll(pattern)].map((m) => m.slice(1).join('.'));

// "Kind.name" for every kind of event named where an event is made: each
// quoted name in the expression after `{kind: `.
const eventKinds = (text) => matches(text, /\{kind: ([^,}]+)/g)
    .flatMap((expression) => matches(expression, /'(\w+)'/g)).map((name) => `Kind.${name}`);

// "Group.name" for every constant the module hands over.
const handed = new Set(matches(kBridge, /u"(\w+)\.([\w-]+)"/g));

describe('the names the page shares with the module', () => {
  it('are all handed over by the module', () => {
    const asked = [
      ...matches(kPage, /\b(Dialog|Answer|Canvas|Load|Storage)\.(\w+)/g),
      ...eventKinds(kPage),
      ...eventKinds(kHook),
      ...matches(kHook, /\{(\w+(?:, \w+)*)\} = Kelvora\.Dialog/g)
          .flatMap((names) => names.split(', ').map((name) => `Dialog.${name}`)),
    ];
    assert.ok(asked.length > 20, `only ${asked.length} names found in the page: has it changed shape?`);
    const missing = [...new Set(asked)].filter((name) => !handed.has(name));
    assert.deepEqual(missing, [], 'asked for by the page, never handed over by the module');
  });

  it('include every custom property the style sheet does not set itself', () => {
    const own = new Set(matches(kStyle, /(--[\w-]+):/g));
    const used = new Set(matches(kStyle, /var\((--[\w-]+)\)/g));
    const given = new Set([...handed].filter((name) => /^(Colour|Length)\./.test(name))
                              .map((name) => `--${name.split('.')[1]}`));
    assert.ok(used.size >= 4);
    const missing = [...used].filter((name) => !own.has(name) && !given.has(name));
    assert.deepEqual(missing, [], 'used by the style sheet, set by nobody');
  });

  it('include every kind of event the module takes, each once', () => {
    const header = read('src/web/page_events.h');
    const enumBody = header.slice(header.indexOf('enum class PageEventKind'));
    const kinds = matches(enumBody.slice(0, enumBody.indexOf('};')), /^\s+(\w+) = \d+,/gm);
    assert.ok(kinds.length >= 13);
    const given = matches(kBridge, /u"Kind\.(\w+)"/g);
    assert.deepEqual([...given].sort(), [...kinds].sort());
  });
});
