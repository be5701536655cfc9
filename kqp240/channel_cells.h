// The cells a KQP240 channel or repeater row is made of: its receive and
// transmit frequencies, a channel's two quietlatches with their "x" states,
// and the row flags. Both system layouts (conventional channels and trunked
// repeaters) show and change them the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/entry_form.h"
#include "shell/frequency_cells.h"
#include "shell/quietlatch.h"
#include "shell/synthesizer.h"

namespace radiobench::kqp240 {

// ---- Frequencies ----

// Where a record keeps its two frequencies (three bytes each).
inline constexpr int kReceiveAt = 0;
inline constexpr int kTransmitAt = 4;

// A frequency is there when its third byte is not 0: the pages show such a
// frequency as 0 and the cells that depend on it as not applicable.
bool HasFrequency(const uint8_t* bytes);

// The megahertz a cell shows: 0 when there is no frequency or when the
// radio parameters cannot turn the stored counts into one.
double ShownFrequency(const SynthesizerParams& params, const uint8_t* bytes, Direction direction);

// " ###.##### ": eleven columns starting one column left of the cell.
std::string FrequencyText(double mhz);
// The transmit cell of a row without a receive frequency.
inline constexpr std::string_view kTransmitNotApplicable = "   n/a     ";
// " n>max " over the eleven columns of a frequency cell.
std::string MainCountTooHighText();

// The two frequencies of one channel or repeater record.
class FrequencyPair {
 public:
  FrequencyPair(const SynthesizerParams& params, uint8_t* record)
      : params_(params), record_(record) {}

  bool HasReceive() const { return HasFrequency(record_ + kReceiveAt); }
  bool HasTransmit() const { return HasFrequency(record_ + kTransmitAt); }
  double Receive() const;
  double Transmit() const;
  std::string ReceiveText() const { return FrequencyText(Receive()); }
  // kTransmitNotApplicable while the row has no receive frequency.
  std::string TransmitText() const;

  // Store a typed frequency by the synthesizer's nearest counts. False when
  // no reference keeps the main count within its limit: the cell answers
  // " n>max " and the old frequency stays. A receive frequency that ends
  // up as none takes the transmit frequency with it.
  bool StoreReceive(double mhz);
  bool StoreTransmit(double mhz);

 private:
  bool Store(int at, double mhz, Direction direction);

  const SynthesizerParams& params_;
  uint8_t* record_;
};

// Opens the editor on a frequency cell (nine columns at the cell) until the
// text is a number; nothing for an empty text.
std::optional<double> TypeFrequency(EntryForm& form, int row, int col,
                                    std::optional<uint8_t> first);

// ---- Quietlatches ----

// A channel's quietlatch bytes m d1 d2 d3, m's high nibble the "x" state.
QuietlatchCode ReadQuietlatch(std::span<const uint8_t, 4> bytes);
void WriteQuietlatch(const QuietlatchCode& code, std::span<uint8_t, 4> bytes);

// The "x" state: 0 "n ", 1 "- ", 2 "+ "; a state past the list reads as "n ".
std::string_view XStateText(uint8_t modeByte);
// 0, 1, 2, then 0 again; the mode nibble stays.
void NextXState(uint8_t& modeByte);

// A number typed on a quietlatch number cell: four columns are blanked and
// the editor opens there again until the number fits the code's mode (a
// tone index 0-38 or an octal code up to 777). An empty text keeps the code.
void TypeQuietlatch(EntryForm& form, int row, int col, std::optional<uint8_t> first,
                    std::span<uint8_t, 4> bytes);

// ---- Row flags ----

inline constexpr uint8_t kLockOutBits = 0x81;  // bits 0 and 7 together
inline constexpr uint8_t kCltBit = 0x02;
inline constexpr uint8_t kHrnBit = 0x04;
inline constexpr uint8_t kTrpBit = 0x08;
inline constexpr uint8_t kReceiveEncryptionBit = 0x20;
inline constexpr uint8_t kTransmitEncryptionBit = 0x40;

// L/O is kept in two bits; bit 7 is made to match bit 0 before it is shown,
// so that the space bar always turns both together.
bool LockedOut(uint8_t& flags);
void ToggleLockOut(uint8_t& flags);
// The in-use bit says whether the row carries a receive frequency (or, for
// a trunked group, a receive ID).
void FollowReceive(uint8_t& flags, bool inUse);

}  // namespace radiobench::kqp240
