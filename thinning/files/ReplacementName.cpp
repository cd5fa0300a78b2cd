#include "thinning/files/ReplacementName.h"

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
  if (own.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && ContinuesACharacter(own[cut])) --cut;
    own.resize(cut);
  }
  return Spelled(".") + own + tag;
}
