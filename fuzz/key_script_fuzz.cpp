// Key scripts: parsed with the main menu's rows, as the command line parses them, then played
// into a type-ahead as the headless runner plays them (the snapshots only counted, never
// written). A refused script must leave the steps and the menu's bar as they were and name its
// source and line.
#include <cstdlib>
#include <string>

#include "app/menu_table.h"
#include "fuzz_machine.h"
#include "keys/key_script.h"
#include "keys/script_player.h"

using namespace vellomir;

namespace {

class CountedDirectives : public ScriptPlayer::Directives {
 public:
  void Snap(const std::string&) override { ++snaps; }
  void Wait(uint32_t) override { ++waits; }
  int snaps = 0;
  int waits = 0;
};

constexpr char kSource[] = "fuzz";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyScript script(1);  // a step before, which a refused script must leave alone
  ScriptMenu menu{kMenuRowNames, 1};
  std::string error;
  if (!ParseKeyScript(fuzz::Text(data, size), kSource, script, error, &menu)) {
    if (script.size() != 1 || menu.bar != 1 || error.rfind(std::string(kSource) + ":", 0) != 0) {
      std::abort();
    }
    return 0;
  }
  if (menu.bar >= kMenuRowNames.size()) std::abort();
  ScriptPlayer player(script);
  CountedDirectives directives;
  TypeAhead typeAhead;
  player.Start(typeAhead);
  for (size_t typed = 0; typed <= script.size(); ++typed) {
    while (!typeAhead.Empty()) {
      typeAhead.Pop();
      player.KeyTaken(typeAhead);
    }
    if (!player.TypeNextKey(typeAhead, directives)) break;
  }
  if (player.KeysLeft()) std::abort();  // every key typed in as many waits as there are steps
  return 0;
}
