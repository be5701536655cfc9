// Where the bytes of a data file or a report go: a file on disk or the
// printer. Every failure is a TrapError with the trap's error number.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace radiobench {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Makes what was written final. A sink destroyed without Close abandons
  // it: a file leaves no trace, a printer job is not printed.
  virtual void Close() = 0;
};

// A file that replaces the one of its name only once it is complete. It is
// written beside it under a hidden name (the directory page never lists
// it), flushed to the disk and renamed into place by Close, so a save that
// fails half way (disk full, no permission, a power cut) leaves the earlier
// file as it was. The new file takes the old one's permissions; a file the
// technician cannot write is refused rather than replaced behind their back.
class ReplacementFile : public ByteSink {
 public:
  explicit ReplacementFile(std::string path);
  ~ReplacementFile() override;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void Write(std::string_view bytes) override;
  void Close() override;

 private:
  void Abandon() noexcept;

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

// Writes every byte to `fd`; returns 0, or the errno of the failure. A
// descriptor that takes nothing for `stall` (a printer that is off line)
// gives ETIMEDOUT. A reader that has gone away gives EPIPE, never the end
// of the program.
int WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds stall);

}  // namespace radiobench
