// The portable's synthesizer tables and where its radio parameters live in
// P(0..127): the selector nibbles of P(52..58), the main-counter flag in
// P(63) and the reference-divider words in P(64..79). Every selector comes
// from a file or a radio and may point past its table; such a lookup gives
// 0 (no usable value), never a read outside the table.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "shell/synthesizer.h"

namespace radiobench::kqp240 {

using RadioParameters = std::span<uint8_t, 128>;
using ConstRadioParameters = std::span<const uint8_t, 128>;

// Reference frequency `index` (0-7) of reference set `set` (0-2), MHz.
double ReferenceFrequency(int set, int index);
double Oscillator(int index);              // 0-7, MHz
int Prescaler(int index);                  // 0-7, modulus
double IntermediateFrequency(int index);   // 0-9, MHz, signed
float Multiplier(int index);               // 0-7

// One group of the band table: element 0 the tuning base, elements 1-3 the
// band-code edges, element 4 the top of the frequency range, MHz.
using BandGroup = std::array<int, 5>;
// The table is 4 lines (band variants 5-8) of 8 groups (frequency ranges),
// addressed as one run: line + 4 x group.
BandGroup BandGroupAt(int flat_index);
// The group for P(52)'s type and range nibbles. The non-standard type 0
// lands before line 0 and so on line 3 of an earlier range, or on nothing.
BandGroup BandGroupFor(int type_nibble, int range_nibble);

// A radio-type menu answer (0 non-standard, 1-4 standard, 5-8 display).
struct RadioType {
  int type_nibble = 0;   // band variant 5-8, 0 for non-standard
  int model_flag = 0;    // 1 for the standard models, which have no display
  int defaults_row = 0;  // 0-3 for rows A-D
};
// An answer outside 0-8 is taken as non-standard.
RadioType RadioTypeOf(int menu_number);
// Set, oscillator, prescaler, IF and multiplier indexes of a defaults row.
std::array<int, 5> TypeDefaults(int row);

// The synthesizer parameters the image selects.
SynthesizerParams LoadSynthesizer(ConstRadioParameters p);

// Recomputes the eight divider words into P(64..79) from the selected set
// and oscillator. The words are checked against reference 0 of set 0.
DividerResult StoreDividers(RadioParameters p);

// P(52) := type nibble x 16 and P(53) := model flag x 16, whole bytes, so
// the range nibble and the Rx Ext. Delay start from 0.
void StoreRadioType(RadioParameters p, int menu_number);

// Copies the type's defaults row into the high nibbles of P(54..58), keeping
// their low nibbles, and recomputes the dividers.
DividerResult LoadTypeDefaults(RadioParameters p, int menu_number);

}  // namespace radiobench::kqp240
