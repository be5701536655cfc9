// Whether the mobile has a scan key, which decides what many radio
// parameters and remote keys may be: one of the option keys is Scan and
// the remote SCAN key status is on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace radiobench::kqm460 {

// Option-key functions, index 0 to 8 of the key-function list.
inline constexpr int kEncryptionKey = 0, kScanKey = 1, kMonitorKey = 2, kLockOutKey = 5,
                     kDisabledKey = 6;
inline constexpr int kFunctionKeys = 9;
// The ninth function text is also the not-available text of several fields.
inline constexpr std::string_view kWithoutScanKey = "n/a without a scan key        ";
std::string_view KeyFunctionText(int function);

int OptionKey1(const std::vector<uint8_t>& image);
int OptionKey2(const std::vector<uint8_t>& image);

// One of the keys is Scan and the SCAN key status is on.
bool HasScanKey(const std::vector<uint8_t>& image);
// The looser test of the priority fields and the two delay timers: it
// differs only while a key holds function 0.
bool HasScanKeyLoose(const std::vector<uint8_t>& image);

// The widest value of a parameter row; every value is written this wide so
// a shorter one never leaves part of a longer one behind.
inline constexpr size_t kValueWidth = 30;
std::string Padded(std::string_view text, size_t width = kValueWidth);
// What a row shows for a value its list does not know.
std::string UnknownValue(size_t width);

}  // namespace radiobench::kqm460
