/*
 * Turns platform failures into TrapError values that carry the trap's error numbers, and keeps the
 * raising source line for the fatal report.
 */
#include "shell/error.h"

#include <cerrno>
#include <cstring>

namespace radiobench {

TrapError::TrapError(int code, std::string detail, std::source_location where)
    : std::runtime_error("error " + std::to_string(code) +
                         (detail.empty() ? "" : ": " + detail)),
      code_(code),
      line_(static_cast<int>(where.line())) {}

int ErrorCodeFromErrno(int err) {
  switch (err) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kPermissionDenied;
    case EIO: return kDeviceIoError;
    case ENAMETOOLONG:
    case EINVAL: return kBadFileName;
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EAGAIN: return kDeviceUnavailable;
    case ETIMEDOUT: return kDeviceTimeout;
    case EISDIR: return kPathAccessError;
    // An errno not listed above becomes the disk-or-media number, so the failure still has a
    // number the trap can look up.
    default: return kDiskMediaError;
  }
}

void ThrowErrno(const std::string& what, std::source_location where) {
  // Read errno before building any string, since those calls may change it.
  int err = errno;
  throw TrapError(ErrorCodeFromErrno(err), what + ": " + std::strerror(err), where);
}

}  // namespace radiobench
