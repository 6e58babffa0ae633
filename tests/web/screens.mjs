// Screens and pictures as 1-bit dot arrays (one byte a dot, 1 lit or ink), from the native
// program's files and from the page, and their comparison.
import fs from 'node:fs';

export const kScreenWidth = 640;
export const kScreenHeight = 200;

// A binary PBM (P4): a 1 bit is black.
export function ReadPbm(file) {
  const bytes = fs.readFileSync(file);
  const header = /^P4\s+(?:#.*\s+)*(\d+)\s+(\d+)\s/.exec(bytes.subarray(0, 64).toString('latin1'));
  if (!header) throw new Error(file + ': not a binary PBM');
  const width = Number(header[1]);
  const height = Number(header[2]);
  const rowBytes = Math.ceil(width / 8);
  const body = bytes.subarray(header[0].length);
  const black = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      black[y * width + x] = (body[y * rowBytes + (x >> 3)] >> (7 - (x & 7))) & 1;
    }
  }
  return { width, height, dots: black };
}

// The native --screenshot in PBM shows lit dots white, so a lit dot is a 0 bit.
export function ReadScreenPbm(file) {
  const picture = ReadPbm(file);
  return { ...picture, dots: picture.dots.map((bit) => 1 - bit) };
}

export function WritePbm(file, picture, dotIsBlack) {
  const rowBytes = Math.ceil(picture.width / 8);
  const body = Buffer.alloc(rowBytes * picture.height);
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if ((picture.dots[y * picture.width + x] === 1) === dotIsBlack) {
        body[y * rowBytes + (x >> 3)] |= 0x80 >> (x & 7);
      }
    }
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P4\n${picture.width} ${picture.height}\n`),
                                        body]));
}

// How many dots differ; a size that differs counts as every dot.
export function DifferingDots(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Math.max(a.dots.length, b.dots.length);
  let count = 0;
  for (let i = 0; i < a.dots.length; ++i) count += a.dots[i] !== b.dots[i];
  return count;
}
