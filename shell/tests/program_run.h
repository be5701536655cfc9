// Runs a program of the suite through a scripted console, in a working
// directory of its own so that settings, data and report files of one test
// never meet another's, and with environment variables of its own so that
// ports and printers are the test's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

template <typename ConsoleType = ScriptedConsole>
class ProgramRunOf : public ::testing::Test {
 protected:
  explicit ProgramRunOf(ProgramProfile profile) : profile_(std::move(profile)) {}

  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("radiobench-" + profile_.name + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }

  // Starts the program and runs it until the script is used up or it ends.
  void Start(std::vector<std::string> args = {}) {
    session_ = std::make_unique<Session>(profile_, console_, std::move(args));
    session_->SetEnvironment(Lookup());
    Resume([&] { return session_->Run(); });
  }
  // Goes on at the main menu with the keys added since.
  void Continue() {
    Resume([&] { return session_->MenuLoop(); });
  }

  // The test's variables; nothing of the process environment shows through.
  Environment Lookup() const {
    return [this](std::string_view name) -> std::optional<std::string> {
      auto found = environment_.find(std::string(name));
      if (found == environment_.end()) return std::nullopt;
      return found->second;
    };
  }

  std::string Row(int row) const { return session_->screen().TrimmedRow(row); }
  const Screen& screen() const { return session_->screen(); }
  Buffer& buffer() { return session_->buffer(); }

  std::map<std::string, std::string> environment_;
  ProgramProfile profile_;
  ConsoleType console_;
  std::unique_ptr<Session> session_;
  bool ended_ = false;
  RunResult result_;
  std::filesystem::path dir_;

 private:
  template <typename F>
  void Resume(F run) {
    ended_ = false;
    try {
      result_ = run();
      ended_ = true;
    } catch (const ScriptEnded&) {
    }
  }
  std::filesystem::path home_;
};

}  // namespace radiobench
