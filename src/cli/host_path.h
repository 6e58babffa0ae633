// Host paths given on the command line, found as the drive finds DOS names: when no file of
// the exact spelling is there, one whose name differs only in case is, so "PARTY.PG1" finds
// the "PARTY.pg1" the program saved.
#pragma once

#include <string>

namespace vellomir {

// `path` when something of that spelling exists; else the path in which each component that
// is missing is the one entry of its folder spelled so in another case (ASCII letters); else,
// with no such entry or more than one, `path` itself, for the caller to report as missing.
std::string FindHostPath(const std::string& path);

}  // namespace vellomir
