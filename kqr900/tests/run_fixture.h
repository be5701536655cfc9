// Runs the KQR900 program through the scripted console, in a working
// directory of its own so that settings, data and report files of one test
// never meet another's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "kqr900/profile.h"
#include "shell/scripted_console.h"
#include "shell/session.h"

namespace radiobench::kqr900 {

// The scripted console, keeping every screen the technician was shown, so
// that a test can look at a page the program has left since.
class RecordingConsole : public ScriptedConsole {
 public:
  void Present(const Screen& screen) override {
    ScriptedConsole::Present(screen);
    shown_.push_back(screen);
  }
  // The last screen shown whose row `row` held `text`.
  const Screen* Shown(int row, std::string_view text) const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
      if (it->TrimmedRow(row).find(text) != std::string::npos) return &*it;
    }
    return nullptr;
  }

 private:
  std::vector<Screen> shown_;
};

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("radiobench-kqr900-" + std::to_string(::getpid()) + "-" +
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
    // Devices are looked up in the test's own variables only.
    session_->SetEnvironment([this](std::string_view name) -> std::optional<std::string> {
      auto found = environment_.find(std::string(name));
      if (found == environment_.end()) return std::nullopt;
      return found->second;
    });
    Resume([&] { return session_->Run(); });
  }
  // Goes on at the main menu with the keys added since.
  void Continue() {
    Resume([&] { return session_->MenuLoop(); });
  }

  // Keys that create a new buffer and leave its header page for the menu.
  void Create(std::string_view name) {
    console_.Keys("e").Line(name).Press(keys::Char(keys::kEsc));
  }
  // Keys from the menu to the parameter page of a buffer.
  void ToParameters() { console_.Keys("en"); }

  std::string Row(int row) const { return session_->screen().TrimmedRow(row); }
  const Screen& screen() const { return session_->screen(); }
  Buffer& buffer() { return session_->buffer(); }
  const std::vector<uint8_t>& image() { return session_->buffer().image; }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::map<std::string, std::string> environment_;
  ProgramProfile profile_ = MakeProfile();
  RecordingConsole console_;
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

}  // namespace radiobench::kqr900
