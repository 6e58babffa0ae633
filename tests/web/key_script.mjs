// Key scripts (the headless runner's language) typed into the page as the browser's key
// events: each token one key press, as a user with a US keyboard would make it.
import fs from 'node:fs';

const kNamedKeys = {
  Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  Home: 'Home', End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
  Enter: 'Enter', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Space: 'Space',
  KpPlus: 'NumpadAdd', KpMinus: 'NumpadSubtract',
};
for (let n = 1; n <= 10; ++n) kNamedKeys['F' + n] = 'F' + n;
// The keypad's digits with NumLock on type their digit (puppeteer's own keypad has it off).
const kKeypadDigitKeyCode = 96;
const kKeypadDigits = {};
for (let n = 0; n <= 9; ++n) {
  kKeypadDigits['Kp' + n] = { key: String(n), code: 'Numpad' + n,
                              windowsVirtualKeyCode: kKeypadDigitKeyCode + n, location: 3 };
}

// The main menu's rows as the program names them, read from the one table of them, for
// `@menu ROW`.
const kMenuRows = (() => {
  const header = fs.readFileSync(new URL('../../src/app/menu_table.h', import.meta.url), 'utf8');
  const table = /kMenuRowNames = \{([^}]*)\}/.exec(header);
  if (!table) throw new Error('key script: no kMenuRowNames in src/app/menu_table.h');
  return [...table[1].matchAll(/"([^"]*)"/g)].map((name) => name[1].toLowerCase());
})();

// `@menu ROW` as the program expands it: Down or Up the shorter way round the menu from the
// row the bar is on (down on a tie), then Enter; `menu.bar` follows the walk.
function MenuWalk(name, menu) {
  const row = kMenuRows.indexOf(name.toLowerCase());
  if (row < 0) throw new Error('key script: @menu "' + name + '": no such menu row');
  const count = kMenuRows.length;
  const down = (row - menu.bar + count) % count;
  const moves = down <= count - down ? down : down - count;
  menu.bar = row;
  const presses = Array.from({ length: Math.abs(moves) },
                             () => ({ key: moves > 0 ? 'ArrowDown' : 'ArrowUp' }));
  return [...presses, { key: 'Enter' }];
}

// The tokens of a script: white space between them, '#' to the end of the line a comment,
// "text" with \" and \\ escapes one token per character. `menu.bar` is the menu row the bar
// is on when the script starts (0, the first, after the start-up), and where it ends.
export function ParseKeyScript(text, menu = { bar: 0 }) {
  const presses = [];
  let at = 0;
  let menuNext = false;
  while (at < text.length) {
    const c = text[at];
    if (/\s/.test(c)) {
      ++at;
    } else if (c === '#') {
      while (at < text.length && text[at] !== '\n') ++at;
    } else if (c === '"') {
      ++at;
      let quoted = '';
      while (at < text.length && text[at] !== '"') {
        if (text[at] === '\\') ++at;
        if (at >= text.length) throw new Error('key script: a text runs to the end');
        quoted += text[at++];
      }
      if (at >= text.length) throw new Error('key script: a text runs to the end');
      ++at;
      if (menuNext) {
        presses.push(...MenuWalk(quoted, menu));
        menuNext = false;
      } else {
        for (const character of quoted) presses.push({ text: character });
      }
    } else {
      const start = at;
      while (at < text.length && !/\s/.test(text[at])) ++at;
      const token = text.slice(start, at);
      if (menuNext) {
        presses.push(...MenuWalk(token, menu));
        menuNext = false;
      } else if (token === '@menu') {
        menuNext = true;
      } else {
        presses.push(PressOfToken(token));
      }
    }
  }
  return presses;
}

function PressOfToken(token) {
  if (kNamedKeys[token]) return { key: kNamedKeys[token] };
  if (kKeypadDigits[token]) return { keypad: kKeypadDigits[token] };
  const chord = /^(Alt|Ctrl)\+([A-Za-z0-9])$/.exec(token);
  if (chord) {
    const letter = chord[2].toUpperCase();
    const key = /[0-9]/.test(letter) ? 'Digit' + letter : 'Key' + letter;
    return { key: key, modifier: chord[1] === 'Alt' ? 'Alt' : 'Control' };
  }
  throw new Error('key script: no such key in the page tests: ' + token);
}

// The keypad's arrow digits as Shift with a grey arrow, the window's other way to a fine move.
const kShiftArrowOfKeypad = { Kp4: 'ArrowLeft', Kp6: 'ArrowRight', Kp8: 'ArrowUp',
                              Kp2: 'ArrowDown' };
export function WithShiftArrows(presses) {
  return presses.map((press) => {
    const digit = press.keypad && 'Kp' + press.keypad.key;
    return kShiftArrowOfKeypad[digit] ? { key: kShiftArrowOfKeypad[digit], modifier: 'Shift' }
                                      : press;
  });
}

// Presses one key on the page's keyboard; keypad digits go to the browser directly.
export async function Press(page, devtools, press) {
  const keyboard = page.keyboard;
  if (press.keypad) {
    await devtools.send('Input.dispatchKeyEvent',
                        { type: 'keyDown', text: press.keypad.key, ...press.keypad });
    await devtools.send('Input.dispatchKeyEvent', { type: 'keyUp', ...press.keypad });
  } else if (press.text !== undefined) {
    await keyboard.press(press.text === ' ' ? 'Space' : press.text);
  } else if (press.modifier) {
    await keyboard.down(press.modifier);
    await keyboard.press(press.key);
    await keyboard.up(press.modifier);
  } else {
    await keyboard.press(press.key);
  }
}
