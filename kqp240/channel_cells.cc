/*
 * Reads, shows and edits a channel row's fields in the image: frequencies through the synthesizer
 * parameters, quietlatch codes, the X state nibble and the lock-out and in-use flag bits. A stored
 * frequency is three bytes, and a zero third byte means none. FrequencyPair works on one record
 * pointer at the receive and transmit offsets. Its receive store can also clear the transmit.
 */
#include "kqp240/channel_cells.h"

#include <array>

#include "shell/cell_entry.h"
#include "kqp240/image.h"
#include "shell/table_cells.h"

namespace radiobench::kqp240 {

namespace {

constexpr std::string_view kFrequencyPicture = " ###.##### ";
// The editor of a frequency takes the nine digit columns of the picture.
constexpr int kFrequencyEntryWidth = 9;
constexpr int kQuietlatchEntryWidth = 4;

constexpr std::array<std::string_view, 3> kXStates = {"n ", "- ", "+ "};
constexpr int kLastXState = static_cast<int>(kXStates.size()) - 1;

// The three bytes at `bytes` form one stored frequency, b0, b1 and b2 in order.
StoredFrequency Read(const uint8_t* bytes) { return {bytes[0], bytes[1], bytes[2]}; }

}  // namespace

bool HasFrequency(const uint8_t* bytes) { return bytes[2] != 0; }

// Returns 0 both for an empty slot and for a reading the synthesizer flags as none, so callers
// show both the same way.
double ShownFrequency(const SynthesizerParams& params, const uint8_t* bytes, Direction direction) {
  if (!HasFrequency(bytes)) return 0;
  const FrequencyReading reading = FrequencyOf(params, Read(bytes), direction);
  return reading.none ? 0 : reading.mhz;
}

std::string FrequencyText(double mhz) { return FrequencyCellText(kFrequencyPicture, mhz); }

std::string MainCountTooHighText() {
  // The message is fitted to the picture's width, so it replaces a frequency without shifting the
  // cells after it.
  return FitToCell(" " + std::string(kMainCountTooHigh), kFrequencyPicture.size());
}

double FrequencyPair::Receive() const {
  return ShownFrequency(params_, record_ + kReceiveAt, Direction::kReceive);
}

double FrequencyPair::Transmit() const {
  return ShownFrequency(params_, record_ + kTransmitAt, Direction::kTransmit);
}

std::string FrequencyPair::TransmitText() const {
  // The transmit cell shows the not-applicable text while the receive is empty, whatever the
  // transmit bytes hold.
  if (!HasReceive()) return std::string(kTransmitNotApplicable);
  return FrequencyText(Transmit());
}

bool FrequencyPair::Store(int at, double mhz, Direction direction) {
  uint8_t* bytes = record_ + at;
  const StoreResult result = StoreFrequency(params_, Read(bytes), mhz, direction);
  // When the main count is too high, the three bytes are left as they were and false is returned.
  // Otherwise all three are rewritten together.
  if (result.main_count_too_high) return false;
  bytes[0] = result.stored.b0;
  bytes[1] = result.stored.b1;
  bytes[2] = result.stored.b2;
  return true;
}

bool FrequencyPair::StoreReceive(double mhz) {
  if (!Store(kReceiveAt, mhz, Direction::kReceive)) return false;
  // If the stored receive leaves HasReceive false, the transmit is stored as 0 too. The result of
  // that store is not checked.
  if (!HasReceive()) Store(kTransmitAt, 0, Direction::kTransmit);
  return true;
}

bool FrequencyPair::StoreTransmit(double mhz) { return Store(kTransmitAt, mhz, Direction::kTransmit); }

std::optional<double> TypeFrequency(EntryForm& form, int row, int col,
                                    std::optional<uint8_t> first) {
  // The editor covers the nine digit columns, can start from the typed key `first`, and parses
  // with ReadTypedNumber. No value comes back when nothing is accepted.
  return EditCell<double>(form, row, col, kFrequencyEntryWidth, first, ReadTypedNumber);
}

QuietlatchCode ReadQuietlatch(std::span<const uint8_t, 4> bytes) {
  return QuietlatchCode{bytes[0], bytes[1], bytes[2], bytes[3]};
}

void WriteQuietlatch(const QuietlatchCode& code, std::span<uint8_t, 4> bytes) {
  bytes[0] = code.mode_byte;
  bytes[1] = code.d1;
  bytes[2] = code.d2;
  bytes[3] = code.d3;
}

std::string_view XStateText(uint8_t modeByte) { return TableText(kXStates, modeByte >> 4); }

// Cycles the high nibble through the three states, 0 to 2.
void NextXState(uint8_t& modeByte) { field_ops::CycleHighNibble(modeByte, kLastXState); }

void TypeQuietlatch(EntryForm& form, int row, int col, std::optional<uint8_t> first,
                    std::span<uint8_t, 4> bytes) {
  QuietlatchCode code = ReadQuietlatch(bytes);
  // The number is checked against the family of the code already stored. When it is refused or the
  // entry gives nothing, the bytes are left untouched.
  const std::optional<int> number = EditCell<int>(
      form, row, col, kQuietlatchEntryWidth, first,
      [&code](std::string_view text) { return AcceptQuietlatchNumber(code.Family(), text); });
  if (!number) return;
  code.SetNumber(*number);
  WriteQuietlatch(code, bytes);
}

bool LockedOut(uint8_t& flags) {
  // Copies bit 0 into bit 7, writing flags even when only asked, and returns bit 0. For example,
  // 0x01 becomes 0x81 and gives true, while 0x80 becomes 0x00 and gives false.
  flags = static_cast<uint8_t>((flags & 0x7F) | ((flags & 1) << 7));
  return flags & 1;
}

void ToggleLockOut(uint8_t& flags) {
  // The toggle decides on the state that LockedOut has just made consistent, then clears or sets
  // every bit in kLockOutBits.
  flags = static_cast<uint8_t>(LockedOut(flags) ? flags & ~kLockOutBits : flags | kLockOutBits);
}

void FollowReceive(uint8_t& flags, bool inUse) {
  flags = static_cast<uint8_t>(inUse ? flags | kRowInUse : flags & ~kRowInUse);
}

}  // namespace radiobench::kqp240
