// Tables of actions for the 19 key commands, the way every interactive loop reacts to arrows
// and function keys: an extended key (character 0) performs the action its KeyCommand
// selects, and a loop tests RETURN, ESC and typed characters itself.
//
// Example:
//   struct Picker { int row = 0; bool done = false; };
//   void Up(Picker& picker) { picker.row -= 1; }
//   void Down(Picker& picker) { picker.row += 1; }
//   constexpr auto kPickerKeys =
//       KeyActionsOf<Picker>({{KeyCommand::Up, Up}, {KeyCommand::Down, Down}});
//   ...
//   const Key key = platform.ReadKey();
//   if (DispatchKey(kPickerKeys, key, picker)) continue;  // extended: done, or no meaning
//   if (key.character == kCharReturn) ...
#pragma once

#include <array>
#include <cstddef>

#include "platform/platform.h"
#include "shell/screen.h"

namespace vellomir {

// One action per KeyCommand; a null entry gives the command no meaning (KeyCommand::None
// never has one).
template <class Context>
using KeyActions = std::array<void (*)(Context&), kKeyCommandCount>;

template <class Context>
struct KeyBinding {
  KeyCommand command = KeyCommand::None;
  void (*action)(Context&) = nullptr;
};

// A table from the commands that have a meaning; the others stay null.
template <class Context, size_t N>
constexpr KeyActions<Context> KeyActionsOf(const KeyBinding<Context> (&bindings)[N]) {
  KeyActions<Context> actions{};
  for (const KeyBinding<Context>& binding : bindings) {
    actions[static_cast<size_t>(binding.command)] = binding.action;
  }
  actions[static_cast<size_t>(KeyCommand::None)] = nullptr;
  return actions;
}

// For an extended key, performs its command's action (if it has one) and returns true; for an
// ordinary key returns false and does nothing, leaving the key to the loop.
template <class Context>
bool DispatchKey(const KeyActions<Context>& actions, Key key, Context& context) {
  if (key.character != 0) return false;
  if (const auto action = actions[static_cast<size_t>(KeyCommandOf(key.scanCode))]) {
    action(context);
  }
  return true;
}

}  // namespace vellomir
