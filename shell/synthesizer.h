// Dual-modulus synthesizer arithmetic. The radios never hold a frequency:
// each one is stored as the counter values its phase-locked loop runs with
// (a reference-divider choice, a swallow count A and a main count N), and
// the radio-type parameters say how those counts become megahertz. This
// file knows the counts and the three-byte form; where a program keeps its
// parameters and frequencies in its image is the program's business.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace radiobench {

// Shown at a frequency field when no reference gives a main count within
// its limit; the typed frequency is not stored.
inline constexpr std::string_view kMainCountTooHigh = " n>max ";
// Shown by the divider computation when the parameter set cannot divide
// down to the reference frequencies cleanly.
inline constexpr std::string_view kCheckOscillatorText = "check ref. osc. and freq. data";
inline constexpr std::string_view kCheckIfText = "check if and ref. freq. data";

enum class Direction { kReceive, kTransmit };

// The radio-type parameters the arithmetic runs on.
struct SynthesizerParams {
  double oscillator_mhz = 0;
  int prescaler = 0;   // the dual-modulus prescaler's modulus P
  double if_mhz = 0;   // receiver intermediate frequency, signed
  float multiplier = 0;  // VCO multiplier M; the radio tables hold it in single precision
  std::array<double, 8> references_mhz{};  // reference frequencies of the current set
  std::array<int, 8> dividers{};  // reference-divider words R(i), without the prescaler flag
  int main_count_limit = 1023;    // 1023, or 2047 on radios with the long main counter
};

// A frequency as stored: b0 bits 0-2 reference index, bits 3-5 band code,
// bits 6-7 A bits 0-1; b1 bits 0-4 A bits 2-6, bits 5-7 N bits 0-2;
// b2 N bits 3-10. N = 0 means no frequency.
struct StoredFrequency {
  uint8_t b0 = 0;
  uint8_t b1 = 0;
  uint8_t b2 = 0;
  friend bool operator==(const StoredFrequency&, const StoredFrequency&) = default;
};

struct CounterValues {
  int reference_index = 0;  // 0-7
  int band_code = 0;        // 0-7
  int swallow = 0;          // A, 0-127
  int main = 0;             // N, 0-2047
};

CounterValues DecodeCounters(StoredFrequency stored);

// A frequency in megahertz, or none: the stored N is 0, or the parameters
// (a zero divider word, multiplier, prescaler or oscillator) cannot give one.
// The field then shows 0.
struct FrequencyReading {
  double mhz = 0;
  bool none = true;
};

// Receive frequencies are the synthesizer's value less the IF.
FrequencyReading FrequencyOf(const SynthesizerParams& params, StoredFrequency stored,
                             Direction direction);

struct StoreResult {
  StoredFrequency stored;
  bool main_count_too_high = false;  // kMainCountTooHigh is left showing at the field
  FrequencyReading obtained;         // what the field shows next, read back from `stored`
};

// Stores a typed frequency with the reference that comes nearest (ties go to
// the lower index). Outside 120-230 and 340-570 MHz it stores no frequency,
// keeping b0's reference index and band code. A reference whose counts
// cannot be stored (N past the limit, A past 127, or nothing to divide by)
// counts as frequency 0; when the nearest is such a one, `previous` is kept.
StoreResult StoreFrequency(const SynthesizerParams& params, StoredFrequency previous,
                           double mhz, Direction direction);

struct DividerResult {
  std::array<int, 8> words{};     // R(i) for each reference of the current set
  bool check_oscillator = false;  // show kCheckOscillatorText
  bool check_if = false;          // show kCheckIfText
};

// R(i) = F_osc / r_i + 0.1 rounded (halves to even). The two checks test
// the oscillator and the IF against `check_reference_mhz`, which the radios
// take from their reference table, not from the current set.
DividerResult ComputeDividers(const SynthesizerParams& params, double check_reference_mhz);

}  // namespace radiobench
