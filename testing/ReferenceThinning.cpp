#include "testing/ReferenceThinning.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kPiece = 2047;
using dictionary_format::kSeparator;

// Byte k of a line, NUL past its end.
char At(const std::string& line, std::size_t k) { return k < line.size() ? line[k] : '\0'; }

// Where the characters of an EUC-JP line begin, read from its start: two bytes from A1 up,
// 8E and one of them, 8F and two; any other byte alone.
std::vector<bool> EucJpCharacterStarts(const std::string& line) {
  const auto inSet = [&](std::size_t k) {
    return k < line.size() && static_cast<unsigned char>(line[k]) >= 0xA1;
  };
  std::vector<bool> starts(line.size(), false);
  for (std::size_t k = 0; k < line.size();) {
    starts[k] = true;
    const auto byte = static_cast<unsigned char>(line[k]);
    if ((inSet(k) || byte == 0x8E) && inSet(k + 1)) {
      k += 2;
    } else if (byte == 0x8F && inSet(k + 1) && inSet(k + 2)) {
      k += 3;
    } else {
      k += 1;
    }
  }
  return starts;
}

// Whether `marker` stands whole in the line at k, where the format lets a marker stand.
bool At(const std::string& line, std::size_t k, std::string_view marker,
        const std::vector<bool>& starts) {
  return line.compare(k, marker.size(), marker) == 0 && (starts.empty() || starts[k]);
}

bool HeadwordPasses(const std::string& line, int maxExtraWords, const DictionaryFormat& format) {
  int breaks = 0;
  for (std::size_t i = format.LeadMarkLength(line); i < line.size(); ++i) {
    if (line[i] != ' ') continue;
    const char next = At(line, i + 1);
    if (next == dictionary_format::kSeparatorColon || next == dictionary_format::kTagOpen) {
      return true;
    }
    if (next != ' ' && ++breaks > maxExtraWords) return false;
  }
  return false;
}

bool Filter(const std::string& line, bool keep, const DictionaryFormat& format, std::string& out) {
  const std::size_t n = line.size();
  out.clear();
  std::size_t p = 0;
  for (; p < n; ++p) {
    if (line.compare(p, kSeparator.size(), kSeparator) == 0) break;
    out += line[p];
  }
  if (p == n) return true;
  out += kSeparator;
  // Every byte may start a marker but in EUC-JP, where only a character's first byte can.
  const std::vector<bool> starts =
      format.MarkersAtCharacterStarts ? EucJpCharacterStarts(line) : std::vector<bool>{};
  std::size_t i = p + kSeparator.size();
  while (i < n) {
    if (At(line, i, format.GroupOpen, starts)) {
      for (std::size_t k = i; k < n; ++k) {
        if (At(line, k, format.GroupClose, starts)) {
          i = k + format.GroupClose.size();
          break;
        }
      }
    } else if (!keep && At(line, i, format.LabelStart, starts)) {
      return false;
    }
    if (i < n) out += line[i];
    ++i;
  }
  return true;
}

}  // namespace

std::string ReferenceThinning(const std::string& input, const ThinningOptions& options,
                              const DictionaryFormat& format) {
  std::string text;
  for (const char c : input) {
    if (c == '\x1A') break;
    if (c != '\r') text += c;
  }
  std::vector<std::string> pieces;
  std::string piece;
  for (const char c : text) {
    piece += c;
    if (c == '\n' || piece.size() == kPiece) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);

  std::string output;
  std::string filtered;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (!HeadwordPasses(pieces[k], options.MaxExtraWords, format)) continue;
    if (!Filter(pieces[k], options.KeepPronunciation, format, filtered)) continue;
    if (filtered.back() == '\n') {
      filtered.back() = '\r';
      filtered += '\n';
    } else if (k + 1 < pieces.size()) {
      filtered += "\r\n";
    }
    output += filtered;
  }
  return output;
}
