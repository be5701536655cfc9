// The bench console on a real terminal, through ncursesw. It shows the
// 80 x 25 screen at the top left of the terminal, reads the keyboard as a PC
// keyboard, and gives the terminal back as it found it on every way out.
//
// Ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) do not stop the program
// at once: they are noted, and the next key wait (ReadKey, or WaitKey, even
// WaitKey(0)) throws TerminalClosed, and so does EndIfAsked, which long work
// (a transfer, a save) calls between its steps and whose waits watch
// EndRequestFd beside the device. main catches
// TerminalClosed, lets the console go out of scope (which restores the
// terminal) and ends with status 128 + signal:
//
//   try {
//     TerminalConsole console;
//     return RunProgram(console);
//   } catch (const TerminalClosed& closed) {
//     return 128 + closed.signal();
//   }
//
// Ctrl-C typed on the terminal is not a signal but a key (code 3), as on
// the PC; so is Ctrl-Z.
#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>

#include "shell/console.h"
#include "shell/terminal_colours.h"
#include "shell/terminal_signals.h"

struct screen;  // curses' SCREEN

namespace radiobench {

// The program is asked to end by a signal, or its terminal went away.
class TerminalClosed : public std::runtime_error {
 public:
  explicit TerminalClosed(int signal);
  int signal() const noexcept { return signal_; }

 private:
  int signal_;
};

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal on standard input and output. Throws
  // std::runtime_error when they are not a terminal, or one curses cannot
  // drive; only one TerminalConsole may live at a time.
  TerminalConsole();
  // Gives the terminal back (normal mode, cursor shown, screen restored).
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Sends the cells that changed since the last Present, then places the
  // cursor. While the terminal is smaller than 80 x 25 it only keeps the
  // screen and goes on showing the request to enlarge the terminal.
  void Present(const Screen& screen) override;
  // While the terminal is too small, keys are read and dropped: the page
  // they answer cannot be seen.
  Key ReadKey() override;
  std::optional<Key> WaitKey(std::chrono::milliseconds limit) override;
  // Standard input. Curses may hold back part of a key (the rest of an Alt
  // sequence) after the descriptor has been read, so after a wake-up on it
  // call WaitKey(0) until it gives nothing.
  int KeyboardFd() const override;
  // The signal pipe; EndIfAsked throws TerminalClosed once an ending
  // signal has come.
  int EndRequestFd() const override { return signals_.fd(); }
  void EndIfAsked() override;

  // The terminal bell; a terminal has one pitch and one length.
  void Tone(int hertz, std::chrono::milliseconds length) override;
  void Pause(std::chrono::milliseconds length) override;
  ClockText Now() override;
  Clock::time_point Monotonic() override;

  // Sends every cell again at the next Present, for when something else
  // has written over the terminal.
  void Repaint();

 private:
  std::optional<Key> NextKey(std::optional<Clock::time_point> deadline);
  void TakeSignals();
  void FollowWindowSize();
  void FitToTerminal();
  void ShowSizeRequest();
  void Draw();
  void DrawCell(int row, int col, const Cell& cell);
  void ShowCursor(bool visible);

  // Declared first: the handlers must be in place before curses starts, or
  // curses installs its own.
  SignalPipe signals_;
  ::screen* terminal_ = nullptr;
  std::terminate_handler previous_terminate_ = nullptr;
  bool unicode_ = true;  // the locale can show every glyph
  ColourDepth depth_ = ColourDepth::kNone;
  ColourPairs pairs_{0};
  Screen wanted_;                // the screen last presented
  std::optional<Screen> shown_;  // what the terminal shows; none: send all
  bool too_small_ = false;
  int closing_signal_ = 0;
  int cursor_visibility_ = -1;  // as last given to curs_set
};

}  // namespace radiobench
