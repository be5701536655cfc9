// Runs a program in a private tmux server and reads back what the terminal
// shows, for the tests that use the real terminal.
#pragma once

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

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline bool TmuxInstalled() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// A program in a tmux pane of its own server, as a technician's terminal
// shows it. When the program ends, the pane shows how it ended and whether
// the terminal is back in normal mode, then waits to be read.
class TmuxPane {
 public:
  TmuxPane(const std::string& term, const std::string& locale, const std::string& program,
           const std::string& args = "", const std::string& workdir = "") {
    std::string pattern = (fs::temp_directory_path() / "radiobench-terminal-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    dir_ = pattern;
    std::ofstream(dir_ / "tmux.conf") << "set -g status off\n";
    std::ofstream(dir_ / "run.sh")
        << "export TERM=" << Quoted(term) << " LC_ALL=" << Quoted(locale) << "\n"
        << (workdir.empty() ? "" : "cd " + Quoted(workdir) + "\n")
        << "sh -c 'echo $$ >\"$1\"; shift; exec \"$@\"' program " << Quoted(dir_ / "pid") << " "
        << Quoted(program) << " " << args << "\n"
        << "echo \"program ended $?\"\n"
        << "stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(isig|icanon|echo)$' | tr '\\n' ' '\n"
        << "echo\n"
        << "sleep 600\n";
    Tmux("-f " + Quoted(dir_ / "tmux.conf") + " new-session -d -s bench -x 80 -y 25 " +
         Quoted("sh " + Quoted(dir_ / "run.sh")));
  }
  ~TmuxPane() {
    Tmux("kill-server");
    fs::remove_all(dir_);
  }

  std::string Tmux(const std::string& args) {
    // A tmux server of our own, its socket in our directory.
    return Output("tmux -S " + Quoted(dir_ / "tmux.socket") + " " + args + " 2>/dev/null");
  }

  // The pane, one string per row; with `colours`, SGR sequences included.
  std::vector<std::string> Rows(bool colours = false) {
    std::istringstream text(Tmux(std::string("capture-pane -p -t bench") + (colours ? " -e" : "")));
    std::vector<std::string> rows;
    for (std::string line; std::getline(text, line);) rows.push_back(line);
    return rows;
  }

  // Waits until the pane shows `text`; false after a few seconds.
  bool Shows(const std::string& text) {
    return WaitUntil([&] {
      for (const std::string& row : Rows())
        if (row.find(text) != std::string::npos) return true;
      return false;
    });
  }
  bool RowShows(int row, const std::string& text) {
    return WaitUntil([&] {
      auto rows = Rows();
      return static_cast<int>(rows.size()) >= row && rows[row - 1].find(text) != std::string::npos;
    });
  }

  void Keys(const std::string& keys) { Tmux("send-keys -t bench " + keys); }
  void Resize(int cols, int rows) {
    Tmux("resize-window -t bench -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }

  pid_t ProgramPid() {
    pid_t pid = 0;
    WaitUntil([&] { return static_cast<bool>(std::ifstream(dir_ / "pid") >> pid); });
    return pid;
  }

  std::string Dump() {
    std::string all;
    for (const std::string& row : Rows()) all += row + "\n";
    return all;
  }

 private:
  static bool WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(50ms);
    }
    return done();
  }

  fs::path dir_;
};

}  // namespace radiobench
