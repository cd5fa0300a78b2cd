#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "cli/UserCharset.h"

namespace {

std::string userCharset = "UTF-8";

// A conversion of glibc's iconv, closed with the object.
class Conversion {
 public:
  Conversion(const std::string& to, const std::string& from)
      : descriptor_(iconv_open(to.c_str(), from.c_str())) {}
  ~Conversion() {
    if (Usable()) iconv_close(descriptor_);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  // iconv_open's failure is the descriptor -1.
  bool Usable() const { return reinterpret_cast<std::intptr_t>(descriptor_) != -1; }

  // Converts as much of `in` as it can, from its start, into `out`; returns the bytes taken
  // and leaves errno at the reason it stopped (0 when it took everything).
  std::size_t Convert(std::string_view in, std::string& out) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(in.data());
    std::size_t inputLeft = in.size();
    char buffer[256];
    errno = 0;
    while (inputLeft > 0) {
      char* output = buffer;
      std::size_t outputLeft = sizeof buffer;
      const std::size_t result = iconv(descriptor_, &input, &inputLeft, &output, &outputLeft);
      out.append(buffer, static_cast<std::size_t>(output - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
      errno = 0;
    }
    // The shift back to the initial state of a stateful set.
    char* output = buffer;
    std::size_t outputLeft = sizeof buffer;
    const int reason = errno;
    iconv(descriptor_, nullptr, nullptr, &output, &outputLeft);
    out.append(buffer, static_cast<std::size_t>(output - buffer));
    errno = reason;
    return in.size() - inputLeft;
  }

 private:
  iconv_t descriptor_;
};

}  // namespace

void SetUserCharset(const std::string& name) { userCharset = name; }

bool UserCharsetIsUtf8() { return userCharset == "UTF-8"; }

bool UserCharsetHolds(std::string_view utf8) {
  if (UserCharsetIsUtf8()) return true;
  Conversion conversion(userCharset, "UTF-8");
  std::string converted;
  return conversion.Usable() && conversion.Convert(utf8, converted) == utf8.size();
}

std::string InUserCharset(std::string_view utf8) {
  if (UserCharsetIsUtf8()) return std::string(utf8);
  Conversion conversion(userCharset + "//TRANSLIT", "UTF-8");
  if (!conversion.Usable()) return std::string(utf8);
  std::string converted;
  while (!utf8.empty()) {
    const std::size_t taken = conversion.Convert(utf8, converted);
    utf8.remove_prefix(taken);
    if (!utf8.empty()) {
      // Not UTF-8 after all: a stand-in, and on with the rest.
      converted += '?';
      utf8.remove_prefix(1);
    }
  }
  return converted;
}

std::size_t DecodeUserCharacter(std::string_view text, std::string& utf8) {
  Conversion conversion("UTF-8", userCharset);
  if (!conversion.Usable()) return 0;
  // The shortest start that is one whole character; no set of a locale has longer ones.
  constexpr std::size_t kLongestCharacter = 4;
  for (std::size_t length = 1; length <= kLongestCharacter && length <= text.size(); ++length) {
    std::string decoded;
    if (conversion.Convert(text.substr(0, length), decoded) == length && !decoded.empty()) {
      utf8 += decoded;
      return length;
    }
    if (errno != EINVAL) return 0;
  }
  return 0;
}
