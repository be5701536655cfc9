/*
 * Checks that platform errno values map to trap numbers, with several errno values sharing one
 * number, and that ThrowErrno raises a TrapError carrying that number, a positive line and the
 * file name.
 */
#include "shell/error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace radiobench {
namespace {

TEST(ErrorCodes, PlatformFailuresBecomeTrapNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, kFileNotFound},    {ENOTDIR, kPathNotFound},   {ENOSPC, kDiskFull},
      {EDQUOT, kDiskFull},        {EFBIG, kDiskFull},         {EACCES, kPermissionDenied},
      {EPERM, kPermissionDenied}, {EROFS, kPermissionDenied}, {EIO, kDeviceIoError},
      {EBUSY, kDeviceUnavailable}, {ENAMETOOLONG, kBadFileName}, {EISDIR, kPathAccessError},
  };
  for (auto [err, code] : cases) EXPECT_EQ(ErrorCodeFromErrno(err), code) << err;
}

TEST(ErrorCodes, ThrownErrorCarriesCodeAndLine) {
  // ThrowErrno reads the current errno, so it is set just before the call.
  errno = ENOSPC;
  try {
    ThrowErrno("radio.dat");
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code(), kDiskFull);
    EXPECT_GT(e.line(), 0);
    EXPECT_NE(std::string(e.what()).find("radio.dat"), std::string::npos);
    return;
  }
  FAIL() << "nothing thrown";
}

}  // namespace
}  // namespace radiobench
