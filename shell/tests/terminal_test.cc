// The terminal console on a real terminal: the terminal check program runs
// inside a private tmux server, and the test reads back what tmux shows.
#include <gtest/gtest.h>

#include "shell/tests/tmux_pane.h"
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace radiobench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kTitle[] = "radiobench terminal check";
constexpr char kRestored[] = "isig icanon echo";

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

struct TerminalKind {
  const char* term;
  const char* locale;
  // Part of the chart row of codes C0-DF as tmux shows it: box drawing in
  // Unicode, or VT100 line-drawing letters where the locale has no Unicode.
  const char* box_row;
  // Part of the chart row of colours on blue as tmux shows it with its
  // colour sequences: the bright colours as colours 8-15 where the terminal
  // has 16, else as bold (from colour 8 on, dark grey drawn as bold black);
  // without colour, the blue background as reverse video.
  const char* on_blue;
  bool unicode;
};

const TerminalKind kKinds[] = {
    {"tmux-256color", "C.UTF-8", "\u255a \u2554 \u2569 \u2566 \u2560 \u2550",
     "\x1b[33m 61 \x1b[37m 71 \x1b[90m 81 \x1b[94m 91 ", true},
    {"screen", "C.UTF-8", "\u255a \u2554 \u2569 \u2566 \u2560 \u2550",
     "\x1b[33m 61 \x1b[37m 71 \x1b[1m\x1b[30m 81 \x1b[34m 91 ", true},
    {"screen", "C", "m l v w t q", "\x1b[33m 61 \x1b[37m 71 \x1b[1m\x1b[30m 81 ", false},
    {"vt100", "C.UTF-8", "\u255a \u2554 \u2569 \u2566 \u2560 \u2550",
     "bg 1 \x1b[7m 01  11  21  31  41  51  61  71 \x1b[1m 81 ", true},
};

TEST_F(TerminalTest, ShowsTheScreenReadsKeysAndWaitsForRoom) {
  for (const TerminalKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.term) + " in " + kind.locale);
    TmuxPane pane(kind.term, kind.locale, TERMDEMO_PATH);
    ASSERT_TRUE(pane.Shows(kTitle)) << pane.Dump();
    std::vector<std::string> rows = pane.Rows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_NE(rows[8].find(kind.box_row), std::string::npos) << rows[8];
    const std::string on_blue = pane.Rows(true).at(12);
    EXPECT_NE(on_blue.find(kind.on_blue), std::string::npos) << on_blue;

    struct Press {
      const char* keys;
      const char* echo;
    };
    const Press presses[] = {
        {"PPage", "key: ext I (PgUp)"},        {"F4", "key: ext > (F4)"},
        {"Escape", "key: char 27 (Esc)"},      {"Up", "key: ext H (Up)"},
        {"Enter", "key: char 13 (Enter)"},     {"C-c", "key: char 3 (Ctrl-C)"},
        {"BSpace", "key: char 8 (Backspace)"}, {"F10", "key: ext D (F10)"},
    };
    for (const Press& press : presses) {
      pane.Keys(press.keys);
      EXPECT_TRUE(pane.RowShows(25, press.echo)) << press.keys << "\n" << pane.Dump();
    }
    std::string last_echo = presses[std::size(presses) - 1].echo;
    if (kind.unicode) {
      last_echo = "key: char 130 '\u00e9'";
      pane.Keys("-l \u00e9");
      EXPECT_TRUE(pane.RowShows(25, last_echo)) << pane.Dump();
    }

    pane.Resize(80, 24);
    EXPECT_TRUE(pane.RowShows(
        1, "radiobench needs a terminal of at least 80 x 25 (now 80x24): please enlarge it"))
        << pane.Dump();
    pane.Keys("a");
    std::this_thread::sleep_for(300ms);  // time to read the key and drop it
    pane.Resize(80, 25);
    EXPECT_TRUE(pane.RowShows(1, kTitle)) << pane.Dump();
    // The "a" typed while the terminal was too small never reached the program.
    EXPECT_TRUE(pane.RowShows(25, last_echo)) << pane.Dump();

    pane.Keys("x");
    EXPECT_TRUE(pane.Shows("program ended 0")) << pane.Dump();
    EXPECT_TRUE(pane.Shows(kRestored)) << pane.Dump();
  }
}

TEST_F(TerminalTest, EndingSignalRestoresTheTerminal) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TmuxPane pane("tmux-256color", "C.UTF-8", TERMDEMO_PATH);
    ASSERT_TRUE(pane.Shows(kTitle)) << pane.Dump();
    pid_t demo = pane.ProgramPid();
    ASSERT_GT(demo, 0);
    ASSERT_EQ(kill(demo, signal), 0);
    EXPECT_TRUE(pane.Shows("program ended " + std::to_string(128 + signal))) << pane.Dump();
    EXPECT_TRUE(pane.Shows(kRestored)) << pane.Dump();
  }
}

}  // namespace
}  // namespace radiobench
