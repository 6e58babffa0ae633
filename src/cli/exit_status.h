// The exit statuses of vellomir.
#pragma once

namespace vellomir {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;    // a screenshot or the printer file could not be written
constexpr int kExitBadUsage = 2;  // a bad option, value or key script; an unreadable input

}  // namespace vellomir
