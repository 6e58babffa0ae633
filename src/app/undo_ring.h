// Undo and redo of the page at the main menu. Every command that changes the page becomes one
// step without knowing it: the menu compares the page after each command with the page as it
// last recorded it, and keeps the new page when they differ. Ctrl+Z goes back a step, Ctrl+Y
// forward; up to 16 steps, in a ring of page copies made with the App, so nothing is
// allocated while commands run.
//
// The history belongs to the page held. A command that takes the page buffer to another page
// or design (a load, the page command, a new page, a picture import: the page counters change,
// the command marks the switch, or the design's name, header or files change with the page)
// empties the ring; the one step kept is that command itself, even when the page came out the
// same, and undoing it brings back the page together with the design it belonged to (name,
// author, title, page counters), so that a save afterwards writes it to its own file. A new
// name that keeps the page keeps the history, and stays with its side of that step: a redo
// after an undo shows the design as it was when the undo was made.
#pragma once

#include <array>
#include <cstdint>

#include "design/design_state.h"
#include "page/page_buffer.h"

namespace vellomir {

struct App;

constexpr int kUndoSteps = 16;

struct UndoRing {
  // The pages, oldest first from `oldest`, `count` of them; the page buffer is state `at`.
  std::array<PageBuffer, kUndoSteps + 1> states{};
  int oldest = 0;
  int count = 1;
  int at = 0;
  // Whether the step from state 0 to state 1 took the page to another page or design, and the
  // design on either side of it (as last shown there).
  bool firstStepSwitched = false;
  DesignState designBefore;
  DesignState designAfter;
  // The design as it was when the current command began.
  DesignState designAtCommand;
  // Set by a command that puts another design in the page buffer (a load, a picture import),
  // which is a switch even when the page and its counters come out as they were; cleared as
  // each command begins. A new name for the page held does not set it.
  bool designSwitched = false;
};

// The history starts afresh with the page as it is.
void BeginUndoHistory(App& app);
// Around each menu command: the design before it, and after it the step it made, if any.
void NoteCommandStart(App& app);
void NoteCommandEnd(App& app);

enum class UndoResult : uint8_t { Done, NothingThere };
// Back or forward one step: the page, the design where the step switched it, the view and
// the status rows shown again.
UndoResult UndoStep(App& app);
UndoResult RedoStep(App& app);

}  // namespace vellomir
