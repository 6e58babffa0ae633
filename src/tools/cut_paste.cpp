#include "tools/cut_paste.h"

#include <cstring>
#include <string_view>

#include "app/app.h"
#include "page/view.h"
#include "platform/platform.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "symbols/placement.h"
#include "tools/dot_editor.h"

namespace vellomir {
namespace {

constexpr std::string_view kChoicePrompt = " [F1] - Cut       [F2] - Paste           [F3] - Copy";
constexpr std::string_view kZoomChoicePrompt = " [F4] - Zoom";
constexpr std::string_view kExitPrompt = "[ESC] - Exit";

// The frame's prompts for a cut and for a copy (F3, which the choices offer).
struct FramePrompts {
  std::string_view enclose;
  std::string_view take;
};
constexpr FramePrompts kCutPrompts = {"Use arrow keys to enclose the area to cut from the page.",
                                      "Press [RETURN] to cut."};
constexpr FramePrompts kCopyPrompts = {"Use arrow keys to enclose the area to copy from the page.",
                                       "Press [RETURN] to copy."};
constexpr std::string_view kAbortPrompt = "Press [ESC] to abort.";

// The cross-hair's start on the screen, and how far it goes: X is a multiple of 8.
constexpr int kStartX = 376;
constexpr int kStartY = 80;
constexpr int kLastX = 624;
constexpr int kLastY = 137;
constexpr int kViewRightDot = kViewLeftDot + kDotsPerByte * kViewWidthBytes - 1;  // 631
constexpr int kFrameStartLines = 7;

enum class Next : uint8_t { Stay, Restart, Leave };
enum class Take : uint8_t { Cut, Copy };

struct CutRun {
  App& app;
  int x = kStartX;
  int y = kStartY;
  Next next = Next::Stay;
};

void ToggleVertical(CutRun& run) {
  DrawScreenLine(run.app.platform, run.x, kViewTopLine, run.x, kViewBottomLine, PlotMode::Invert);
}
void ToggleHorizontal(CutRun& run) {
  DrawScreenLine(run.app.platform, kViewLeftDot, run.y, kViewRightDot, run.y, PlotMode::Invert);
}
void ToggleCrossHair(CutRun& run) {
  ToggleVertical(run);
  ToggleHorizontal(run);
}

// After a scroll the view copy has wiped the cross-hair; it is drawn again at its place.
void Scrolled(CutRun& run) {
  RefreshView(run.app, Refresh::Moved);
  ToggleCrossHair(run);
}

void CrossLeft(CutRun& run) {
  if (run.x > kViewLeftDot) {
    ToggleVertical(run);
    run.x -= kDotsPerByte;
    ToggleVertical(run);
  } else if (run.app.view.h > 0) {
    run.app.view.h -= 1;
    Scrolled(run);
  }
}

void CrossRight(CutRun& run) {
  if (run.x < kLastX) {
    ToggleVertical(run);
    run.x += kDotsPerByte;
    ToggleVertical(run);
  } else if (run.app.view.h < kViewMaxH) {
    run.app.view.h += 1;
    Scrolled(run);
  }
}

// Against the page the horizontal line moves one line; a scroll of 8 takes it 7 back.
void CrossUp(CutRun& run) {
  if (run.y > kViewTopLine) {
    ToggleHorizontal(run);
    run.y -= 1;
    ToggleHorizontal(run);
  } else if (run.app.view.v > 0) {
    run.app.view.v -= kViewStepLines;
    run.y += kViewStepLines - 1;
    Scrolled(run);
  }
}

void CrossDown(CutRun& run) {
  if (run.y < kLastY) {
    ToggleHorizontal(run);
    run.y += 1;
    ToggleHorizontal(run);
  } else if (run.app.view.v < kViewMaxV) {
    run.app.view.v += kViewStepLines;
    run.y -= kViewStepLines - 1;
    Scrolled(run);
  }
}

// The enclosing frame: the first corner at the cross-hair, the second one (X2, Y2) moved by
// the arrows, X2 the last dot of a byte; at least 8 dots wide and 2 lines tall.
struct Frame {
  App& app;
  int x;
  int y;
  int x2;
  int y2;
};

void ToggleFrame(Frame& frame) {
  DrawScreenBox(frame.app.platform, frame.x, frame.y, frame.x2, frame.y2, PlotMode::Invert);
}

template <int dx, int dy>
void ResizeFrame(Frame& frame) {
  const int x2 = frame.x2 + dx;
  const int y2 = frame.y2 + dy;
  if (x2 < frame.x + kDotsPerByte - 1 || x2 > kViewRightDot || y2 < frame.y + 1 ||
      y2 > kViewBottomLine) {
    return;
  }
  ToggleFrame(frame);
  frame.x2 = x2;
  frame.y2 = y2;
  ToggleFrame(frame);
}

constexpr auto kFrameKeys = KeyActionsOf<Frame>({
    {KeyCommand::Left, ResizeFrame<-kDotsPerByte, 0>},
    {KeyCommand::Right, ResizeFrame<kDotsPerByte, 0>},
    {KeyCommand::Up, ResizeFrame<0, -1>},
    {KeyCommand::Down, ResizeFrame<0, 1>},
});

// The loops make no difference between coarse and fine arrows: a keypad digit arrow counts as
// its arrow.
Key AsCommandKey(Key key) {
  const KeyCommand command = KeyCommandOf(key.scanCode);
  const bool arrow = command == KeyCommand::Left || command == KeyCommand::Right ||
                     command == KeyCommand::Up || command == KeyCommand::Down;
  return arrow ? Key{0, key.scanCode} : key;
}

// The area as the view shows it goes into the held image, each row with one blank byte
// after it; a cut then clears the same bytes of the page. The whole view, 63 x 128 with the
// blank column, fits the hold buffer.
void TakeArea(Frame& frame, Take take) {
  App& app = frame.app;
  const int leftColumn = ByteColumnOf(frame.x);
  const int widthBytes = ByteColumnOf(frame.x2) - leftColumn + 1;
  const int heightLines = frame.y2 - frame.y + 1;
  static_assert(FitsHoldBuffer(kViewWidthBytes + 1, kViewHeightLines));
  SaveScreenArea(app.platform, frame.y, leftColumn, widthBytes, heightLines,
                 app.hold.storage.data());
  app.hold.dotShift = 0;
  if (take == Take::Cut) {
    for (int line = frame.y; line <= frame.y2; ++line) {
      std::memset(app.page.bytes.data() + PageByteUnder(app.view, leftColumn, line), 0,
                  static_cast<size_t>(widthBytes));
    }
  }
  RefreshView(app, Refresh::Plain);
}

void EncloseArea(CutRun& run, Take take) {
  Platform& platform = run.app.platform;
  ToggleCrossHair(run);
  const FramePrompts& prompts = take == Take::Cut ? kCutPrompts : kCopyPrompts;
  WritePrompt(platform, kPromptRow1, prompts.enclose);
  WritePrompt(platform, kPromptRow2, prompts.take);
  WritePrompt(platform, kPromptRow3, kAbortPrompt);
  Frame frame{run.app, run.x, run.y, run.x + kDotsPerByte - 1, run.y + kFrameStartLines - 1};
  ToggleFrame(frame);
  for (;;) {
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    if (DispatchKey(kFrameKeys, AsCommandKey(key), frame)) continue;
    if (key.character == kCharReturn) {
      ToggleFrame(frame);
      TakeArea(frame, take);
      break;
    }
    if (key.character == kCharEscape) {
      ToggleFrame(frame);
      break;
    }
  }
  run.next = Next::Restart;
}

void Cut(CutRun& run) {
  EncloseArea(run, Take::Cut);
}
void Copy(CutRun& run) {
  EncloseArea(run, Take::Copy);
}

void Paste(CutRun& run) {
  ToggleCrossHair(run);
  BlankPrompt(run.app.platform, kPromptRow3);
  PlaceHeldImage(run.app);
  run.next = Next::Restart;
}

void Zoom(CutRun& run) {
  ToggleCrossHair(run);
  EditDots(run.app, PageDotUnder(run.app.view, run.x), PageLineUnder(run.app.view, run.y));
  run.next = Next::Restart;
}

constexpr auto kCommandKeys = KeyActionsOf<CutRun>({
    {KeyCommand::Left, CrossLeft},
    {KeyCommand::Right, CrossRight},
    {KeyCommand::Up, CrossUp},
    {KeyCommand::Down, CrossDown},
    {KeyCommand::F1, Cut},
    {KeyCommand::F2, Paste},
    {KeyCommand::F3, Copy},
    {KeyCommand::F4, Zoom},
});

}  // namespace

void CutPasteCommand(App& app) {
  Platform& platform = app.platform;
  CutRun run{app};
  while (run.next != Next::Leave) {
    // Every cut, paste, zoom or abandoned frame starts the cross-hair afresh.
    run.x = kStartX;
    run.y = kStartY;
    run.next = Next::Stay;
    ToggleCrossHair(run);
    WritePrompt(platform, kPromptRow1, kChoicePrompt);
    WritePrompt(platform, kPromptRow2, kZoomChoicePrompt);
    WritePrompt(platform, kPromptRow3, kExitPrompt);
    while (run.next == Next::Stay) {
      platform.FlushKeys();
      const Key key = platform.ReadKey();
      if (DispatchKey(kCommandKeys, AsCommandKey(key), run)) continue;
      if (key.character == kCharEscape) {
        ToggleCrossHair(run);
        BlankPrompt(platform, kPromptRow3);
        run.next = Next::Leave;
      }
    }
  }
}

}  // namespace vellomir
