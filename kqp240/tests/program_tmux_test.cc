// The real kqp240 program on a real terminal, as the technician starts it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/eventfd.h>

#include <thread>

#include "devices/portable.h"
#include "devices/pty.h"
#include "shell/tests/link_checks.h"
#include "shell/tests/tmux_pane.h"

namespace radiobench {
namespace {

class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    std::string pattern = (fs::temp_directory_path() / "radiobench-kqp240-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) FAIL() << "no temporary directory";
    work_ = pattern;
  }
  void TearDown() override { fs::remove_all(work_); }
  fs::path work_;
};

TEST_F(RealProgram, ShowsTheMenuAnswersKeysAndRestoresTheTerminal) {
  TmuxPane pane("tmux-256color", "C.UTF-8", KQP240_PATH, "", work_.string());
  ASSERT_TRUE(pane.RowShows(3, "NKT P240 EEPROM Radio Programmer v1.3")) << pane.Dump();
  EXPECT_TRUE(pane.RowShows(22, "buffer:empty         Buffer command:"));
  // The buffer line's "empty" is in reverse video (black on white).
  EXPECT_NE(pane.Rows(true)[21].find("\x1b[30m\x1b[47mempty"), std::string::npos) << pane.Dump();

  pane.Keys("s");
  EXPECT_TRUE(pane.RowShows(1, "? empty buffer,no data to save...")) << pane.Dump();
  pane.Keys("Enter");
  EXPECT_TRUE(pane.RowShows(21, "type in file name to create  (or [M] for menu):")) << pane.Dump();
  pane.Keys("m Enter");
  EXPECT_TRUE(pane.RowShows(1, "command ignored ...")) << pane.Dump();

  pane.Resize(80, 24);
  EXPECT_TRUE(pane.Shows("needs a terminal of at least 80 x 25")) << pane.Dump();
  pane.Resize(80, 25);
  EXPECT_TRUE(pane.RowShows(3, "NKT P240 EEPROM Radio Programmer v1.3")) << pane.Dump();

  pane.Keys("x");
  EXPECT_TRUE(pane.Shows("returning to MS-DOS...")) << pane.Dump();
  EXPECT_TRUE(pane.Shows("program ended 0")) << pane.Dump();
  EXPECT_TRUE(pane.Shows("isig icanon echo")) << pane.Dump();
}

// A save that reaches the file-size limit is a full disk: the program goes
// on, and nothing of the failed save is left behind.
TEST_F(RealProgram, SaveOverTheFileSizeLimitIsADiskFull) {
  TmuxPane pane("tmux-256color", "C.UTF-8", "prlimit", std::string("--fsize=1000 ") + KQP240_PATH,
                work_.string());
  ASSERT_TRUE(pane.RowShows(22, "buffer:empty")) << pane.Dump();
  pane.Keys("e R1 Enter Enter Enter Escape");
  ASSERT_TRUE(pane.RowShows(22, "buffer:R1")) << pane.Dump();
  pane.Keys("s Enter");
  EXPECT_TRUE(pane.RowShows(1, "? disk full...")) << pane.Dump();
  EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator{}), 0);
  pane.Keys("x y");
  EXPECT_TRUE(pane.Shows("program ended 0")) << pane.Dump();
}

// An ending signal in the middle of a transfer ends the program within a
// second, with the terminal back in normal mode and the port let go.
TEST_F(RealProgram, SignalDuringATransferEndsTheProgramAtOnce) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    PtyPair pty;
    SimulatedPortable portable(pty);  // at the wire speed: 12 s for a display model
    int stop = ::eventfd(0, EFD_CLOEXEC);
    std::thread serving([&] { portable.Serve(stop); });
    {
      TmuxPane pane("tmux-256color", "C.UTF-8", "env",
                    "RADIOBENCH_COM1=" + pty.programPath() + " " + KQP240_PATH, work_.string());
      ASSERT_TRUE(pane.RowShows(22, "buffer:empty")) << pane.Dump();
      pane.Keys("e R1 Enter Enter Enter Escape t");
      ASSERT_TRUE(pane.Shows("Transmitting system:")) << pane.Dump();
      const auto sent = std::chrono::steady_clock::now();
      ::kill(pane.ProgramPid(), signal);
      EXPECT_TRUE(pane.Shows("program ended " + std::to_string(128 + signal))) << pane.Dump();
      EXPECT_LT(std::chrono::steady_clock::now() - sent, 1500ms);
      EXPECT_TRUE(pane.Shows("isig icanon echo")) << pane.Dump();
      EXPECT_TRUE(SecondOpenSucceeds(pty.programPath()));
    }
    uint64_t one = 1;
    EXPECT_EQ(::write(stop, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    serving.join();
    ::close(stop);
  }
}

}  // namespace
}  // namespace radiobench
