// Moving over the design from the main menu: scrolling the view, going to another, the next or
// a new page, and clearing the page, driven by key scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/design_name.h"
#include "design/load_save.h"
#include "page/page_file.h"
#include "design/navigation.h"
#include "page/view.h"
#include "app/app.h"
#include "shell/screen.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::MenuKeys;
using testing::RunEnd;
using testing::ScreenRegion;
using testing::TestMachine;
using Bytes = std::vector<uint8_t>;
using Ink = std::vector<std::pair<int, uint8_t>>;  // page byte offsets and their values

// Plays key scripts through the main menu and checks where they leave the program. NavMachine
// queues the keys, lets a prepare function set up the page or design, and runs the menu until the
// keys run out, so a script that ends inside a prompt leaves that prompt on the screen to be read.
// The checks then compare the application's state with the screen: view window against page
// buffer, rulers against their bitmaps, status digits against page counters. Page files are put
// together here byte by byte, so the loading tests do not depend on the program's own writer.
const std::string kScrollRow = MenuKeys("Scroll Page");
const std::string kPageRow = MenuKeys("Go To Page");
const std::string kClearRow = MenuKeys("Clear Page");

// The prompts are spelled out as the screen shows them, so a change of wording in the program has
// to be made here as well.
const std::string kMenuPrompt = "Use arrow keys to position pointer, press [RETURN] to select.";
const std::string kScrollPrompt = "Use arrow keys to scroll page. Press [ESC] to continue.";
const std::string kPagePrompt = "Press the number that corresponds to the desired page number.";
const std::string kNextPagePrompt = "Press [RETURN] for next page.";
const std::string kLastPageQuestion = "This is the last page of the current design.";
const std::string kNoSuchPageQuestion = "That page number does not exist in the current design.";
// Shown on the second prompt row under both page questions, the last-page one and the no-such-page
// one.
const std::string kQuestionChoices = "Press [ESC] to abort, any other key to reenter the page no.";
const std::string kClearPrompt = "Press [ESC] to abort, any other key to clear entire page.";

// Ink near both ends of the page, so that every view position shows some of it.
const Ink kPageOneInk = {
    {0, 0xFF},     {kPageWidthBytes - 1, 0x0F},          {kPageWidthBytes + 1, 0x81},
    {70000, 0x3C}, {kPageBytes - kPageWidthBytes, 0xF0}, {kPageBytes - 1, 0x01}};
// Shares no offset with page 1's ink, so comparing whole buffers tells which of the two pages is
// held.
const Ink kPageTwoInk = {{5, 0x18}, {kPageWidthBytes * 600 + 30, 0xE7}};

// Screen rows are read at full prompt width, so expected text is filled up to it; Padded("")
// stands for an empty row.
std::string Padded(std::string text) {
  text.resize(kPromptWidth, ' ');
  return text;
}

// Each key is followed by a blank, as key scripts separate their keys: Repeated("Right", 2) gives
// "Right Right ".
std::string Repeated(std::string_view key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) (keys += key) += ' ';
  return keys;
}

// Touches only the bytes listed, and a listed 0 erases ink that is already there.
void PutInk(PageBuffer& page, const Ink& ink) {
  for (const auto& [offset, value] : ink) page.bytes[size_t(offset)] = value;
}

// Page 1's ink in the buffer and in the view.
void InkPageOne(App& app) {
  // The buffer is changed directly, so the view has to be refreshed afterwards; otherwise a script
  // whose keys move nothing would be checked against a stale screen.
  PutInk(app.page, kPageOneInk);
  RefreshView(app, Refresh::Plain);
}

std::unique_ptr<PageBuffer> PageWith(const Ink& ink) {
  auto page = std::make_unique<PageBuffer>();
  PutInk(*page, ink);
  return page;
}

// A page file built by hand: author and title blank-padded, then the page's code, in which a
// byte other than 0 stands for itself and 0, count low, count high for a run of zero bytes
// (0 meaning 65,536). Runs stay inside the two stretches below and from 65,536 on.
Bytes PageFile(std::string author, std::string title, const Ink& ink) {
  // Fills the text with blanks to its fixed length, or cuts it there, so the page code starts at
  // the same offset in each file.
  author.resize(kAuthorChars, ' ');
  title.resize(kTitleChars, ' ');
  Bytes file(author.begin(), author.end());
  file.insert(file.end(), title.begin(), title.end());
  const auto page = PageWith(ink);
  constexpr int kStretch = 65536;
  for (int start = 0; start < kPageBytes; start += kStretch) {
    // The last stretch is shorter and ends with the page.
    const int end = std::min(start + kStretch, kPageBytes);
    for (int i = start; i < end;) {
      if (page->bytes[size_t(i)] != 0) {
        file.push_back(page->bytes[size_t(i)]);
        ++i;
        continue;
      }
      // The byte at i is 0 here, so the run is at least 1, and the stretch's end keeps it to
      // 65,536 at most.
      int run = 0;
      while (i + run < end && page->bytes[size_t(i + run)] == 0) ++run;
      // A run of 300 (0x012C) becomes 0, 0x2C, 0x01. A full stretch of 65,536 leaves both count
      // bytes 0, which cannot be mistaken for an empty run because none is written.
      file.insert(file.end(), {0, uint8_t(run & 0xFF), uint8_t((run >> 8) & 0xFF)});
      i += run;
    }
  }
  return file;
}

struct NavMachine {
  TestMachine machine;

  App& app() { return machine.app(); }

  // Start-up, then `prepare` on the application object, then the main menu until the keys
  // run out.
  void Run(std::string_view keys, const std::function<void(App&)>& prepare = {}) {
    // The keys are queued before the menu starts, and running out of them is the expected end; any
    // other end fails the test.
    machine.Type(keys);
    EXPECT_EQ(machine.RunMenu(prepare).end, RunEnd::Stopped);
  }

  std::string Prompt(int row) const { return machine.Text(row, kPromptColumn, kPromptWidth); }
  std::string CurrentPageDigit() const { return machine.Text(kStatusRow1, 70, 1); }
  std::string LastPageDigit() const { return machine.Text(kStatusRow1, 75, 1); }

  // Whether the view window shows the page at the view position.
  bool ViewShowsPage() {
    // Line k of the window has to equal page line v + k from byte h on, over the window's width;
    // the position is the application's own, so tests check h and v separately.
    const ViewPosition& view = app().view;
    for (int k = 0; k < kViewHeightLines; ++k) {
      const Bytes shown =
          machine.ScreenBytes(ScreenRegion{kViewLeftColumn, kViewTopLine + k, kViewWidthBytes, 1});
      if (std::memcmp(shown.data(), app().page.Line(view.v + k) + view.h, shown.size()) != 0) {
        return false;
      }
    }
    return true;
  }
  bool HorizontalRulerShows(int h) {
    for (int r = 0; r < kHorizontalRulerLines; ++r) {
      const Bytes shown = machine.ScreenBytes(
          ScreenRegion{kViewLeftColumn, kHorizontalRulerTopLine + r, kViewWidthBytes, 1});
      // The horizontal ruler is stored as rows as wide as the page, so row r seen from position h
      // starts at kPageWidthBytes * r + h.
      if (std::memcmp(shown.data(), app().rulers.bytes.data() + kPageWidthBytes * r + h,
                      shown.size()) != 0) {
        return false;
      }
    }
    return true;
  }
  bool VerticalRulerShows(int v) {
    const Bytes shown =
        machine.ScreenBytes(ScreenRegion{kVerticalRulerColumn, kViewTopLine, 2, kViewHeightLines});
    // The vertical ruler follows the horizontal one in the same array with 2 bytes for each page
    // line, so v = 16 starts 32 bytes into it. The screen region is 2 bytes wide too, which lets
    // one comparison cover all its lines.
    return std::memcmp(shown.data(), app().rulers.bytes.data() + kHorizontalRulerBytes + 2 * v,
                       shown.size()) == 0;
  }
};

// A design "CAT" of `pages` pages on the disk, page 1 loaded as the load command leaves it.
std::function<void(App&)> DesignLoaded(int pages) {
  // The page count is captured by value because the returned function runs after this call has
  // ended.
  return [pages](App& app) {
    GiveDesignName(app.design, {'C', 'A', 'T', ' ', ' ', ' ', ' ', ' '});
    // The design holds the number of its last page counted from 0, so 2 pages give 1.
    app.design.lastPage = uint8_t(pages - 1);
    app.design.currentPage = 0;
    // Name and current page have to be set by now, since they select the file, here CAT.PG1; the
    // refresh then brings the loaded page into the view.
    LoadPage(app);
    RefreshView(app, Refresh::Moved);
  };
}

// Call this before Run, because DesignLoaded reads CAT.PG1 during the preparation.
void WriteCatFiles(NavMachine& nav) {
  nav.machine.drive().WriteFile("CAT.PG1", PageFile("Ann", "One", kPageOneInk));
  nav.machine.drive().WriteFile("CAT.PG2", PageFile("Bob", "Two", kPageTwoInk));
}

TEST(Scroll, StepsStopSilentlyAtThePageEdges) {
  struct Case {
    // Owns its text, because Repeated returns a temporary string that a plain pointer would
    // outlive.
    std::string keys;
    int h;
    int v;
  };
  // A step is 1 byte across or 8 lines down: two Downs and one Up end at 16 - 8 = 8, and 120 Downs
  // reach the limit of 960. One more step in either direction changes nothing.
  const Case cases[] = {
      {"Left Up", 0, 0},
      {"Right Right Left", 1, 0},
      {"Down Down Up", 0, 8},
      {Repeated("Right", 58), 58, 0},
      {Repeated("Right", 59), 58, 0},
      {Repeated("Down", 120), 0, 960},
      {Repeated("Down", 121), 0, 960},
      {"Kp6 Kp2 Kp4", 0, 0},  // the keypad's digits are ordinary keys here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    NavMachine nav;
    nav.Run(kScrollRow + (" " + c.keys), InkPageOne);
    EXPECT_EQ(nav.app().view.h, c.h);
    EXPECT_EQ(nav.app().view.v, c.v);
    EXPECT_TRUE(nav.ViewShowsPage());
    EXPECT_TRUE(nav.HorizontalRulerShows(c.h));
    EXPECT_TRUE(nav.VerticalRulerShows(c.v));
    EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kScrollPrompt));
    EXPECT_EQ(nav.Prompt(kPromptRow2), Padded(""));
    EXPECT_EQ(nav.machine.Bells(), 0u);
  }
}

TEST(Scroll, StepPastTheRightOrBottomEdgeLeavesTheScreenAsItWas) {
  struct Case {
    const char* key;
    // Steps from the top left corner to the limit; going down, that is 960 / 8 = 120.
    int stepsToEdge;
    ScreenRegion corner;  // a view byte that shows the page's edge there
    int pageByte;
  };
  const Case cases[] = {
      {"Right", kViewMaxH, {kViewRightColumn, kViewTopLine, 1, 1}, kPageWidthBytes - 1},
      {"Down",
       kViewMaxV / kViewStepLines,
       {kViewLeftColumn, kViewBottomLine, 1, 1},
       kPageBytes - kPageWidthBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string scroll = kScrollRow + " ";
    // Two machines run the same script except for one extra step, and their whole screens have to
    // be equal, not just the view window.
    NavMachine atEdge;
    atEdge.Run(scroll + Repeated(c.key, c.stepsToEdge), InkPageOne);
    NavMachine pastEdge;
    pastEdge.Run(scroll + Repeated(c.key, c.stepsToEdge + 1), InkPageOne);
    EXPECT_EQ(pastEdge.machine.ScreenBytes(), atEdge.machine.ScreenBytes());
    EXPECT_EQ(pastEdge.machine.ScreenBytes(c.corner)[0],
              pastEdge.app().page.bytes[size_t(c.pageByte)]);
    // The edge byte carries ink, so the match above cannot come from a blank screen compared with
    // a blank page.
    EXPECT_NE(pastEdge.app().page.bytes[size_t(c.pageByte)], 0);
  }
}

TEST(Scroll, HomeShowsTheTopLeftCornerWithBothRulers) {
  NavMachine nav;
  nav.Run(kScrollRow + " Right Right Right Down Down Home", InkPageOne);
  EXPECT_EQ(nav.app().view.h, 0);
  EXPECT_EQ(nav.app().view.v, 0);
  EXPECT_TRUE(nav.ViewShowsPage());
  EXPECT_EQ(nav.machine.ScreenBytes({kViewLeftColumn, kViewTopLine, 1, 1})[0], 0xFF);
  EXPECT_TRUE(nav.HorizontalRulerShows(0));
  EXPECT_TRUE(nav.VerticalRulerShows(0));
}

TEST(Scroll, EscReturnsToTheMenuWithTheViewWhereItIs) {
  NavMachine nav;
  // The letter, Enter, F1 and PgDn do nothing while scrolling, so one Right and two Downs leave h
  // at 1 and v at 2 * 8 = 16.
  nav.Run(kScrollRow + " Right \"x\" Enter F1 PgDn Down Down Esc", InkPageOne);
  EXPECT_EQ(nav.app().view.h, 1);
  EXPECT_EQ(nav.app().view.v, 16);
  EXPECT_TRUE(nav.ViewShowsPage());
  EXPECT_TRUE(nav.HorizontalRulerShows(1));
  EXPECT_TRUE(nav.VerticalRulerShows(16));
  EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kMenuPrompt));
  EXPECT_EQ(nav.app().shell.menuRow, 6);
}

TEST(Page, ShowsItsPromptAndIgnoresOtherKeys) {
  NavMachine nav;
  // "0" names no page, as the digits start at 1, and is passed over like the other keys without a
  // bell or a question.
  nav.Run(kPageRow + " \"x\" \"0\" Left F1 Space Backspace");
  EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kPagePrompt));
  EXPECT_EQ(nav.Prompt(kPromptRow2), Padded(kNextPagePrompt));
  EXPECT_EQ(nav.machine.Bells(), 0u);
}

TEST(Page, NewPageIsBlankAtTheTopLeftAndCounted) {
  NavMachine nav;
  // With one page in the design, "2" is the number right after the last and makes a new page at
  // once. The ink and the moved view are there to show that both are reset.
  nav.Run(kPageRow + " \"2\"", [](App& app) {
    PutInk(app.page, kPageOneInk);
    app.view = {7, 40};
    RefreshView(app, Refresh::Moved);
  });
  const App& app = nav.app();
  EXPECT_EQ(app.design.currentPage, 1);
  EXPECT_EQ(app.design.lastPage, 1);
  EXPECT_EQ(nav.CurrentPageDigit(), "2");
  EXPECT_EQ(nav.LastPageDigit(), "2");
  EXPECT_EQ(app.page.bytes, PageBuffer{}.bytes);
  EXPECT_EQ(app.view.h, 0);
  EXPECT_EQ(app.view.v, 0);
  EXPECT_TRUE(nav.ViewShowsPage());
  EXPECT_TRUE(nav.HorizontalRulerShows(0));
  EXPECT_TRUE(nav.VerticalRulerShows(0));
  EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kMenuPrompt));
}

// The questions, what answering them does, and the counters they leave alone.
TEST(Page, QuestionsAbortOnEscAndOtherwiseAskForThePageAgain) {
  struct Case {
    int pages;
    int currentPage;
    const char* keys;
    const std::string& row19;
    // An empty literal in the table makes a temporary string; brace initialisation binds it to
    // this reference and keeps it alive as long as the table.
    const std::string& row20;
    uint64_t bells;
  };
  // Each question rings once, so asking twice gives 2 bells. In the last case "1" only answers the
  // question raised by "5"; it does not go to page 1, and the prompt for a page number is back.
  const Case cases[] = {
      {1, 0, "Enter", kLastPageQuestion, kQuestionChoices, 1},
      {1, 0, "Enter Esc", kMenuPrompt, "", 1},
      {1, 0, "Enter \"x\"", kPagePrompt, kNextPagePrompt, 1},
      {1, 0, "Enter Left", kPagePrompt, kNextPagePrompt, 1},
      {1, 0, "Enter \"x\" Enter", kLastPageQuestion, kQuestionChoices, 2},
      {1, 0, "\"3\"", kNoSuchPageQuestion, kQuestionChoices, 1},
      {1, 0, "\"3\" Esc", kMenuPrompt, "", 1},
      {1, 0, "\"3\" Enter", kPagePrompt, kNextPagePrompt, 1},
      {1, 0, "\"9\"", kNoSuchPageQuestion, kQuestionChoices, 1},
      {3, 2, "Enter", kLastPageQuestion, kQuestionChoices, 1},
      {3, 2, "\"5\" \"1\"", kPagePrompt, kNextPagePrompt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    NavMachine nav;
    nav.Run(kPageRow + " " + c.keys, [&c](App& app) {
      app.design.lastPage = uint8_t(c.pages - 1);
      app.design.currentPage = uint8_t(c.currentPage);
      PutInk(app.page, kPageOneInk);
    });
    EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(c.row19));
    EXPECT_EQ(nav.Prompt(kPromptRow2), Padded(c.row20));
    EXPECT_EQ(nav.machine.Bells(), c.bells);
    // Neither a question nor its answer may add a page, change the current one or touch the ink.
    EXPECT_EQ(nav.app().design.lastPage, c.pages - 1);
    EXPECT_EQ(nav.app().design.currentPage, c.currentPage);
    EXPECT_EQ(nav.app().page.bytes, PageWith(kPageOneInk)->bytes);
  }
}

TEST(Page, ReturnLoadsTheNextPageFromItsFile) {
  NavMachine nav;
  WriteCatFiles(nav);
  nav.Run(kPageRow + " Enter", DesignLoaded(2));
  const App& app = nav.app();
  EXPECT_EQ(app.design.currentPage, 1);
  EXPECT_EQ(app.page.bytes, PageWith(kPageTwoInk)->bytes);
  EXPECT_TRUE(nav.ViewShowsPage());
  EXPECT_EQ(nav.CurrentPageDigit(), "2");
  EXPECT_EQ(nav.LastPageDigit(), "2");
  // The author comes from page 2's own file, so the status row has to be redrawn along with the
  // page.
  EXPECT_EQ(nav.machine.Text(kStatusRow1, 35, 3), "Bob");
  EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kMenuPrompt));
}

TEST(Page, DigitOfTheCurrentPageReloadsItFromItsFile) {
  NavMachine nav;
  WriteCatFiles(nav);
  nav.Run(kPageRow + " \"1\"", [](App& app) {
    DesignLoaded(2)(app);
    // One change adds ink and the other erases the page's last inked byte, so a reload has to
    // restore zeros as well as ink.
    PutInk(app.page, {{200, 0x42}, {kPageBytes - 1, 0}});
    app.view = {9, 64};
    RefreshView(app, Refresh::Moved);
  });
  const App& app = nav.app();
  EXPECT_EQ(app.design.currentPage, 0);
  EXPECT_EQ(app.page.bytes, PageWith(kPageOneInk)->bytes);
  EXPECT_EQ(app.view.h, 0);
  EXPECT_EQ(app.view.v, 0);
  EXPECT_TRUE(nav.ViewShowsPage());
  EXPECT_TRUE(nav.HorizontalRulerShows(0));
  EXPECT_EQ(nav.CurrentPageDigit(), "1");
  EXPECT_EQ(nav.LastPageDigit(), "2");
}

// Only the current page is in memory, and a page never saved has no file: going to it keeps
// what the buffer held, and the status names the page now held.
TEST(Page, NewPageLeftUnsavedIsLostAndGoingBackToItKeepsTheBuffer) {
  struct Case {
    const char* keys;
    int currentPage;
    const char* currentDigit;
  };
  // "2" makes a blank page 2, and going to "1" replaces it with CAT.PG1. In the second script "2"
  // is an existing page without a file, so the load changes nothing: the counter says page 2 while
  // the buffer and author are still page 1's.
  const Case cases[] = {
      {"\"2\" Enter \"1\"", 0, "1"},
      {"\"2\" Enter \"1\" Enter \"2\"", 1, "2"},  // the menu stays on the page row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    NavMachine nav;
    nav.machine.drive().WriteFile("CAT.PG1", PageFile("Ann", "One", kPageOneInk));
    nav.Run(kPageRow + " " + c.keys, DesignLoaded(1));
    EXPECT_EQ(nav.app().design.currentPage, c.currentPage);
    // The unsaved page still counts as part of the design after it has been left.
    EXPECT_EQ(nav.app().design.lastPage, 1);
    EXPECT_EQ(nav.app().page.bytes, PageWith(kPageOneInk)->bytes);
    EXPECT_TRUE(nav.ViewShowsPage());
    EXPECT_EQ(nav.CurrentPageDigit(), c.currentDigit);
    EXPECT_EQ(nav.LastPageDigit(), "2");
    EXPECT_EQ(nav.machine.Text(kStatusRow1, 35, 3), "Ann");
    EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kMenuPrompt));
  }
}

TEST(Clear, AnyKeyButEscBlanksThePageAndLeavesTheRestAlone) {
  struct Case {
    const char* key;
    bool cleared;
  };
  const Case cases[] = {{"Esc", false}, {"\"x\"", true}, {"Enter", true}, {"Left", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    NavMachine nav;
    WriteCatFiles(nav);
    nav.Run(kClearRow + " " + c.key, [](App& app) {
      DesignLoaded(2)(app);
      // Starts away from the corner, so that a clear, which goes to the top left, can be told from
      // Esc, which leaves the view in place.
      app.view = {4, 24};
      RefreshView(app, Refresh::Moved);
    });
    const App& app = nav.app();
    EXPECT_EQ(app.page.bytes, c.cleared ? PageBuffer{}.bytes : PageWith(kPageOneInk)->bytes);
    EXPECT_EQ(app.view.h, c.cleared ? 0 : 4);
    EXPECT_EQ(app.view.v, c.cleared ? 0 : 24);
    EXPECT_TRUE(nav.ViewShowsPage());
    EXPECT_TRUE(nav.HorizontalRulerShows(app.view.h));
    EXPECT_TRUE(nav.VerticalRulerShows(app.view.v));
    EXPECT_EQ(app.design.currentPage, 0);
    EXPECT_EQ(app.design.lastPage, 1);
    // Clearing blanks the ink only; the author from the file stays on the status row.
    EXPECT_EQ(nav.machine.Text(kStatusRow1, 35, 3), "Ann");
    EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kMenuPrompt));
  }
}

TEST(Clear, ShowsItsPrompt) {
  NavMachine nav;
  nav.Run(kClearRow);
  EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kClearPrompt));
  EXPECT_EQ(nav.Prompt(kPromptRow2), Padded(""));
}

TEST(Clear, ThenEscAtAPagePromptKeepsTheBlankPageAndTheFile) {
  NavMachine nav;
  WriteCatFiles(nav);
  // Read before the run, to compare with the file afterwards: clearing works on the buffer and
  // writes nothing to the drive.
  const Bytes pageOneFile = nav.machine.drive().ReadFile("CAT.PG1");
  // After the clear the pointer still stands on Clear Page, so the way to Go To Page is worked out
  // from that row. Esc at the page prompt then has to leave the blank page as it is instead of
  // loading the file again.
  nav.Run(kClearRow + " \"x\" " + MenuKeys("Go To Page", "Clear Page") + " Esc",
          DesignLoaded(2));
  EXPECT_EQ(nav.app().page.bytes, PageBuffer{}.bytes);
  EXPECT_EQ(nav.app().design.currentPage, 0);
  EXPECT_EQ(nav.machine.drive().ReadFile("CAT.PG1"), pageOneFile);
  EXPECT_EQ(nav.Prompt(kPromptRow1), Padded(kMenuPrompt));
  EXPECT_EQ(nav.app().shell.menuRow, 8);
}

}  // namespace
}  // namespace vellomir
