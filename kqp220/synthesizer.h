// The P220's synthesizer: its tables, its two reference dividers in fields
// "h" and "i", and the transmit and receive frequencies of a channel as the
// select nibble, swallow count A and main count N of its record. The
// splitting of counts is the shell's; the two-reference choice, the bands
// and the no-frequency mark are the portable's own.
#pragma once

#include <string>

#include "kqp220/image.h"

namespace radiobench::kqp220 {

inline constexpr int kTableSize = 8;  // index 0 holds 0
inline constexpr int kMarkSwallow = 127;
inline constexpr int kMarkMain = 1023;
inline constexpr double kPairs[] = {0, .00625, .01, .00625, .005, .0125,
                                     .01, .00625, .006382042, .005, .0049999223};
inline constexpr double kOscillators[kTableSize] = {0, 14.5, 14.4, 17.15, 17.149736,
                                                    14.49977485, 14.7, 14.6};
inline constexpr int kPrescalers[kTableSize] = {0, 40, 64, 80, 128, 32, 20, 10};
inline constexpr double kIntermediates[kTableSize] = {0, -10.7, -21.4, -31, -45, 45, 21.4, 10.7};

inline constexpr std::string_view kCheckOscillator = "Check Ref. Osc. & Freq. Data";
inline constexpr std::string_view kCheckIf = "Check IF and Ref. Freq. Data";
inline constexpr std::string_view kMainTooHigh = "  n>1023 ";

// A table value by a field's nibble; a nibble past the table gives 0.
double OscillatorOf(int index);
int PrescalerOf(int index);
double IntermediateOf(int index);
// Reference frequency 1 to 10; 0 outside.
double ReferenceOf(int number);

// The parameters in use, taken from fields "h" to "m" and the pair.
struct Synthesizer {
  double oscillator = 0;
  int prescaler = 0;
  double intermediate = 0;
  int multiplier = 0;
  int divider0 = 0;
  int divider1 = 0;
  int pair = 0;

  static Synthesizer From(const PortableImage& image);
};

enum class Way { kReceive, kTransmit };

// The three fields a frequency is held in: A, B, C for transmit; D, E, F
// for receive.
char SelectField(Way way);

// The frequency a channel holds, in MHz; 0 for the no-frequency mark
// (N = 0, or A = 127 with N = 1023) and whenever a divider, the multiplier
// or the oscillator is 0.
double FrequencyOf(const PortableImage& image, int channel, Way way);
bool IsNoFrequency(const PortableImage& image, int channel, Way way);

// Stores a typed frequency with whichever reference of the pair comes
// nearer; outside 128-227 and 398-521 MHz, or with parameters that cannot
// give a frequency, the no-frequency mark. True when the main count would
// pass 1023 (the mark is stored then). A receive frequency of 460.025 MHz
// gets the radio's own spelling of the same counts.
bool StoreFrequency(PortableImage& image, int channel, Way way, double mhz);

// The dividers of the pair for the oscillator, written into "h" and "i",
// and whether the oscillator and the IF divide cleanly by the references.
struct DividerChecks {
  bool oscillator = false;
  bool intermediate = false;
};
DividerChecks ComputeDividers(PortableImage& image);

// The pair whose references the dividers in "h" and "i" were made for, or
// 0 when none is.
int FindPair(const PortableImage& image);

}  // namespace radiobench::kqp220
