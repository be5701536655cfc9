#include "shell/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>

#include "shell/cp437.h"
#include "shell/terminal_keys.h"

namespace radiobench {
namespace {

// Esc alone must act at once; curses waits this long for the rest of a
// cursor-key sequence before it takes an Esc as the Esc key.
constexpr int kEscDelayMs = 25;

// A colour pair number travels in 8 bits of a narrow (non-Unicode) cell.
constexpr int kNarrowPairs = 256;

// curs_set values.
constexpr int kCursorHidden = 0;
constexpr int kCursorNormal = 1;
constexpr int kCursorBlock = 2;

// std::terminate must not leave the terminal in raw mode with the message
// hidden on the alternate screen.
[[noreturn]] void RestoreTerminalAndAbort() {
  endwin();
#ifdef __GLIBCXX__
  __gnu_cxx::__verbose_terminate_handler();
#endif
  std::abort();
}

std::string FormatLocal(const std::tm& when, const char* format) {
  char text[16];
  size_t n = std::strftime(text, sizeof text, format, &when);
  return std::string(text, n);
}

}  // namespace

TerminalClosed::TerminalClosed(int signal)
    : std::runtime_error("terminal closed by signal " + std::to_string(signal)), signal_(signal) {}

TerminalConsole::TerminalConsole() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("radiobench must be run in a terminal");
  std::setlocale(LC_ALL, "");
  unicode_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    const char* name = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot drive terminal type ") +
                             (name ? name : "(TERM not set)"));
  }
  previous_terminate_ = std::set_terminate(RestoreTerminalAndAbort);

  raw();  // Ctrl-C, Ctrl-Z and Ctrl-\ are keys, as on the PC
  noecho();
  nonl();  // Enter arrives as 13
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // the wait is our poll(), never curses'
  intrflush(stdscr, FALSE);
  meta(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  for (const KeySequence& known : CommonKeySequences()) {
    const std::string sequence(known.sequence);
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), known.code);
  }
  // Every update goes out whole; curses would otherwise stop drawing to
  // peek at waiting keys.
  typeahead(-1);
  if (has_colors()) start_color();
  depth_ = DepthOf(has_colors(), COLORS);
  pairs_ = ColourPairs(unicode_ ? COLOR_PAIRS : std::min(COLOR_PAIRS, kNarrowPairs));
  ShowCursor(false);
  FitToTerminal();
}

TerminalConsole::~TerminalConsole() {
  curs_set(kCursorNormal);
  endwin();
  delscreen(terminal_);
  std::set_terminate(previous_terminate_);
}

void TerminalConsole::Present(const Screen& screen) {
  wanted_ = screen;
  // A resize is followed at once; an ending signal waits for the next key
  // wait, which is where the program expects to be interrupted.
  TakeSignals();
  if (!too_small_) Draw();
}

Key TerminalConsole::ReadKey() { return *NextKey(std::nullopt); }

std::optional<Key> TerminalConsole::WaitKey(std::chrono::milliseconds limit) {
  return NextKey(Monotonic() + limit);
}

int TerminalConsole::KeyboardFd() const { return STDIN_FILENO; }

void TerminalConsole::Tone(int hertz, std::chrono::milliseconds length) { beep(); }

void TerminalConsole::Pause(std::chrono::milliseconds length) {
  using namespace std::chrono;
  const auto whole = duration_cast<seconds>(length);
  timespec left{static_cast<time_t>(whole.count()),
                static_cast<long>(duration_cast<nanoseconds>(length - whole).count())};
  // A signal cuts the sleep short; sleep out the rest.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

ClockText TerminalConsole::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {FormatLocal(local, "%m-%d-%Y"), FormatLocal(local, "%H:%M:%S")};
}

Console::Clock::time_point TerminalConsole::Monotonic() { return Clock::now(); }

void TerminalConsole::Repaint() {
  shown_.reset();
  clearok(curscr, TRUE);
}

std::optional<Key> TerminalConsole::NextKey(std::optional<Clock::time_point> deadline) {
  for (;;) {
    TakeSignals();
    if (closing_signal_ != 0) throw TerminalClosed(closing_signal_);

    wint_t input = 0;
    const int kind = get_wch(&input);
    if (kind == KEY_CODE_YES && input == KEY_RESIZE) {
      FitToTerminal();
      continue;
    }
    if (kind != ERR) {
      if (too_small_) continue;
      std::optional<Key> key = kind == KEY_CODE_YES
                                   ? KeyFromKeyCode(static_cast<int>(input))
                                   : KeyFromCharacter(static_cast<char32_t>(input));
      if (key) return key;
      continue;
    }

    int timeout_ms = -1;
    if (deadline) {
      const auto left = *deadline - Monotonic();
      if (left <= Clock::duration::zero()) return std::nullopt;
      timeout_ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
    if (poll(waits, 2, timeout_ms) < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "waiting for a key");
    }
    // Curses found no key, yet the keyboard reports a hang-up: the terminal
    // is gone (a dropped line that sent no SIGHUP).
    if (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalClosed(SIGHUP);
  }
}

void TerminalConsole::EndIfAsked() {
  TakeSignals();
  if (closing_signal_ != 0) throw TerminalClosed(closing_signal_);
}

void TerminalConsole::TakeSignals() {
  const SignalPipe::Arrivals arrivals = signals_.Take();
  if (closing_signal_ == 0) closing_signal_ = arrivals.closing;
  if (arrivals.resized) FollowWindowSize();
}

void TerminalConsole::FollowWindowSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  FitToTerminal();
}

// After a start or a size change: the whole terminal is drawn again, the
// screen if it fits, else the request to enlarge the terminal.
void TerminalConsole::FitToTerminal() {
  too_small_ = LINES < Screen::kRows || COLS < Screen::kCols;
  shown_.reset();
  clearok(curscr, TRUE);
  erase();
  if (too_small_)
    ShowSizeRequest();
  else
    Draw();
}

void TerminalConsole::ShowSizeRequest() {
  const std::string request = "radiobench needs a terminal of at least " +
                              std::to_string(Screen::kCols) + " x " +
                              std::to_string(Screen::kRows) + " (now " + std::to_string(COLS) +
                              "x" + std::to_string(LINES) + "): please enlarge it";
  attrset(A_NORMAL);
  mvaddstr(0, 0, request.c_str());  // wraps onto the next row when narrow
  ShowCursor(false);
  refresh();
}

void TerminalConsole::Draw() {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = wanted_.At(row, col);
      if (!shown_ || shown_->At(row, col) != cell) DrawCell(row, col, cell);
    }
  shown_ = wanted_;
  // Column 81 is where text that filled row 80 left the cursor.
  move(wanted_.row() - 1, std::min(wanted_.col(), Screen::kCols) - 1);
  ShowCursor(wanted_.cursor() == CursorShape::kBlock);
  refresh();
}

void TerminalConsole::DrawCell(int row, int col, const Cell& cell) {
  const TerminalLook look = LookOf(cell.colour, depth_);
  const attr_t attrs = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
  short pair = 0;  // white on black, also when the terminal's pairs run out
  if (depth_ != ColourDepth::kNone) {
    if (auto found = pairs_.Find(look.fg, look.bg)) {
      if (found->fresh) init_pair(found->number, look.fg, look.bg);
      pair = found->number;
    }
  }
  if (unicode_) {
    const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t drawn;
    setcchar(&drawn, glyph, attrs, pair, nullptr);
    mvadd_wch(row - 1, col - 1, &drawn);
  } else {
    const NarrowGlyph glyph = Cp437ToNarrow(cell.ch);
    const chtype ch =
        glyph.line_drawing ? NCURSES_ACS(glyph.ch) : static_cast<unsigned char>(glyph.ch);
    mvaddch(row - 1, col - 1, ch | attrs | COLOR_PAIR(pair));
  }
}

void TerminalConsole::ShowCursor(bool visible) {
  const int wanted = visible ? kCursorBlock : kCursorHidden;
  if (wanted == cursor_visibility_) return;
  // The normal cursor first: some terminals' block-cursor sequence does not
  // undo the hiding. Where there is no block cursor the normal one stays.
  if (visible) curs_set(kCursorNormal);
  curs_set(wanted);
  cursor_visibility_ = wanted;
}

}  // namespace radiobench
