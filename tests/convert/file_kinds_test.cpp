// The table of convert's file kinds: which extensions name a kind, in any case, and which
// name none (a part of an extension, one with blanks, none at all).
#include "convert/file_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace vellomir {
namespace {

TEST(FileKinds, ExtensionsNameTheirKindInAnyCase) {
  const struct {
    const char* extension;
    const char* sameKindAs;
  } kCases[] = {
      {"pg1", "pg9"},  {".PG5", "pg1"}, {"Png", "png"},  {".pbm", "PBM"},
      {"mac", "pntg"}, {"PNT", "mac"},  {".sym", "Sym"}, {"chr", ".CHR"},
  };
  for (const auto& c : kCases) {
    const FileKind* kind = FileKindOfExtension(c.extension);
    ASSERT_NE(kind, nullptr) << c.extension;
    EXPECT_EQ(kind, FileKindOfExtension(c.sameKindAs)) << c.extension;
  }
  EXPECT_NE(FileKindOfExtension("png"), FileKindOfExtension("pbm"));
  EXPECT_NE(FileKindOfExtension("pg1"), FileKindOfExtension("sym"));
  EXPECT_EQ(FileKindOf("dir.d/A.PG3"), FileKindOfExtension("pg1"));
  EXPECT_TRUE(FileKindOfExtension("sym")->boxes);
  EXPECT_FALSE(FileKindOfExtension("png")->boxes);
}

TEST(FileKinds, OtherWordsNameNoKind) {
  for (const char* extension :
       {"", ".", "pg", "pg0", "pg10", "pn", "png ", "pg1 pg2", "gif", "pnt g", "ＰＮＧ"}) {
    EXPECT_EQ(FileKindOfExtension(extension), nullptr) << '"' << extension << '"';
  }
  EXPECT_EQ(FileKindOf("no-extension"), nullptr);
  EXPECT_EQ(FileKindOf("folder.png/"), nullptr);
}

TEST(FileKinds, KindsNotMadeFromAPictureSayWhy) {
  for (const FileKind* kind : {FileKindOfExtension("chr"), &LibraryFileKind()}) {
    EXPECT_EQ(kind->write, nullptr);
    EXPECT_FALSE(kind->notWritten.empty());
  }
  EXPECT_TRUE(LibraryFileKind().extensions.empty());
}

}  // namespace
}  // namespace vellomir
