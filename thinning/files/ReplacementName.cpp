#include "thinning/files/ReplacementName.h"

#include <cstdint>
#include <string>

namespace {

using Units = std::filesystem::path::string_type;

// Whether a name may not be cut just before `unit`: it continues a UTF-8 sequence or a
// UTF-16 surrogate pair.
template <class Unit>
bool ContinuesACharacter(Unit unit) {
  if constexpr (sizeof(Unit) == 1) {
    return (static_cast<unsigned char>(unit) & 0xC0U) == 0x80U;
  } else {
    const auto value = static_cast<unsigned>(unit);
    return value >= 0xDC00U && value <= 0xDFFFU;
  }
}

// The bytes that `unit` takes in UTF-8, as a file system below wine counts a name: a
// surrogate pair's four, two for each half.
template <class Unit>
std::size_t Utf8Bytes(Unit unit) {
  if constexpr (sizeof(Unit) == 1) {
    return 1;
  } else {
    const auto value = static_cast<std::uint32_t>(unit);
    if (value < 0x80U) return 1;
    if (value < 0x800U || (value >= 0xD800U && value <= 0xDFFFU)) return 2;
    return 3;
  }
}

Units Spelled(const char* ascii) { return {ascii, ascii + std::char_traits<char>::length(ascii)}; }

}  // namespace

std::filesystem::path ReplacementName(const std::filesystem::path& destination, std::size_t limit,
                                      unsigned random) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  Units tag = Spelled(".goibako-thin-");
  for (int digit = 0; digit < 6; ++digit) {
    tag += static_cast<Units::value_type>(kDigits[random % 36]);
    random /= 36;
  }
  Units own = destination.filename().native();
  const std::size_t room = limit - 1 - tag.size();
  // Both the units and their UTF-8 bytes must fit.
  std::size_t cut = 0;
  for (std::size_t bytes = 0; cut < own.size(); ++cut) {
    bytes += Utf8Bytes(own[cut]);
    if (cut + 1 > room || bytes > room) break;
  }
  if (cut < own.size()) {
    while (cut > 0 && ContinuesACharacter(own[cut])) --cut;
    own.resize(cut);
  }
  return Spelled(".") + own + tag;
}
