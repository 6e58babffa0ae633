#include "app/undo_ring.h"

#include "app/app.h"
#include "design/status_rows.h"
#include "page/view.h"

namespace vellomir {
namespace {

constexpr int kRingSlots = kUndoSteps + 1;

PageBuffer& State(UndoRing& ring, int offset) {
  return ring.states[static_cast<size_t>((ring.oldest + offset) % kRingSlots)];
}

// What the page belongs to: the design's name, header, files and the flag of a page read
// from disk (the page counters are compared on their own).
bool SameDesign(const DesignState& a, const DesignState& b) {
  return a.designName == b.designName && a.author == b.author && a.title == b.title &&
         a.fromDisk == b.fromDisk && a.pageFileNames == b.pageFileNames;
}

// Whether the page buffer now holds another page of the design, or another design's: the page
// counters moved, or the page came with another design (a load, a picture import). A new name
// alone keeps the page.
bool HoldsAnotherPage(const DesignState& before, const DesignState& now, bool pageChanged) {
  const bool counters = before.currentPage != now.currentPage || before.lastPage != now.lastPage;
  return counters || (pageChanged && !SameDesign(before, now));
}

// The page as it is becomes the only state: nothing to undo or redo.
void RestartAtCurrentState(UndoRing& ring) {
  ring.oldest = (ring.oldest + ring.at) % kRingSlots;
  ring.count = 1;
  ring.at = 0;
  ring.firstStepSwitched = false;
}

// The page as a new step after state `at`: what could be redone is dropped, and the oldest
// step when the ring is full.
void Push(UndoRing& ring, const PageBuffer& page) {
  ring.count = ring.at + 1;
  if (ring.at == 0) ring.firstStepSwitched = false;
  if (ring.count == kRingSlots) {
    ring.oldest = (ring.oldest + 1) % kRingSlots;
    ring.count -= 1;
    ring.at -= 1;
    ring.firstStepSwitched = false;
  }
  ring.at += 1;
  ring.count += 1;
  State(ring, ring.at) = page;
}

void ShowDesign(App& app, const DesignState& design) {
  app.design = design;
  ShowDesignName(app);
  ShowAuthor(app);
  ShowTitle(app);
  ShowPageDigits(app);
}

void ShowState(App& app) {
  app.page = State(app.undo, app.undo.at);
  RefreshView(app, Refresh::Moved);
}

}  // namespace

void BeginUndoHistory(App& app) {
  UndoRing& ring = app.undo;
  RestartAtCurrentState(ring);
  State(ring, 0) = app.page;
}

void NoteCommandStart(App& app) {
  app.undo.designAtCommand = app.design;
  app.undo.designSwitched = false;
}

void NoteCommandEnd(App& app) {
  UndoRing& ring = app.undo;
  const bool pageChanged = app.page.bytes != State(ring, ring.at).bytes;
  if (ring.designSwitched || HoldsAnotherPage(ring.designAtCommand, app.design, pageChanged)) {
    // A step even when the page is as it was: undoing it brings back the design left.
    RestartAtCurrentState(ring);
    Push(ring, app.page);
    ring.firstStepSwitched = true;
    ring.designBefore = ring.designAtCommand;
    ring.designAfter = app.design;
  } else if (pageChanged) {
    Push(ring, app.page);
  }
}

UndoResult UndoStep(App& app) {
  UndoRing& ring = app.undo;
  if (ring.at == 0) return UndoResult::NothingThere;
  ring.at -= 1;
  if (ring.at == 0 && ring.firstStepSwitched) {
    // A name given since the switch belongs to its side: a redo brings it back.
    ring.designAfter = app.design;
    ShowDesign(app, ring.designBefore);
  }
  ShowState(app);
  return UndoResult::Done;
}

UndoResult RedoStep(App& app) {
  UndoRing& ring = app.undo;
  if (ring.at == ring.count - 1) return UndoResult::NothingThere;
  ring.at += 1;
  if (ring.at == 1 && ring.firstStepSwitched) {
    ring.designBefore = app.design;
    ShowDesign(app, ring.designAfter);
  }
  ShowState(app);
  return UndoResult::Done;
}

}  // namespace vellomir
