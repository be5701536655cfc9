// The P220 portable's memory as the buffer keeps it: the radio's own
// programming records, one radio record of 16 nibble fields "a" to "p" and
// one record of 16 fields "A" to "P" for each of the 15 channels, with the
// channel names and the reference pair kept beside them. The same records,
// field by field, go to the data file and over the link.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace radiobench::kqp220 {

inline constexpr int kFieldsPerRecord = 16;
inline constexpr int kChannels = 15;
inline constexpr int kMaxNibbles = 4;
inline constexpr int kNameLength = 7;
inline constexpr std::string_view kBlankName = "_______";

// One programming field: a count of 0 to 4 nibbles, most significant first.
struct NibbleField {
  uint8_t count = 0;
  std::array<uint8_t, kMaxNibbles> nibbles{};

  static NibbleField Of(std::initializer_list<int> values);
  int Value() const;
  // The nibble at `i` (0-based), 0 past the count.
  int Nibble(int i) const { return i < count ? nibbles[i] : 0; }
  friend bool operator==(const NibbleField&, const NibbleField&) = default;
};

// Radio-record letters and channel-record letters by meaning.
namespace radio {
inline constexpr char kPriorityChannel = 'a', kScanMode = 'b', kTimeOut = 'c',
                      kScanDelay = 'd', kScanResume = 'e', kScanContinue = 'f',
                      kNapMode = 'g', kDivider0 = 'h', kDivider1 = 'i',
                      kOscillator = 'j', kPrescaler = 'k', kIntermediate = 'l',
                      kMultiplier = 'm', kPriorityBeep = 'n', kPriorityWithQl = 'o',
                      kPriorityWatch = 'p';
}
namespace channel {
inline constexpr char kTxSelect = 'A', kTxSwallow = 'B', kTxMain = 'C', kRxSelect = 'D',
                      kRxSwallow = 'E', kRxMain = 'F', kTxQlMode = 'G', kTxQlHundreds = 'H',
                      kRxQlMode = 'K', kRxQlHundreds = 'L', kTalkDown = 'O', kLockout = 'P';
}

inline bool IsRadioLetter(char c) { return c >= 'a' && c < 'a' + kFieldsPerRecord; }
inline bool IsChannelLetter(char c) { return c >= 'A' && c < 'A' + kFieldsPerRecord; }

// Byte layout of the buffer's image: each field as its count and four
// nibbles, the radio record first, then the channels, the names, the pair.
inline constexpr int kFieldBytes = 1 + kMaxNibbles;
inline constexpr int kRadioAt = 0;
inline constexpr int kChannelsAt = kRadioAt + kFieldsPerRecord * kFieldBytes;
inline constexpr int kNamesAt = kChannelsAt + kChannels * kFieldsPerRecord * kFieldBytes;
inline constexpr int kPairAt = kNamesAt + kChannels * kNameLength;
inline constexpr size_t kImageSize = kPairAt + 1;

// A view of the buffer's image by the radio's records.
class PortableImage {
 public:
  explicit PortableImage(std::vector<uint8_t>& image) : image_(image) {}

  NibbleField Radio(char letter) const { return Get(RadioAt(letter)); }
  void SetRadio(char letter, const NibbleField& f) { Set(RadioAt(letter), f); }
  NibbleField Channel(int channel, char letter) const { return Get(ChannelAt(channel, letter)); }
  void SetChannel(int channel, char letter, const NibbleField& f) { Set(ChannelAt(channel, letter), f); }
  // A one-nibble field's nibble, and setting it (count 1).
  int RadioNibble(char letter) const { return Radio(letter).Nibble(0); }
  void SetRadioNibble(char letter, int v) { SetRadio(letter, NibbleField::Of({v})); }
  int ChannelNibble(int c, char letter) const { return Channel(c, letter).Nibble(0); }
  void SetChannelNibble(int c, char letter, int v) { SetChannel(c, letter, NibbleField::Of({v})); }

  // A channel has a receive frequency when its field D has count 1.
  bool InUse(int channel) const { return Channel(channel, channel::kRxSelect).count == 1; }

  std::string Name(int channel) const;
  // Cut or filled with blanks to 7 characters.
  void SetName(int channel, std::string_view name);

  // The reference pair 1, 3, 5, 7 or 9; 0 when none has been found.
  int Pair() const { return image_[kPairAt]; }
  void SetPair(int pair) { image_[kPairAt] = static_cast<uint8_t>(pair); }

  // Every field count 1 and nibble 0; then the no-frequency mark for
  // transmit, no receive frequency, quietlatch modes " QL ", "TDoBy" and
  // busy lockout "no".
  void InitialiseChannel(int channel);
  // What "l" and "r" start from: every radio field empty except "m" to "p"
  // (count 1, nibble 1), every name "_______", every channel initialised.
  void Reset();
  // A new buffer's radio record "a" to "l", before its radio type is chosen.
  void StoreNewRadioDefaults();

 private:
  static int RadioAt(char letter) { return kRadioAt + (letter - 'a') * kFieldBytes; }
  static int ChannelAt(int channel, char letter) {
    return kChannelsAt + ((channel - 1) * kFieldsPerRecord + (letter - 'A')) * kFieldBytes;
  }
  NibbleField Get(int at) const;
  void Set(int at, const NibbleField& f);

  std::vector<uint8_t>& image_;
};

}  // namespace radiobench::kqp220
