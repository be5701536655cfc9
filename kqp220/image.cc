/*
 * Reads and writes the portable's nibble fields inside the buffer's image, where each field is a
 * count byte followed by four nibble bytes. PortableImage's Get and Set translate between that
 * layout and NibbleField. Names sit in fixed seven-byte slots. Reset, InitialiseChannel and
 * StoreNewRadioDefaults build the starting records from these setters, and Reset also clears the
 * pair to 0.
 */
#include "kqp220/image.h"

#include <algorithm>

namespace radiobench::kqp220 {

// Each value is masked to its low four bits, in the order given.
NibbleField NibbleField::Of(std::initializer_list<int> values) {
  NibbleField f;
  for (int v : values) f.nibbles[f.count++] = static_cast<uint8_t>(v & 0x0F);
  return f;
}

// Works base 16 with the most significant nibble first: {3, 15, 15} gives 3*256 + 15*16 + 15 =
// 1023.
int NibbleField::Value() const {
  int value = 0;
  for (int i = 0; i < count; ++i) value = value * 16 + nibbles[i];
  return value;
}

// The count is clamped to four, but all four nibbles are read whatever the count. Set zeroes the
// nibbles past the count, so a field it wrote reads back equal by ==.
NibbleField PortableImage::Get(int at) const {
  NibbleField f;
  f.count = std::min<uint8_t>(image_[at], kMaxNibbles);
  for (int i = 0; i < kMaxNibbles; ++i) f.nibbles[i] = image_[at + 1 + i] & 0x0F;
  return f;
}

void PortableImage::Set(int at, const NibbleField& f) {
  image_[at] = std::min<uint8_t>(f.count, kMaxNibbles);
  for (int i = 0; i < kMaxNibbles; ++i) image_[at + 1 + i] = i < f.count ? f.nibbles[i] & 0x0F : 0;
}

std::string PortableImage::Name(int channel) const {
  const int at = kNamesAt + (channel - 1) * kNameLength;
  return std::string(image_.begin() + at, image_.begin() + at + kNameLength);
}

void PortableImage::SetName(int channel, std::string_view name) {
  std::string text(name.substr(0, kNameLength));
  text.resize(kNameLength, ' ');
  std::copy(text.begin(), text.end(), image_.begin() + kNamesAt + (channel - 1) * kNameLength);
}

// Every field A to P first becomes count 1, nibble 0, so the calls after it only override. Field D
// left empty makes InUse false.
void PortableImage::InitialiseChannel(int c) {
  using namespace channel;
  for (int i = 0; i < kFieldsPerRecord; ++i) SetChannelNibble(c, static_cast<char>('A' + i), 0);
  SetChannel(c, kTxSwallow, NibbleField::Of({7, 15}));
  SetChannel(c, kTxMain, NibbleField::Of({3, 15, 15}));
  SetChannel(c, kRxSelect, NibbleField{});
  SetChannel(c, kRxSwallow, NibbleField::Of({0, 0}));
  SetChannel(c, kRxMain, NibbleField::Of({0, 0, 0}));
  for (char letter : {kTxQlMode, kRxQlMode, kTalkDown, kLockout}) SetChannelNibble(c, letter, 1);
}

void PortableImage::Reset() {
  for (int i = 0; i < kFieldsPerRecord; ++i) SetRadio(static_cast<char>('a' + i), NibbleField{});
  // The loop steps through the letters 'm', 'n', 'o' and 'p' in turn.
  for (char letter = radio::kMultiplier; letter <= radio::kPriorityWatch; ++letter) SetRadioNibble(letter, 1);
  for (int c = 1; c <= kChannels; ++c) {
    SetName(c, kBlankName);
    InitialiseChannel(c);
  }
  SetPair(0);
}

void PortableImage::StoreNewRadioDefaults() {
  using namespace radio;
  SetRadio(kPriorityChannel, NibbleField::Of({0, 1}));
  const std::pair<char, int> nibbles[] = {{kScanMode, 0}, {kTimeOut, 2}, {kScanDelay, 2},
                                          {kScanResume, 1}, {kScanContinue, 7}, {kNapMode, 3}};
  for (auto [letter, v] : nibbles) SetRadioNibble(letter, v);
  SetRadio(kDivider0, NibbleField::Of({0, 0, 0, 0}));
  SetRadio(kDivider1, NibbleField::Of({0, 0, 0, 0}));
  for (char letter : {kOscillator, kPrescaler, kIntermediate}) SetRadioNibble(letter, 0);
  for (char letter = kMultiplier; letter <= kPriorityWatch; ++letter) SetRadioNibble(letter, 1);
}

}  // namespace radiobench::kqp220
