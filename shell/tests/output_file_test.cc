/*
 * Tests ReplacementFile, which keeps an old save intact until the new one is complete and closed.
 * The tests cover abandoned writes, saves through a symlink, keeping owner, group and mode, errors
 * reported as trap numbers, and rewriting in place when the directory takes no new file. WriteAll
 * is checked for a stalled or gone reader. Each test starts from a per-process directory holding
 * one file, RADIO1.
 */
#include "shell/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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
  // A temporary file left behind shows as an extra entry.
  size_t Entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }

  // Returns 0 when nothing is thrown, or else the TrapError's code.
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

// The old file keeps its text while the new one is written, and after Close it holds the new text
// with the old 0640 mode and no extra entry.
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

// Dropping the file without Close leaves the old save as it was, and for a new name creates
// nothing.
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
  // A missing parent gives kPathNotFound and a directory as the target gives kPathAccessError.
  // Without superuser rights, a read-only file and a read-only directory give kPermissionDenied.
  // The directory gets 0755 back so TearDown can remove it.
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

// The link stays a link and its target gets the new text; the two entries are the link and the
// "files" directory.
TEST_F(ReplacementFileTest, SaveThroughALinkUpdatesTheFileItPointsTo) {
  fs::create_directories(dir_ / "files");
  fs::rename(old_, dir_ / "files" / "RADIO1");
  fs::create_symlink("files/RADIO1", old_);
  {
    ReplacementFile file(old_.string());
    file.Write("new save");
    file.Close();
  }
  EXPECT_TRUE(fs::is_symlink(old_));
  EXPECT_EQ(Contents(dir_ / "files" / "RADIO1"), "new save");
  EXPECT_EQ(Entries(), 2u);
}

// What a test process running as another user does; the exit status of
// `run` is returned, or -1 when the child did not end normally.
int AsUser(uid_t uid, gid_t gid, const std::function<int()>& run) {
  pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
      ::_exit(99);
    }
    ::_exit(run());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

TEST_F(ReplacementFileTest, ReplacementKeepsTheOwnerGroupAndModeOfTheOldFile) {
  // Giving a file to nobody needs the superuser.
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  ASSERT_EQ(::chown(old_.c_str(), kNobody, kNoGroup), 0);
  ASSERT_EQ(::chmod(old_.c_str(), 0604), 0);
  {
    ReplacementFile file(old_.string());
    file.Write("new save");
    file.Close();
  }
  struct stat now {};
  ASSERT_EQ(::stat(old_.c_str(), &now), 0);
  EXPECT_EQ(now.st_uid, kNobody);
  EXPECT_EQ(now.st_gid, kNoGroup);
  EXPECT_EQ(now.st_mode & 07777, 0604u);
  EXPECT_EQ(Contents(old_), "new save");
}

// A writable file in a directory the user may not write: rewritten in
// place, and a disk that fills up shows before an old byte is changed.
TEST_F(ReplacementFileTest, FileInADirectoryThatTakesNoNewFileIsRewrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to act as another user";
  // The file belongs to nobody while the directory stays root's at 0755, so nobody may write the
  // file but not create a new one beside it.
  ASSERT_EQ(::chown(old_.c_str(), kNobody, kNoGroup), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  struct Case {
    const char* what;
    std::string text;
    rlim_t sizeLimit;
    int code;  // 0: saved
    std::string after;
  };
  const Case cases[] = {
      {"shorter", "new", RLIM_INFINITY, 0, "new"},
      {"longer", std::string(3000, 'n'), RLIM_INFINITY, 0, std::string(3000, 'n')},
      {"longer than the disk takes", std::string(3000, 'n'), 1000, kDiskFull, "earlier save"},
  };
  for (const Case& c : cases) {
    std::ofstream(old_, std::ios::trunc) << "earlier save";
    struct stat before {};
    ::stat(old_.c_str(), &before);
    const ino_t inode = before.st_ino;
    int result = AsUser(kNobody, kNoGroup, [&] {
      // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of killing the
      // child, and EFBIG maps to kDiskFull.
      std::signal(SIGXFSZ, SIG_IGN);
      // A 1000-byte limit cannot take 3000 bytes, so the case expects the failure before any of
      // the 12 old bytes change.
      rlimit limit{c.sizeLimit, c.sizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      return CodeOf([&] {
        ReplacementFile file(old_.string());
        file.Write(c.text);
        file.Close();
      });
    });
    EXPECT_EQ(result, c.code) << c.what;
    EXPECT_EQ(Contents(old_), c.after) << c.what;
    struct stat after {};
    ::stat(old_.c_str(), &after);
    // An unchanged inode shows the file was rewritten in place rather than replaced.
    EXPECT_EQ(after.st_ino, inode) << c.what;
    EXPECT_EQ(Entries(), 1u) << c.what;
  }
}

TEST(WriteAll, ReaderThatLeftOrStoppedReadingIsAFailureNotAnEnd) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  // 256 KiB is more than a default Linux pipe holds, so with nobody reading the write times out.
  std::string lots(256 * 1024, 'x');
  EXPECT_EQ(WriteAll(fds[1], lots, std::chrono::milliseconds(50)), ETIMEDOUT);
  ::close(fds[0]);
  // Once the read end is closed the write reports EPIPE instead of counting as done.
  EXPECT_EQ(WriteAll(fds[1], "more", std::chrono::milliseconds(50)), EPIPE);
  ::close(fds[1]);
}

}  // namespace
}  // namespace radiobench
