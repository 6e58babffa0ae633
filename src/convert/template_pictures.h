// Templates as pictures: the 496 x 128 picture alone, a sheet of it with each symbol's index
// number, and a template made of a picture and a list of boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dots/picture.h"

namespace vellomir {

struct Template;

// A symbol's rectangle in dots of the template's picture.
struct Box {
  int xDots = 0;
  int yDots = 0;
  int widthDots = 0;
  int heightLines = 0;
};

// A template file of exactly 8,192 bytes; anything else is refused with `error` set. The
// template is big, so the caller provides it.
bool DecodeTemplateFile(const std::vector<uint8_t>& file, Template& symbols, std::string& error);
Bitmap TemplatePicture(const Template& symbols);

// The picture at twice its size on a margin, each symbol the picker offers outlined in red
// with its slot number (0 for the first entry) in its top-left corner: a palette PNG.
std::vector<uint8_t> TemplateSheetPng(const Template& symbols);

// The boxes of the symbols the picker offers, in slot order, one "x y width height" a line.
std::string BoxesText(const Template& symbols);
// Reads "x y width height" lines in dots ('#' starts a comment, blank lines are skipped). A
// box's left and right edges are widened to whole bytes (x 3, width 10 becomes x 0,
// width 16). Refused, with the line named in `error`: other words, a box outside the
// 496 x 128 picture or too big to hold as a symbol, more than 64 boxes.
bool ParseBoxes(const std::string& text, std::vector<Box>& boxes, std::string& error);
// The picture's top-left 496 x 128 dots and the boxes as entries in reading order (by line,
// then column), as the program saves a template.
std::vector<uint8_t> EncodeTemplateFile(const Bitmap& picture, const std::vector<Box>& boxes);

}  // namespace vellomir
