// The synthesizer tables and arithmetic of the M-series mobiles whose
// configuration lives in an EEPROM (the M420 and the M410), with their
// quietlatch modes and option-key functions. Each editor keeps the counts
// at its own places (bytes or words); the numbers are the same.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace radiobench::eeprom {

// Option-key functions 0 to 5; 5 is "disabled".
inline constexpr std::array<std::string_view, 6> kOptionKeyTexts = {
    " scan", "monitor", " call", "auxiliary", "lock-out", "disabled"};
inline constexpr int kOptionKeyCount = 6;
inline constexpr int kScanFunction = 0;
// The text of a function; blank for one outside the table.
std::string_view OptionKeyText(int function);

// Quietlatch modes 0 to 5: 0 none, 1 tone, 2 digital, 3 inverted digital,
// 4 and 5 external.
inline constexpr std::array<std::string_view, 6> kQuietlatchModeTexts = {
    "None", "QL  ", "DQL ", "iDQL", "Ext+", "Ext-"};
inline constexpr int kReceiveModeCount = 6;
inline constexpr int kTransmitModeCount = 4;
inline constexpr bool IsDigitalMode(int mode) { return mode == 2 || mode == 3; }

// A quietlatch number as the radio packs it: for tones the index in the low
// byte; for digital codes the hundreds digit's bit 2 as a flag of its own,
// its bits 0-1 in bits 6-7 of the low byte, then the tens and units digits.
struct PackedQuietlatch {
  bool hundredsHigh = false;
  int low = 0;  // 0-255
};
// The three-digit number a mode shows for the packed bits: the tone index
// (mode 1), the digital code (modes 2 and 3), 0 for the others.
int QuietlatchNumber(int mode, PackedQuietlatch packed);
// The packing of a number for a mode, or nullopt when the mode refuses it:
// tones 0 to 38, digital codes 0 to 777 in octal digits; modes 0, 4 and 5
// take any number and store 0.
std::optional<PackedQuietlatch> PackQuietlatch(int mode, long number);

// Radio-type parameters as the image indexes them (1-based; an index
// outside the tables, 0 included, counts as the value 0).
struct RadioIndices {
  int oscillator = 0;
  int prescaler = 0;
  int intermediate = 0;
  int multiplier = 0;  // the value itself
};

// Reference set 5 for a radio with prescaler index 1, else set 1.
int ReferenceSetFor(int prescalerIndex);

struct Synthesizer {
  double oscillator = 0;   // MHz
  int prescaler = 0;
  double intermediate = 0; // MHz, signed
  int multiplier = 0;
  int set = 1;             // 1 or 5
  std::array<double, 4> references{};  // MHz
};
Synthesizer MakeSynthesizer(const RadioIndices& indices, int set);

// The table values behind each index, for the nonstandard page.
double OscillatorMhz(int index);
int PrescalerModulus(int index);
double IntermediateMhz(int index);
// Highest index the nonstandard page steps to before it wraps to 0.
inline constexpr int kLastTableIndex = 7;

// The counts of one frequency word. R = 16383 holds no frequency.
struct FrequencyCounts {
  int swallow = 0;  // A, 0-127
  int main = 0;     // N, 0-1023
  int divider = 0;  // R, 14 bits
};
inline constexpr int kNoFrequencyDivider = 16383;
inline constexpr int kMainCountLimit = 1023;

// The frequency a word stands for, receive frequencies less the IF; none
// (the page shows 0) for R = 16383 or parameters that cannot divide.
std::optional<double> FrequencyOf(const Synthesizer& synth, FrequencyCounts counts, bool receive);

enum class StoreOutcome { kStored, kNoFrequency, kRefused };
struct StoredCounts {
  StoreOutcome outcome = StoreOutcome::kRefused;
  FrequencyCounts counts;
  bool mainCountTooHigh = false;  // " n>1023" was met on the way
};
// A typed frequency: 0 is no frequency; 400-514 and 128-176 MHz are taken
// with the first reference of the set within 0.13 steps whose N fits.
StoredCounts StoreFrequency(const Synthesizer& synth, double mhz, bool receive);
inline constexpr std::string_view kMainCountTooHighText = " n>1023";

// The consistency checks: the oscillator and the IF against the four
// references of the set.
struct Consistency {
  bool oscillator = true;
  bool intermediate = true;
};
Consistency CheckConsistency(const Synthesizer& synth);
inline constexpr std::string_view kCheckOscillator = "Check Ref. Osc. and Freq. Data";
inline constexpr std::string_view kCheckIntermediate = "Check IF and Ref. Data";

// The radio types of a new buffer.
struct RadioTypeRow {
  int oscillator;
  int prescaler;
  int intermediate;
  int multiplier;
};
inline constexpr RadioTypeRow kUhf{1, 3, 2, 1};
inline constexpr RadioTypeRow kHighBand{1, 1, 2, 1};

}  // namespace radiobench::eeprom
