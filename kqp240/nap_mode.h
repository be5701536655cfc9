// The Nap Mode Status texts, by the value of P(57)'s low nibble: what the
// radio-parameter page shows, and what a fill looks for in a report.
#pragma once

#include <array>
#include <string_view>

namespace radiobench::kqp240 {

inline constexpr std::array<std::string_view, 8> kNapModeTexts = {
    "disabled   ", "scanning",   "conventional", "scan & conv ",
    "  NKT      ", "scan & NKT", "conv & NKT",   "always    "};

}  // namespace radiobench::kqp240
