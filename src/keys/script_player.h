// Plays a key script into the type-ahead the way a user types: the next key only when the
// program waits for one, keys marked '!' as soon as the key before them has been read (or at
// once when the script starts with them). Status polls and pauses never make it type, and a
// flush cannot discard a key it has not typed yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "keys/key_script.h"
#include "platform/host_interfaces.h"

namespace vellomir {

class ScriptPlayer {
 public:
  // What the host does for the script's directives.
  class Directives {
   public:
    virtual ~Directives() = default;
    virtual void Snap(const std::string& path) = 0;
    virtual void Wait(uint32_t millis) = 0;
  };

  ScriptPlayer() = default;
  explicit ScriptPlayer(KeyScript script) : steps_(std::move(script)) {}

  void Append(const KeyScript& steps);
  // The next call counts as the start again (its leading '!' keys are typed then).
  void Restart() { started_ = false; }

  // Any call from the program: at the first, the keys typed ahead at the script's start.
  void Start(TypeAhead& typeAhead);
  // A key was read: the '!' keys right after the last typed key follow it now.
  void KeyTaken(TypeAhead& typeAhead);
  // The program waits for a key: the directives before the next key run, then it is typed.
  // False when no key is left (the directives after the last key have run).
  bool TypeNextKey(TypeAhead& typeAhead, Directives& directives);

  bool KeysLeft() const;
  bool Finished() const { return next_ == steps_.size(); }

 private:
  void TypeAheadKeys(TypeAhead& typeAhead);

  KeyScript steps_;
  size_t next_ = 0;
  bool started_ = false;
};

}  // namespace vellomir
