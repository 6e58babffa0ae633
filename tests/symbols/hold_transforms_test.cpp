// The packed transforms of the held image against plain per-dot versions, at odd sizes and
// every dot offset.
#include "symbols/hold_transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "dots/bit_plane.h"

namespace vellomir {
namespace {

// An image as plain dots, for the per-dot versions of the transforms.
struct Dots {
  int widthBytes = 0;
  int heightLines = 0;
  std::vector<bool> lit;  // row after row, 8 x widthBytes dots a row

  int WidthDots() const { return 8 * widthBytes; }
  bool At(int x, int y) const { return lit[static_cast<size_t>(WidthDots() * y + x)]; }
  void Set(int x, int y, bool value) { lit[static_cast<size_t>(WidthDots() * y + x)] = value; }
  bool operator==(const Dots&) const = default;
};

// Failures show the image as rows of '#' and '.'.
void PrintTo(const Dots& dots, std::ostream* out) {
  *out << dots.widthBytes << " x " << dots.heightLines;
  for (int y = 0; y < dots.heightLines; ++y) {
    *out << "\n";
    for (int x = 0; x < dots.WidthDots(); ++x) *out << (dots.At(x, y) ? '#' : '.');
  }
}

Dots Blank(int widthBytes, int heightLines) {
  return {widthBytes, heightLines,
          std::vector<bool>(static_cast<size_t>(8 * widthBytes * heightLines), false)};
}

// A pattern without symmetry, different for every seed.
Dots Pattern(int widthBytes, int heightLines, uint32_t seed) {
  Dots dots = Blank(widthBytes, heightLines);
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < heightLines; ++y) {
    for (int x = 0; x < dots.WidthDots(); ++x) {
      state = state * 1103515245u + 12345u;
      dots.Set(x, y, (state >> 16) % 3 == 0);
    }
  }
  return dots;
}

void Hold(HoldBuffer& hold, const Dots& dots) {
  ASSERT_TRUE(FitsHoldBuffer(dots.widthBytes, dots.heightLines));
  hold.storage.fill(0xA5);  // anything past the image must not matter
  hold.SetSize(static_cast<uint8_t>(dots.widthBytes), static_cast<uint8_t>(dots.heightLines));
  BitPlane plane(hold.Rows(), dots.WidthDots(), dots.heightLines, dots.widthBytes);
  for (int y = 0; y < dots.heightLines; ++y) {
    for (int x = 0; x < dots.WidthDots(); ++x) {
      if (dots.At(x, y))
        plane.SetDot(x, y);
      else
        plane.ClearDot(x, y);
    }
  }
}

Dots Held(const HoldBuffer& hold) {
  Dots dots = Blank(hold.Width(), hold.Height());
  ConstBitPlane plane(hold.Rows(), dots.WidthDots(), dots.heightLines, dots.widthBytes);
  for (int y = 0; y < dots.heightLines; ++y) {
    for (int x = 0; x < dots.WidthDots(); ++x) dots.Set(x, y, plane.IsLit(x, y));
  }
  return dots;
}

// --- The transforms dot by dot, as their definitions say ---

Dots FlippedDots(const Dots& old) {
  Dots out = Blank(old.widthBytes, old.heightLines);
  for (int y = 0; y < old.heightLines; ++y) {
    for (int x = 0; x < old.WidthDots(); ++x) out.Set(x, y, old.At(old.WidthDots() - 1 - x, y));
  }
  return out;
}

Dots InvertedDots(const Dots& old) {
  Dots out = Blank(old.widthBytes, old.heightLines);
  for (int y = 0; y < old.heightLines; ++y) {
    for (int x = 0; x < old.WidthDots(); ++x) out.Set(x, y, old.At(x, old.heightLines - 1 - y));
  }
  return out;
}

Dots ScaledUpDots(const Dots& old) {
  Dots out = Blank(2 * old.widthBytes, 2 * old.heightLines);
  for (int y = 0; y < out.heightLines; ++y) {
    for (int x = 0; x < out.WidthDots(); ++x) out.Set(x, y, old.At(x / 2, y / 2));
  }
  return out;
}

Dots ScaledDownDots(const Dots& old) {
  Dots out = Blank(old.widthBytes / 2, old.heightLines / 2);
  for (int y = 0; y < out.heightLines; ++y) {
    for (int x = 0; x < out.WidthDots(); ++x) out.Set(x, y, old.At(2 * x, 2 * y));
  }
  return out;
}

Dots ShiftedDots(const Dots& old, int rightDots) {
  Dots out = Blank(old.widthBytes, old.heightLines);
  for (int y = 0; y < old.heightLines; ++y) {
    for (int x = 0; x < old.WidthDots(); ++x) {
      const int from = x - rightDots;
      out.Set(x, y, from >= 0 && from < old.WidthDots() && old.At(from, y));
    }
  }
  return out;
}

// The last `count` byte columns are blank in every row.
bool EndsInBlankBytes(const Dots& dots, int count) {
  for (int y = 0; y < dots.heightLines; ++y) {
    for (int x = 8 * (dots.widthBytes - count); x < dots.WidthDots(); ++x) {
      if (dots.At(x, y)) return false;
    }
  }
  return true;
}

// The image with a blank byte added to every row: what the picker holds for a symbol.
Dots WithBlankColumn(const Dots& old) {
  Dots out = Blank(old.widthBytes + 1, old.heightLines);
  for (int y = 0; y < old.heightLines; ++y) {
    for (int x = 0; x < old.WidthDots(); ++x) out.Set(x, y, old.At(x, y));
  }
  return out;
}

// A quarter turn clockwise keeping the blank column: the last `scale` bytes are left out when
// blank, with `roundingDots` more before them; the content turns, its width rounded up to
// whole multiples of `scale` bytes, and `scale` blank bytes follow.
Dots RotatedDots(const Dots& old, int scale, int& roundingDots) {
  const bool blankColumn = old.widthBytes > scale && EndsInBlankBytes(old, scale);
  const int contentDots =
      blankColumn ? 8 * (old.widthBytes - scale) - roundingDots : old.WidthDots();
  const int blockDots = 8 * scale;
  const int turnedBytes = scale * ((old.heightLines + blockDots - 1) / blockDots);
  Dots out = Blank(turnedBytes + scale, contentDots);
  for (int y = 0; y < out.heightLines; ++y) {
    for (int x = 0; x < old.heightLines; ++x) out.Set(x, y, old.At(y, old.heightLines - 1 - x));
  }
  roundingDots = 8 * turnedBytes - old.heightLines;
  return out;
}

struct Size {
  int widthBytes;
  int heightLines;
};
// Odd and even widths, heights below, at and past a multiple of 8, and widths around the
// kernels' 8-byte pieces.
constexpr Size kSizes[] = {{1, 1}, {1, 9},   {2, 7},  {3, 8},  {3, 17}, {5, 3},  {7, 13}, {8, 2},
                           {9, 3}, {13, 31}, {16, 2}, {17, 5}, {24, 3}, {31, 4}, {61, 2}};

TEST(HoldTransforms, MatchTheirDotByDotDefinitionsAtOddSizes) {
  uint32_t seed = 1;
  for (Size size : kSizes) {
    SCOPED_TRACE(::testing::Message() << size.widthBytes << " x " << size.heightLines);
    const Dots image = Pattern(size.widthBytes, size.heightLines, seed++);
    HoldBuffer hold;

    Hold(hold, image);
    Flip(hold);
    EXPECT_EQ(Held(hold), FlippedDots(image)) << "flip";

    Hold(hold, image);
    Invert(hold);
    EXPECT_EQ(Held(hold), InvertedDots(image)) << "invert";

    Hold(hold, image);
    ASSERT_TRUE(ScaleUp(hold));
    EXPECT_EQ(Held(hold), ScaledUpDots(image)) << "scale up";

    Hold(hold, image);
    ScaleDown(hold);
    EXPECT_EQ(Held(hold), ScaledDownDots(image)) << "scale down";

    for (int dots = 1; dots <= 7; ++dots) {
      Hold(hold, image);
      ShiftRight(hold, dots);
      EXPECT_EQ(Held(hold), ShiftedDots(image, dots)) << "shift right " << dots;
      Hold(hold, image);
      ShiftLeft(hold, dots);
      EXPECT_EQ(Held(hold), ShiftedDots(image, -dots)) << "shift left " << dots;
    }

    // Each image as it is and with a blank column, turned twice in a run.
    for (const Dots& start : {image, WithBlankColumn(image)}) {
      for (uint8_t scale : {1, 2, 4}) {
        SCOPED_TRACE(::testing::Message() << "rotate " << start.widthBytes << " x "
                                          << start.heightLines << " at scale " << int{scale});
        if (!FitsHoldBuffer(start.widthBytes, start.heightLines)) continue;
        Hold(hold, start);
        hold.scaleFactor = scale;
        hold.dotShift = 5;
        TurnRun run;
        int roundingDots = 0;
        Dots expected = start;
        for (int turn = 0; turn < 2; ++turn) {
          const int roundingBefore = roundingDots;
          const Dots turned = RotatedDots(expected, scale, roundingDots);
          const bool fits = FitsHoldBuffer(turned.widthBytes, turned.heightLines);
          ASSERT_EQ(Rotate(hold, run), fits);
          if (!fits) {
            roundingDots = roundingBefore;
            EXPECT_EQ(run.roundingDots, roundingBefore);
            break;
          }
          expected = turned;
          EXPECT_EQ(Held(hold), expected) << "turn " << turn;
          EXPECT_EQ(run.roundingDots, roundingDots);
          EXPECT_EQ(hold.dotShift, 0);
        }
        EXPECT_EQ(Held(hold), expected);
        EXPECT_EQ(hold.scaleFactor, scale);
      }
    }
  }
}

// A 4 x 3 fixture: one dot in the top-left corner, a symbol's blank byte on the right.
Dots CornerSymbol() {
  Dots dots = Blank(4, 3);
  dots.Set(0, 0, true);
  dots.Set(1, 2, true);
  return dots;
}

TEST(HoldTransforms, FlipMovesTheBlankColumnToTheLeft) {
  HoldBuffer hold;
  Dots symbol = Blank(3, 2);
  for (int x = 0; x < 16; ++x) symbol.Set(x, x % 2, true);  // ink in bytes 0 and 1 only
  Hold(hold, symbol);
  Flip(hold);
  const uint8_t expected[] = {0x00, 0x55, 0x55, 0x00, 0xAA, 0xAA};
  EXPECT_EQ(std::vector<uint8_t>(hold.Rows(), hold.Rows() + 6),
            std::vector<uint8_t>(std::begin(expected), std::end(expected)));
}

TEST(HoldTransforms, InvertReversesTheRowsAndKeepsTheDots) {
  HoldBuffer hold;
  Hold(hold, CornerSymbol());
  Invert(hold);
  Dots expected = Blank(4, 3);
  expected.Set(0, 2, true);
  expected.Set(1, 0, true);
  EXPECT_EQ(Held(hold), expected);
}

TEST(HoldTransforms, ThreeScaleUpsAndThreeScaleDownsGiveBackTheExactImage) {
  HoldBuffer hold;
  const Dots image = Pattern(4, 10, 7);
  Hold(hold, image);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ScaleUp(hold));
  EXPECT_EQ(hold.Width(), 32);
  EXPECT_EQ(hold.Height(), 80);
  for (int i = 0; i < 3; ++i) ScaleDown(hold);
  EXPECT_EQ(Held(hold), image);
}

TEST(HoldTransforms, ScaleUpThatWouldNotFitIsRefusedAndChangesNothing) {
  struct Case {
    Size size;
    bool fits;
  };
  const Case cases[] = {
      {{31, 63}, true},   // 62 x 126
      {{31, 64}, true},   // 62 x 128
      {{63, 32}, true},   // 126 x 64: the storage's 8,064 bytes of rows exactly
      {{63, 33}, false},  // 126 x 66 would need 8,316 bytes of rows
      {{32, 64}, false},  // 64 x 128 would need 8,192
      {{128, 1}, false},  // 256 bytes wide
      {{1, 128}, false},  // 256 lines tall
      {{40, 60}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size.widthBytes << " x " << c.size.heightLines);
    HoldBuffer hold;
    const Dots image = Pattern(c.size.widthBytes, c.size.heightLines, 3);
    Hold(hold, image);
    EXPECT_EQ(ScaleUp(hold), c.fits);
    if (!c.fits) {
      EXPECT_EQ(Held(hold), image);
    }
  }
}

TEST(HoldTransforms, RotationTurnsANonSquareImageClockwiseAndKeepsTheBlankColumn) {
  // 2 bytes x 3 lines: an L of ink along the left edge and the bottom row, a blank byte on
  // the right.
  HoldBuffer hold;
  Dots image = Blank(2, 3);
  for (int y = 0; y < 3; ++y) image.Set(0, y, true);
  for (int x = 0; x < 5; ++x) image.Set(x, 2, true);
  Hold(hold, image);
  TurnRun run;
  ASSERT_TRUE(Rotate(hold, run));
  // 2 bytes (3 dots and 5 blank, then the blank column) x 8 lines; the left edge is now the
  // top row and the bottom row the left edge.
  ASSERT_EQ(hold.Width(), 2);
  ASSERT_EQ(hold.Height(), 8);
  const uint8_t expected[16] = {0xE0, 0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0};
  EXPECT_EQ(std::vector<uint8_t>(hold.Rows(), hold.Rows() + 16),
            std::vector<uint8_t>(std::begin(expected), std::end(expected)));
  EXPECT_EQ(run.roundingDots, 5);
}

// Seven fine Rights after a turn lose nothing: a one-byte, eight-line solid symbol turned is
// solid again, with its blank column.
TEST(HoldTransforms, ATurnedSymbolHasRoomForSevenDotsOfShift) {
  HoldBuffer hold;
  Dots solid = Blank(1, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) solid.Set(x, y, true);
  }
  Hold(hold, WithBlankColumn(solid));
  TurnRun run;
  ASSERT_TRUE(Rotate(hold, run));
  EXPECT_EQ(Held(hold), WithBlankColumn(solid));
  ShiftRight(hold, 7);
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(hold.Rows()[2 * y], 0x01);
    EXPECT_EQ(hold.Rows()[2 * y + 1], 0xFE);
  }
}

TEST(HoldTransforms, FourTurnsInARunGiveBackTheExactImage) {
  // Symbols with their blank column, at heights that are not multiples of 8 and at scale
  // factors 1 and 2 (a scaled-up image is turned as its original scaled).
  const Size contents[] = {{2, 13}, {1, 3}, {3, 8}, {5, 21}, {1, 1}};
  for (Size content : contents) {
    const Dots symbol = WithBlankColumn(Pattern(content.widthBytes, content.heightLines, 11));
    for (int scale : {1, 2}) {
      SCOPED_TRACE(::testing::Message()
                   << symbol.widthBytes << " x " << symbol.heightLines << " at scale " << scale);
      HoldBuffer hold;
      Hold(hold, symbol);
      if (scale == 2) {
        ASSERT_TRUE(ScaleUp(hold));
      }
      hold.scaleFactor = static_cast<uint8_t>(scale);
      const Dots start = Held(hold);
      TurnRun run;
      for (int turn = 0; turn < 4; ++turn) ASSERT_TRUE(Rotate(hold, run));
      EXPECT_EQ(Held(hold), start);
    }
  }
  // An image whose last byte holds ink gains a blank column on the first turn, and nothing else.
  HoldBuffer hold;
  Dots inked = Pattern(2, 13, 4);
  for (int y = 0; y < 13; ++y) inked.Set(15, y, true);
  Hold(hold, inked);
  TurnRun run;
  for (int turn = 0; turn < 4; ++turn) ASSERT_TRUE(Rotate(hold, run));
  EXPECT_EQ(Held(hold), WithBlankColumn(inked));
}

TEST(HoldTransforms, RotationCommutesWithScaling) {
  for (const Dots& image : {Pattern(3, 11, 9), WithBlankColumn(Pattern(3, 11, 9))}) {
    HoldBuffer turnedThenHalved;
    Hold(turnedThenHalved, image);
    ASSERT_TRUE(ScaleUp(turnedThenHalved));
    turnedThenHalved.scaleFactor = 2;
    TurnRun scaledRun;
    ASSERT_TRUE(Rotate(turnedThenHalved, scaledRun));
    ASSERT_TRUE(Rotate(turnedThenHalved, scaledRun));
    ScaleDown(turnedThenHalved);

    HoldBuffer turned;
    Hold(turned, image);
    TurnRun run;
    ASSERT_TRUE(Rotate(turned, run));
    ASSERT_TRUE(Rotate(turned, run));
    EXPECT_EQ(Held(turnedThenHalved), Held(turned));
  }
}

TEST(HoldTransforms, RotationThatWouldNotFitIsRefused) {
  // 256 lines tall once turned (no blank column to leave out); 488 lines tall; and a symbol
  // of 31 bytes and the blank column (248 lines once turned, less the run's 2 rounding dots),
  // as tall as the storage holds it, whose turned rows are too many bytes unless the storage
  // has room for them.
  const int roundingDots = 2;
  const int tallest = std::min(kHoldMaxHeightLines, kHoldMaxRowBytes / 32);
  const bool tallestTurnFits = FitsHoldBuffer((tallest + 7) / 8 + 1, 8 * 31 - roundingDots);
  const Dots images[] = {Pattern(32, 8, 5), Pattern(61, 128, 5),
                         WithBlankColumn(Pattern(31, tallest, 5))};
  int refusals = 0;
  for (const Dots& image : images) {
    SCOPED_TRACE(::testing::Message() << image.widthBytes << " x " << image.heightLines);
    HoldBuffer hold;
    Hold(hold, image);
    hold.dotShift = 3;
    TurnRun run{roundingDots};
    const bool refused = !Rotate(hold, run);
    if (image.heightLines == tallest) {
      EXPECT_EQ(refused, !tallestTurnFits);
      if (!refused) continue;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(Held(hold), image);
    EXPECT_EQ(hold.dotShift, 3);
    EXPECT_EQ(run.roundingDots, roundingDots);
    ++refusals;
  }
  EXPECT_GE(refusals, 2);
}

TEST(HoldTransforms, EmptyImagesStayEmpty) {
  const Size sizes[] = {{0, 0}, {0, 12}, {5, 0}};
  for (Size size : sizes) {
    HoldBuffer hold;
    hold.SetSize(static_cast<uint8_t>(size.widthBytes), static_cast<uint8_t>(size.heightLines));
    const auto before = hold.storage;
    Flip(hold);
    Invert(hold);
    EXPECT_FALSE(ScaleUp(hold));
    ScaleDown(hold);
    ShiftRight(hold, 7);
    ShiftLeft(hold, 1);
    TurnRun run;
    EXPECT_FALSE(Rotate(hold, run));
    EXPECT_EQ(hold.storage, before);
  }
}

}  // namespace
}  // namespace vellomir
