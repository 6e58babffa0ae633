// The application object: every record of the program, created once at start-up. Commands are
// free functions that take it.
#pragma once

#include "app/undo_ring.h"
#include "design/design_state.h"
#include "design/settings.h"
#include "fonts/active_font.h"
#include "page/page_buffer.h"
#include "page/view.h"
#include "platform/platform.h"
#include "print/printer_record.h"
#include "shell/shell_state.h"
#include "symbols/hold_buffer.h"
#include "symbols/template.h"

namespace vellomir {

struct App {
  // The platform watches the page, so that a host can tell whether a close would lose changes.
  explicit App(Platform& machine) : platform(machine) {
    platform.WatchPage(page.bytes.data(), page.bytes.size());
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Platform& platform;
  ShellState shell;
  PageBuffer page;
  ViewPosition view;
  RulerMarks rulerMarks;
  RulerImages rulers;
  CentimetreRulers centimetreRulers;
  DesignState design;
  Settings settings;
  Template activeTemplate;
  HoldBuffer hold;
  ActiveFont font;
  PrinterRecord printer;
  UndoRing undo;
};

}  // namespace vellomir
