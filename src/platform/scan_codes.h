// The scan codes the keyboard service reports with each key, for the keys that are named rather
// than typed (the letters' codes come with their characters, keys/pc_keys.cpp). The program
// tells the grey keys from the keypad's digits by them, and the hosts make keys with them.
#pragma once

#include <cstdint>

namespace vellomir {

constexpr uint8_t kScanEscape = 0x01;
constexpr uint8_t kScanBackspace = 0x0E;
constexpr uint8_t kScanTab = 0x0F;
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanKeypadSlash = 0x35;
constexpr uint8_t kScanKeypadStar = 0x37;
constexpr uint8_t kScanSpace = 0x39;

// F1..F10 follow on from F1: F10 is 44h; with Shift, Ctrl or Alt they start again higher.
constexpr uint8_t kScanF1 = 0x3B;
constexpr uint8_t kScanF2 = kScanF1 + 1;
constexpr uint8_t kScanF3 = kScanF1 + 2;
constexpr uint8_t kScanShiftF1 = 0x54;
constexpr uint8_t kScanCtrlF1 = 0x5E;
constexpr uint8_t kScanAltF1 = 0x68;
constexpr int kFunctionKeyCount = 10;

// The grey keys; the keypad's digits share them (4 is Left) and come with their character.
constexpr uint8_t kScanHome = 0x47;
constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanPgUp = 0x49;
constexpr uint8_t kScanKeypadMinus = 0x4A;
constexpr uint8_t kScanLeft = 0x4B;
constexpr uint8_t kScanKeypadCentre = 0x4C;
constexpr uint8_t kScanRight = 0x4D;
constexpr uint8_t kScanKeypadPlus = 0x4E;  // the main keyboard's + has 0Dh
constexpr uint8_t kScanEnd = 0x4F;
constexpr uint8_t kScanDown = 0x50;
constexpr uint8_t kScanPgDn = 0x51;
constexpr uint8_t kScanIns = 0x52;
constexpr uint8_t kScanDel = 0x53;

}  // namespace vellomir
