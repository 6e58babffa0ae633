#include "keys/script_player.h"

namespace vellomir {

void ScriptPlayer::Append(const KeyScript& steps) {
  steps_.insert(steps_.end(), steps.begin(), steps.end());
}

void ScriptPlayer::Start(TypeAhead& typeAhead) {
  if (started_) return;
  started_ = true;
  TypeAheadKeys(typeAhead);
}

void ScriptPlayer::KeyTaken(TypeAhead& typeAhead) {
  if (!started_) {
    Start(typeAhead);
    return;
  }
  TypeAheadKeys(typeAhead);
}

bool ScriptPlayer::TypeNextKey(TypeAhead& typeAhead, Directives& directives) {
  Start(typeAhead);
  if (!typeAhead.Empty()) return true;  // the start's typed-ahead keys answer this wait
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Snap:
        directives.Snap(step.snapPath);
        break;
      case ScriptStep::Kind::Wait:
        directives.Wait(step.waitMillis);
        break;
      case ScriptStep::Kind::Key:
        typeAhead.Push(step.key);
        return true;
    }
  }
  return false;
}

bool ScriptPlayer::KeysLeft() const {
  for (size_t i = next_; i < steps_.size(); ++i) {
    if (steps_[i].kind == ScriptStep::Kind::Key) return true;
  }
  return false;
}

void ScriptPlayer::TypeAheadKeys(TypeAhead& typeAhead) {
  while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Key &&
         steps_[next_].typing == Typing::Ahead) {
    typeAhead.Push(steps_[next_++].key);
  }
}

}  // namespace vellomir
