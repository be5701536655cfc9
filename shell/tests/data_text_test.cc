/*
 * Tests DataWriter and DataReader against an in-memory sink and string streams. Writing turns each
 * control character in a line into a space and ends lines with CR LF, while numbers and hex bytes
 * go out as the data files hold them. Reading takes comma fields, numbers, hex pairs and raw
 * characters from lines ended either way. Reads that find nothing, or the wrong kind of item,
 * throw TrapError with kInputPastEnd or kTypeMismatch.
 */
#include "shell/data_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "shell/error.h"

namespace radiobench {
namespace {

// Collects every write into one string, so the whole output can be compared at once; Close has
// nothing to flush.
class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { text += bytes; }
  void Close() override {}
  std::string text;
};

TEST(DataWriter, WritesLinesHexAndNumbersAsTheFilesHold) {
  StringSink sink;
  DataWriter out(sink);
  out.Line("name,12-12-2026,09:30:00");
  // CR, LF, tab and DEL each become one space, so the embedded "\r\n" shows as two spaces; the
  // line's real end is then CR LF.
  out.Line("%comment\r\nwith\tcontrols\x7f");
  const uint8_t values[] = {0, 15, 165, 255};
  // A non-negative number gets a leading space and every number a trailing one: 1 gives " 1 ", -3
  // gives "-3 ", and the bytes follow as two-digit upper-case hex.
  out.Number(1);
  out.Hex(values);
  out.EndLine();
  out.Number(10);
  out.Number(-3);
  // Raw bytes go out unchanged and with no line end, so the text ends on the 0x01 byte.
  out.Raw(std::string_view("B\x01", 2));
  EXPECT_EQ(sink.text,
            "name,12-12-2026,09:30:00\r\n"
            "%comment  with controls \r\n"
            " 1 000FA5FF\r\n"
            " 10 -3 B\x01");
}

// The same items read from lines ended by CR LF and by a bare LF.
TEST(DataReader, ReadsItemsWhicheverWayTheLinesEnd) {
  // The same reads must give the same items whether the lines end in CR LF or in a bare LF.
  for (std::string end : {"\r\n", "\n"}) {
    std::istringstream file("name,01-02-1995,13:14:15" + end + "  padded  , \"a,b\" x,last" + end +
                            " 10 0aFF junk" + end + "999" + end + "AB" + end + "rest");
    DataReader in(file);
    EXPECT_EQ(in.Field(), "name");
    EXPECT_EQ(in.Field(), "01-02-1995");
    EXPECT_EQ(in.Field(), "13:14:15");
    // Spaces around an unquoted field are dropped; a quoted field keeps its comma, and the " x"
    // after the closing quote is skipped up to the next comma.
    EXPECT_EQ(in.Field(), "padded");
    EXPECT_EQ(in.Field(), "a,b");
    EXPECT_EQ(in.Field(), "last");
    EXPECT_EQ(in.Number(), 10);
    // Two hex digits of either case make one byte; the "junk" left on the line is dropped by
    // SkipRestOfLine.
    EXPECT_EQ(in.HexPair(), 0x0A);
    EXPECT_EQ(in.HexPair(), 0xFF);
    in.SkipRestOfLine();
    EXPECT_EQ(in.Number(), 999);
    // Chars counts the line-end bytes too, so it asks for two letters plus the length of the
    // ending.
    EXPECT_EQ(in.Chars(2 + end.size()), "AB" + end);
    EXPECT_FALSE(in.AtEnd());
    EXPECT_EQ(in.Line(), "rest");  // a last line without a line end
    EXPECT_TRUE(in.AtEnd());
    in.SkipRestOfLine();  // at the end it simply stops
  }
}

TEST(DataReader, ItemsThatAreNotThereOrNotWhatTheFormatSays) {
  using Read = std::function<void(DataReader&)>;
  const Read number = [](DataReader& in) { in.Number(); };
  const Read pair = [](DataReader& in) { in.HexPair(); };
  struct Case {
    const char* file;
    Read read;
    int code;
  };
  // A pair does not skip a leading space, and a line end inside a pair is a mismatch while the
  // file's end is past the end. 34 digits overflow a number and count as a mismatch.
  const Case cases[] = {
      {"", [](DataReader& in) { in.Line(); }, kInputPastEnd},
      {"  ", [](DataReader& in) { in.Field(); }, kInputPastEnd},
      {"\r\n\r\n", number, kInputPastEnd},
      {"0", pair, kInputPastEnd},
      {"abc", [](DataReader& in) { in.Chars(4); }, kInputPastEnd},
      {"x99\r\n", number, kTypeMismatch},
      {"1.5 ", number, kTypeMismatch},
      {"12a ", number, kTypeMismatch},
      {"2020202020202020202020202020202020\r\n", number, kTypeMismatch},
      {"0G", pair, kTypeMismatch},
      {" 1", pair, kTypeMismatch},
      {"0\r\n", pair, kTypeMismatch},
  };
  for (const Case& c : cases) {
    std::istringstream file(c.file);
    DataReader in(file);
    try {
      c.read(in);
      // Reached only when the read threw nothing.
      ADD_FAILURE() << "no failure for '" << c.file << "'";
    } catch (const TrapError& e) {
      EXPECT_EQ(e.code(), c.code) << "'" << c.file << "'";
    }
  }
}

}  // namespace
}  // namespace radiobench
