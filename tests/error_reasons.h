// The reasons the user reads for the errors of Linux, by their names and numbers: the one table
// of them that the unit tests of the error texts and the fault injections by strace both read.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

namespace mcrecipe::testing {

struct ErrorReason {
  std::string_view name;  // as strace names it
  int number;
  std::string_view reason;
};

// clang-format off
inline constexpr ErrorReason ErrorReasons[] = {
    {"ENOENT", ENOENT, "no such file or directory"}, {"EACCES", EACCES, "permission denied"},
    {"EPERM", EPERM, "operation not permitted"},    {"ENOTDIR", ENOTDIR, "not a directory"},
    {"EISDIR", EISDIR, "is a directory"},            {"EEXIST", EEXIST, "file exists"},
    {"ENOTEMPTY", ENOTEMPTY, "directory not empty"}, {"EROFS", EROFS, "read-only file system"},
    {"EBUSY", EBUSY, "resource busy"},              {"ENAMETOOLONG", ENAMETOOLONG, "file name too long"},
    {"ELOOP", ELOOP, "too many levels of symbolic links"},
    {"ENOSPC", ENOSPC, "no space left on device"},  {"EDQUOT", EDQUOT, "disc quota exceeded"},
    {"EIO", EIO, "input/output error"},             {"EINVAL", EINVAL, "invalid argument"},
    {"EBADF", EBADF, "bad file descriptor"},        {"EFBIG", EFBIG, "file too large"},
    {"EMLINK", EMLINK, "too many links"},           {"EMFILE", EMFILE, "too many open files"},
    {"ENOMEM", ENOMEM, "cannot allocate memory"},
    {"EOVERFLOW", EOVERFLOW, "value too large for defined data type"},
    {"EFAULT", EFAULT, "bad address"},              {"EMFILE", EMFILE, "too many open files"},
    {"ENFILE", ENFILE, "too many open files in system"},
    {"ENOMEM", ENOMEM, "cannot allocate memory"},   {"ETXTBSY", ETXTBSY, "text file busy"},
    {"ENXIO", ENXIO, "no such device or address"},  {"ENODEV", ENODEV, "no such device"},
    {"EAGAIN", EAGAIN, "resource temporarily unavailable"},
    {"EOPNOTSUPP", EOPNOTSUPP, "operation not supported"},
    {"EPIPE", EPIPE, "broken pipe"},                {"ESTALE", ESTALE, "stale file handle"},
};
// clang-format on

/// The reason for the error that strace names `name`.
inline std::string ReasonOf(std::string_view name) {
  for (const ErrorReason& error : ErrorReasons) {
    if (error.name == name) return std::string(error.reason);
  }
  return "(no reason known for " + std::string(name) + ")";
}

}  // namespace mcrecipe::testing
