// The start-up: the machine checks, the title and credits, the resource files and the first
// view, in that order. A failed start shows its message, waits for a key and returns Failed;
// the caller then ends the program as after a confirmed exit.
#pragma once

#include <cstdint>

namespace vellomir {

struct App;

// Equipment word bit 4: the machine started in 40 x 25 colour or 80 x 25 monochrome text.
constexpr uint16_t kEquipmentNoColourCard = 0x0010;
constexpr uint8_t kFirstDosMajorVersion = 2;
constexpr uint8_t kGraphicsMode = 6;  // 640 x 200, two colours
constexpr uint8_t kTextMode = 3;      // 80 x 25 colour text

// Where a failed start's message is written, and the long pause after the credits and
// before a failed start waits for its key.
constexpr int kFailureRow = 12;
constexpr int kFailureColumn = 5;
constexpr uint32_t kLongPauseUnits = 65535;

enum class Start { Ready, Failed };

Start StartUp(App& app);

}  // namespace vellomir
