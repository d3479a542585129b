// The reasons the user reads for the errors of Linux, taken from the system itself: the number
// that strace's name for an error has here, and strerror's text for it in lower case. The tool
// words two conditions its own way, and only those two are written down.
#pragma once

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace mcrecipe::testing {

// Where the tool's reason is not the system's own text.
struct OwnWording {
  int number;
  std::string_view reason;
};
inline constexpr OwnWording OwnWordings[] = {
    {EBUSY, "resource busy"},
    {EDQUOT, "disc quota exceeded"},
};

/// The reason the tool gives for the system's error `number`, if it names that error.
inline std::string SystemReason(int number) {
  for (const OwnWording& own : OwnWordings) {
    if (own.number == number) return std::string(own.reason);
  }
  std::string reason = std::strerror(number);
  for (char& c : reason) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return reason;
}

/// The number that the error strace names `name` has on this system; 0 for none.
inline int ErrorNumber(std::string_view name) {
  for (int number = 1; number < 4096; ++number) {
    const char* known = strerrorname_np(number);
    if (known != nullptr && name == known) return number;
  }
  return 0;
}

/// The reason for the error that strace names `name`.
inline std::string ReasonOf(std::string_view name) {
  const int number = ErrorNumber(name);
  if (number == 0) return "(no error is named " + std::string(name) + ")";
  return SystemReason(number);
}

}  // namespace mcrecipe::testing
