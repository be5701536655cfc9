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
// file as it was. A name that is a symbolic link saves into the file it
// points to, and the link stays. The new file takes the old one's owner,
// group and permissions; a file the technician cannot write is refused
// rather than replaced behind their back.
//
// Where the directory takes no new file (a writable file in a directory
// the technician may not write), the file is rewritten in place: the
// complete text is kept until Close, which first makes the file long
// enough for it (so that a full disk shows before an old byte changes),
// then overwrites, truncates and flushes it with the ending signals held.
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
  void CloseInPlace();

  std::string path_;       // the file that is replaced: the link's target
  std::string temporary_;  // empty when rewritten in place
  int fd_ = -1;
  bool inPlace_ = false;
  std::string text_;       // what an in-place rewrite will write
};

// Writes every byte to `fd`; returns 0, or the errno of the failure. A
// descriptor that takes nothing for `stall` (a printer that is off line)
// gives ETIMEDOUT. A reader that has gone away gives EPIPE, never the end
// of the program.
int WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds stall);

}  // namespace radiobench
