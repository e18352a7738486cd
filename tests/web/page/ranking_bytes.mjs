// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking file as the desktop games write it, built here from its
// layout for the page tests to compare with: ten lines `score,"name"` CR LF,
// the names in code page 932.

// Code page 932's bytes of a text. No platform has an encoder for it, so the
// half-width katakana and the double-byte rows are looked up in node's decoder (the same table as
// Chromium's); a character the code page lacks is an error in the fixture.
export function shiftJis(text) {
  const decoder = new TextDecoder('shift_jis', { fatal: true });
  const bytes = [];
  for (const character of text) {
    const code = character.codePointAt(0);
    if (code < 0x80) {
      bytes.push(code);
      continue;
    }
    const found = doubleByteOf(decoder, character);
    if (!found) {
      throw new Error(`${character} is not in code page 932`);
    }
    bytes.push(...found);
  }
  return Buffer.from(bytes);
}

function doubleByteOf(decoder, character) {
  // The half-width katakana are single bytes.
  for (let single = 0xa1; single <= 0xdf; ++single) {
    if (decoder.decode(Uint8Array.of(single)) === character) {
      return [single];
    }
  }
  for (let lead = 0x81; lead <= 0xfc; ++lead) {
    if (lead >= 0xa0 && lead < 0xe0) {
      continue;
    }
    for (let trail = 0x40; trail <= 0xfc; ++trail) {
      if (trail === 0x7f) {
        continue;
      }
      try {
        if (decoder.decode(Uint8Array.of(lead, trail)) === character) {
          return [lead, trail];
        }
      } catch {
        // not a character of the code page
      }
    }
  }
  return null;
}

// One record: the score, a comma, the name in double quotes, CR LF.
export function record(score, name) {
  return Buffer.concat([Buffer.from(`${score},"`, 'latin1'), shiftJis(name), Buffer.from('"\r\n', 'latin1')]);
}

// The whole file of ten slots from [score, name] entries, best first; the
// slots after them empty (0 and no name).
export function rankingFile(entries) {
  const slots = [...entries];
  while (slots.length < 10) {
    slots.push([0, '']);
  }
  if (slots.length !== 10) {
    throw new Error('a ranking holds ten slots');
  }
  return Buffer.concat(slots.map(([score, name]) => record(score, name)));
}

// The rows the page's top-ten table shows for the same entries.
export function topTenRows(entries) {
  const rows = [];
  for (let place = 1; place <= 10; ++place) {
    const [score, name] = entries[place - 1] ?? [0, ''];
    rows.push([`${place} 位`, String(score), name]);
  }
  return rows;
}
