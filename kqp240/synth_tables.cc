/*
 * Holds the synthesizer lookup tables and maps the 128 radio-parameter bytes onto them. Each
 * selector byte keeps its table index in the high nibble, and At turns an out-of-range index into
 * a zero value. LoadSynthesizer gathers the selected references, oscillator, prescaler, IF,
 * multiplier and stored divider words into SynthesizerParams. StoreDividers recomputes the words
 * from those values and writes them back with the prescaler flag. LoadTypeDefaults writes a type's
 * selector row and then calls StoreDividers, so the dividers follow the new selectors.
 */
#include "kqp240/synth_tables.h"

namespace radiobench::kqp240 {

namespace {

constexpr int kReferencesPerSet = 8;

constexpr std::array<std::array<double, kReferencesPerSet>, 3> kReferenceSets = {{
    {.00625, .01, .0075, .0125, .015, .025, .05, .006382042},
    {.00625, .005, .0075, .01, .0125, .015, .025, .0049999223},
    {.0125, .01, .009, .0095, .0105, .011, .0115, .012},
}};

constexpr std::array<double, 8> kOscillators = {14.5,      14.4,  17.15, 17.149736,
                                                14.499774, 14.85, 14.7,  14.6};

constexpr std::array<int, 8> kPrescalers = {40, 64, 80, 128, 32, 20, 10, 256};

constexpr std::array<double, 10> kIntermediateFrequencies = {
    -10.7, 10.7, -21.4, 21.4, -45, 45, -53.6, 53.6, -72.75, -74.7};

constexpr std::array<float, 8> kMultipliers = {0, 1, 2, 3, 4, .5f, .33333333333f, .25f};

// The radio reads this table as whole numbers, so the tuning bases that
// carry a fraction (110.6, 381.6, ...) are held rounded (111, 382, ...).
constexpr std::array<std::array<BandGroup, 8>, 4> kBandLines = {{
    {{{0, 0, 0, 0, 0},
      {111, 119, 129, 141, 156},
      {121, 126, 132, 140, 150},
      {125, 134, 144, 159, 174},
      {141, 147, 154, 163, 174},
      {153, 160, 168, 179, 192},
      {171, 178, 187, 196, 208},
      {187, 194, 202, 212, 225}}},
    {{{0, 0, 0, 0, 0},
      {358, 379, 378, 410, 440},
      {375, 395, 394, 423, 450},
      {395, 415, 414, 442, 470},
      {425, 442, 441, 470, 494},
      {425, 450, 451, 488, 520},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0}}},
    {{{0, 0, 0, 0, 0},
      {382, 397, 396, 419, 440},
      {399, 412, 411, 431, 450},
      {419, 432, 431, 450, 470},
      {449, 460, 459, 476, 494},
      {449, 466, 465, 494, 520},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0}}},
    {{{0, 0, 0, 0, 0},
      {132, 141, 151, 163, 178},
      {142, 148, 154, 162, 172},
      {146, 155, 166, 180, 196},
      {162, 169, 176, 185, 196},
      {174, 182, 190, 201, 214},
      {192, 200, 209, 218, 230},
      {208, 216, 224, 234, 247}}},
}};
constexpr int kBandLineCount = static_cast<int>(kBandLines.size());
constexpr int kFirstBandVariant = 5;

// Rows A-D: set, oscillator, prescaler, IF and multiplier indexes.
constexpr std::array<std::array<int, 5>, 4> kTypeDefaults = {{
    {2, 0, 2, 3, 5},
    {2, 0, 2, 2, 5},
    {0, 0, 3, 4, 1},
    {0, 0, 3, 2, 1},
}};

constexpr int kRowA = 0, kRowB = 1, kRowC = 2, kRowD = 3;
constexpr std::array<RadioType, 9> kRadioTypes = {{
    {0, 0, kRowA},  // non-standard
    {5, 1, kRowB},
    {6, 1, kRowC},
    {7, 1, kRowD},  // UHF
    {8, 1, kRowA},
    {5, 0, kRowB},
    {6, 0, kRowC},
    {7, 0, kRowD},  // UHF
    {8, 0, kRowA},
}};

// Radio-parameter bytes.
constexpr int kTypeByte = 52;
constexpr int kModelByte = 53;
constexpr int kSetByte = 54;  // the five selectors follow in table order
constexpr int kOscillatorByte = 55;
constexpr int kPrescalerByte = 56;
constexpr int kIfByte = 57;
constexpr int kMultiplierByte = 58;
constexpr int kCounterFlagsByte = 63;
constexpr int kDividerBytes = 64;

constexpr uint8_t kLongMainCounterBit = 0x80;
// The modulus-64 prescaler is told apart by a flag in each divider word's
// high byte; it is no part of the divider.
constexpr int kFlaggedPrescalerIndex = 1;
constexpr uint8_t kPrescalerFlag = 64;

// Bounded lookup: an index past the table reads as 0.
template <typename Table>
typename Table::value_type At(const Table& table, int index) {
  // A negative or too-large index yields a value-initialized element: 0.0, 0, or an all-zero array
  // for the outer tables. This keeps At(At(...)) bounded at both levels.
  if (index < 0 || index >= static_cast<int>(table.size())) return {};
  return table[index];
}

// Only the high nibble is the index, so a selector reads as 0-15; a byte of 0x3A reads as 3.
int Selector(ConstRadioParameters p, int byte) { return p[byte] >> 4; }

void SetSelector(RadioParameters p, int byte, int value) {
  // Only the low four bits of value are used, and the byte's own low nibble is kept: value 2 on
  // 0x35 gives 0x25.
  p[byte] = static_cast<uint8_t>(((value & 0x0F) << 4) | (p[byte] & 0x0F));
}

}  // namespace

double ReferenceFrequency(int set, int index) {
  return At(At(kReferenceSets, set), index);
}
double Oscillator(int index) { return At(kOscillators, index); }
int Prescaler(int index) { return At(kPrescalers, index); }
double IntermediateFrequency(int index) { return At(kIntermediateFrequencies, index); }
float Multiplier(int index) { return At(kMultipliers, index); }

BandGroup BandGroupAt(int flat_index) {
  // This is refused first because % on a negative int gives a negative line.
  if (flat_index < 0) return {};
  return At(At(kBandLines, flat_index % kBandLineCount), flat_index / kBandLineCount);
}

BandGroup BandGroupFor(int type_nibble, int range_nibble) {
  return BandGroupAt(type_nibble - kFirstBandVariant + kBandLineCount * range_nibble);
}

RadioType RadioTypeOf(int menu_number) { return At(kRadioTypes, menu_number); }

std::array<int, 5> TypeDefaults(int row) { return At(kTypeDefaults, row); }

SynthesizerParams LoadSynthesizer(ConstRadioParameters p) {
  SynthesizerParams params;
  const int set = Selector(p, kSetByte);
  for (int i = 0; i < kReferencesPerSet; ++i) {
    params.references_mhz[i] = ReferenceFrequency(set, i);
    const uint8_t low = p[kDividerBytes + 2 * i];
    // The prescaler flag is stripped before the high byte joins the word. A high byte of 0x49 with
    // a low byte of 0x10 gives 0x0910 = 2320.
    const uint8_t high = p[kDividerBytes + 2 * i + 1] & ~kPrescalerFlag;
    params.dividers[i] = low + 256 * high;
  }
  params.oscillator_mhz = Oscillator(Selector(p, kOscillatorByte));
  params.prescaler = Prescaler(Selector(p, kPrescalerByte));
  params.if_mhz = IntermediateFrequency(Selector(p, kIfByte));
  params.multiplier = Multiplier(Selector(p, kMultiplierByte));
  // Bit 7 of the counter-flags byte raises the main-count limit from 1023 to 2047.
  params.main_count_limit = (p[kCounterFlagsByte] & kLongMainCounterBit) ? 2047 : 1023;
  return params;
}

DividerResult StoreDividers(RadioParameters p) {
  const DividerResult result =
      ComputeDividers(LoadSynthesizer(p), ReferenceFrequency(0, 0));
  const uint8_t flag =
      Selector(p, kPrescalerByte) == kFlaggedPrescalerIndex ? kPrescalerFlag : 0;
  for (int j = 0; j < kReferencesPerSet; ++j) {
    p[kDividerBytes + 2 * j] = static_cast<uint8_t>(result.words[j] % 256);
    // The flag is added into the high byte. Word 2320 with the flag stores 0x10 and then 9 + 64 =
    // 0x49.
    p[kDividerBytes + 2 * j + 1] = static_cast<uint8_t>(result.words[j] / 256 + flag);
  }
  return result;
}

void StoreRadioType(RadioParameters p, int menu_number) {
  const RadioType type = RadioTypeOf(menu_number);
  // Whole bytes are written, so both low nibbles become 0. Menu 4 stores 0x80 and 0x10.
  p[kTypeByte] = static_cast<uint8_t>(type.type_nibble * 16);
  p[kModelByte] = static_cast<uint8_t>(type.model_flag * 16);
}

DividerResult LoadTypeDefaults(RadioParameters p, int menu_number) {
  const std::array<int, 5> row = TypeDefaults(RadioTypeOf(menu_number).defaults_row);
  // Menu 3 uses row D, {0, 0, 3, 2, 1}, so the high nibbles of P(54..58) become 0, 0, 3, 2, 1.
  for (int k = 0; k < static_cast<int>(row.size()); ++k) SetSelector(p, kSetByte + k, row[k]);
  // This comes after all five selectors are written, because StoreDividers reads the set,
  // oscillator and prescaler selectors from p.
  return StoreDividers(p);
}

}  // namespace radiobench::kqp240
