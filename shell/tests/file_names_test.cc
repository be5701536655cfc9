/*
 * Tests file-name checking, path joining, directory listing and the on-screen file list. Listing
 * runs against a per-process temporary directory that is rebuilt for each test.
 */
#include "shell/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/error.h"

namespace radiobench {
namespace {

namespace fs = std::filesystem;

TEST(FileNames, RefusesCharactersThatAreNotPartOfAName) {
  for (const char* good : {"RADIO1.DAT", "site-7_a.dat", "x"}) EXPECT_TRUE(ValidFileName(good)) << good;
  // Empty names, ".", ".." and names holding a space, slash, quote or any of the listed
  // punctuation are refused.
  for (const char* bad : {"", "a b", "a/b", "a\"b", "a,b", "a?b", "a;b", "a<b", "a>b", "a=b", "a+b",
                          ".", ".."})
    EXPECT_FALSE(ValidFileName(bad)) << bad;
}

TEST(FileNames, DataPathJoinsWithOneSlash) {
  // An empty directory gives the name alone, and a trailing slash is not doubled.
  EXPECT_EQ(JoinDataPath("", "a.dat"), "a.dat");
  EXPECT_EQ(JoinDataPath("/data", "a.dat"), "/data/a.dat");
  EXPECT_EQ(JoinDataPath("/data/", "a.dat"), "/data/a.dat");
}

class DataDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs from sharing one directory.
    dir_ = fs::temp_directory_path() / ("radiobench-names-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
    // The listing must leave out the "sub" directory and ".hidden", keep c.rpt whatever its
    // extension, and sort b before a despite the order they were created in.
    for (const char* name : {"b.dat", "a.dat", ".hidden", "c.rpt"}) std::ofstream(dir_ / name) << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(DataDirectory, ListsRegularFilesSortedWithoutHiddenOnes) {
  EXPECT_EQ(ListDataFiles(dir_.string()), (std::vector<std::string>{"a.dat", "b.dat", "c.rpt"}));
}

TEST_F(DataDirectory, MissingDirectoryIsPathNotFound) {
  try {
    ListDataFiles((dir_ / "nowhere").string());
    FAIL() << "listed a missing directory";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code(), kPathNotFound);
  }
}

TEST(FileNames, LongListingStopsAtItsLastRow) {
  Screen screen;
  std::vector<std::string> files;
  for (int i = 0; i < 200; ++i) files.push_back("file" + std::to_string(1000 + i) + ".dat");
  // 200 names cannot fit between rows 5 and 16: the last row says "more" and row 17 stays empty.
  LayOutFileList(screen, files, 5, 16);
  EXPECT_NE(screen.TrimmedRow(16), "");
  EXPECT_NE(screen.TrimmedRow(16).find("more"), std::string::npos);
  EXPECT_EQ(screen.TrimmedRow(17), "");
}

}  // namespace
}  // namespace radiobench
