// Runs the KQP240 program through the scripted console, in a working
// directory of its own so settings and data files of one test never meet
// another's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "kqp240/profile.h"
#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench::kqp240 {

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("radiobench-" + std::to_string(::getpid()) + "-" +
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
    if (environment_) session_->SetEnvironment(environment_);
    Resume([&] { return session_->Run(); });
  }
  // Goes on at the main menu with the keys added since.
  void Continue() {
    Resume([&] { return session_->MenuLoop(); });
  }

  // Keys that create a buffer of the default type (display, UHF range 1)
  // and leave its pages for the main menu.
  void Create(std::string_view name) {
    console_.Keys("e").Line(name).Keys("\r\r").Press(keys::Char(keys::kEsc));
  }

  std::string Row(int row) const { return session_->screen().TrimmedRow(row); }
  const Screen& screen() const { return session_->screen(); }
  Buffer& buffer() { return session_->buffer(); }

  ProgramProfile profile_ = MakeProfile();
  // Where the run looks up its ports; unset: the process environment.
  Environment environment_;
  ScriptedConsole console_;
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

}  // namespace radiobench::kqp240
