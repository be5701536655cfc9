/*
 * Formats frequency cells to their picture's width, and maps the transmit function keys to
 * receive-to-transmit offsets through a fixed table.
 */
#include "shell/frequency_cells.h"

#include <array>
#include <cstdint>

#include "shell/picture.h"

namespace radiobench {

namespace {

struct TransmitKey {
  uint8_t scan;  // the key's scan-code character
  double conventional;
  double trunked;
};
// The scan characters follow key.h's F1-to-F10 run with ';' as F1, so '?' is F5 and 'D' is F10.
constexpr std::array<TransmitKey, 5> kTransmitKeys = {{
    {'>', 0, 0},                           // F4
    {'@', 0, 0},                           // F6
    {'?', 5, 5},                           // F5
    {'C', static_cast<double>(-0.6f), 5},  // F9
    {'D', static_cast<double>(0.6f), 5},   // F10
}};

}  // namespace

std::string FrequencyCellText(std::string_view picture, double mhz) {
  return FitToCell(FormatNumber(picture, mhz), picture.size());
}

std::string FitToCell(std::string_view text, size_t width) {
  std::string fitted(text);
  // resize pads short text with blanks and cuts long text, so the result is always exactly width
  // characters.
  fitted.resize(width, ' ');
  return fitted;
}

std::optional<double> TransmitOffset(const Key& key, TransmitKeys keys) {
  for (const TransmitKey& k : kTransmitKeys) {
    if (k.scan == key.ch) return keys == TransmitKeys::kTrunked ? k.trunked : k.conventional;
  }
  return std::nullopt;
}

}  // namespace radiobench
