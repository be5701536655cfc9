#include "shell/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/error.h"

namespace radiobench {
namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("radiobench-output-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    old_ = dir_ / "RADIO1";
    std::ofstream(old_) << "earlier save";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  size_t Entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }

  int CodeOf(const std::function<void()>& run) {
    try {
      run();
    } catch (const TrapError& e) {
      return e.code();
    }
    return 0;
  }

  fs::path dir_;
  fs::path old_;
};

TEST_F(ReplacementFileTest, OldFileStaysUntilTheNewOneIsComplete) {
  ::chmod(old_.c_str(), 0640);
  {
    ReplacementFile file(old_.string());
    file.Write("new save\r\n");
    EXPECT_EQ(Contents(old_), "earlier save");
    file.Close();
  }
  EXPECT_EQ(Contents(old_), "new save\r\n");
  EXPECT_EQ(fs::status(old_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplacementFileTest, AbandonedFileLeavesNoTrace) {
  {
    ReplacementFile file(old_.string());
    file.Write("half a save");
  }
  EXPECT_EQ(Contents(old_), "earlier save");
  EXPECT_EQ(Entries(), 1u);
  {
    ReplacementFile file((dir_ / "NEW").string());
    file.Write("half a save");
  }
  EXPECT_FALSE(fs::exists(dir_ / "NEW"));
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(ReplacementFileTest, FailuresCarryTheTrapsNumbers) {
  EXPECT_EQ(CodeOf([&] { ReplacementFile((dir_ / "missing" / "RADIO1").string()); }), kPathNotFound);
  fs::create_directories(dir_ / "sub");
  EXPECT_EQ(CodeOf([&] { ReplacementFile((dir_ / "sub").string()); }), kPathAccessError);
  if (::geteuid() != 0) {  // the superuser writes everywhere
    ::chmod(old_.c_str(), 0444);
    EXPECT_EQ(CodeOf([&] { ReplacementFile(old_.string()); }), kPermissionDenied);
    ::chmod(dir_.c_str(), 0555);
    EXPECT_EQ(CodeOf([&] { ReplacementFile((dir_ / "NEW").string()); }), kPermissionDenied);
    ::chmod(dir_.c_str(), 0755);
  }
  EXPECT_EQ(Contents(old_), "earlier save");
}

TEST(WriteAll, ReaderThatLeftOrStoppedReadingIsAFailureNotAnEnd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  std::string lots(256 * 1024, 'x');
  EXPECT_EQ(WriteAll(fds[1], lots, std::chrono::milliseconds(50)), ETIMEDOUT);
  ::close(fds[0]);
  EXPECT_EQ(WriteAll(fds[1], "more", std::chrono::milliseconds(50)), EPIPE);
  ::close(fds[1]);
}

}  // namespace
}  // namespace radiobench
