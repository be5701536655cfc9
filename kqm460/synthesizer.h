// The mobile's synthesizer: its tables, the selector nibbles of bytes 10
// and 11, the four divider words of bytes 12 to 19, and the frequency
// triple. Every selector comes from a file or a radio and may point past
// its table; such a lookup gives nothing (the page shows a placeholder),
// never a read outside the table, and nothing here divides by zero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/synthesizer.h"

namespace radiobench::kqm460 {

inline constexpr int kReferences = 4;
inline constexpr int kFirstIndex = 1;  // the selectors count from 1
inline constexpr int kLastIndex = 7;
inline constexpr int kLastReachableIndex = 6;  // the space bar wraps after 6

// Shown at a frequency cell when no reference keeps the main count within
// its ten bits; the typed frequency is not stored.
inline constexpr std::string_view kMainCountTooHigh1023 = " n>1023 ";
inline constexpr std::string_view kCheckMobileIfText = "check IF and ref. freq. data";

// Table lookups; nothing for an index outside the table.
double ReferenceFrequency(int setStart, int i);  // setStart 0 or 4, i 0-3
std::optional<double> Oscillator(int index);     // 1-7, MHz
std::optional<int> Prescaler(int index);         // 1-7, modulus
std::optional<double> IntermediateFrequency(int index);  // 1-7, MHz, signed

// Selector nibbles of bytes 10 and 11.
int OscillatorIndex(const std::vector<uint8_t>& image);
int PrescalerIndex(const std::vector<uint8_t>& image);
int IfIndex(const std::vector<uint8_t>& image);
int Multiplier(const std::vector<uint8_t>& image);  // 0-3

// The set a loaded or received image runs on: 4 with prescaler index 1.
int ReferenceSetOf(const std::vector<uint8_t>& image);

// A radio-type defaults row: reference set, byte 10, byte 11.
struct TypeDefaults {
  int referenceSet;
  uint8_t byte10;
  uint8_t byte11;
};
inline constexpr TypeDefaults kRowU{0, 49, 18};
inline constexpr TypeDefaults kRowW{4, 17, 18};

struct MobileSynth {
  double oscillator = 0;  // 0 when the selector is unknown
  int prescaler = 0;
  double intermediate = 0;
  int multiplier = 0;
  std::array<double, kReferences> references{};
  std::array<int, kReferences> dividers{};
};
MobileSynth LoadSynth(const std::vector<uint8_t>& image, int referenceSet);

// R(j) = floor(F_osc / r_j + 0.1), written into bytes 12 to 19 as
// R div 64 and (R mod 64) x 4. The checks are made on all four references.
struct DividerChecks {
  bool oscillator = false;  // show kCheckOscillatorText
  bool intermediate = false;  // show kCheckMobileIfText
};
DividerChecks StoreDividers(std::vector<uint8_t>& image, int referenceSet);
int DividerWord(const std::vector<uint8_t>& image, int j);

// The frequency of a triple in megahertz; nothing for "no frequency" or
// when the parameters cannot give one. Receive subtracts the IF.
std::optional<double> FrequencyOf(const MobileSynth& synth, const uint8_t* triple,
                                  Direction direction);

// A typed frequency stored into a triple. 0 stores "no frequency"; outside
// 120-230 and 340-570 MHz the entry is refused; when no reference keeps N
// within 1023 the triple keeps its bytes. The record's flags (b0 bits 5-7)
// never change.
enum class FrequencyEntry { kStored, kRefused, kMainCountTooHigh };
FrequencyEntry StoreFrequency(const MobileSynth& synth, uint8_t* triple, double mhz,
                              Direction direction);

}  // namespace radiobench::kqm460
