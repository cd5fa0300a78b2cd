#include "ReferenceThinning.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kPiece = 2047;

// Byte k of a line, NUL past its end.
char At(const std::string& line, std::size_t k) { return k < line.size() ? line[k] : '\0'; }

// Whether `marker` stands whole in the line at k.
bool At(const std::string& line, std::size_t k, std::string_view marker) {
  return line.compare(k, marker.size(), marker) == 0;
}

bool HeadwordPasses(const std::string& line, int maxExtraWords, const DictionaryFormat& format) {
  int breaks = 0;
  for (std::size_t i = format.LeadMarkLength(line); i < line.size(); ++i) {
    if (line[i] != ' ') continue;
    const char next = At(line, i + 1);
    if (next == ':' || next == '{') return true;
    if (next != ' ' && ++breaks > maxExtraWords) return false;
  }
  return false;
}

bool Filter(const std::string& line, bool keep, const DictionaryFormat& format, std::string& out) {
  const std::size_t n = line.size();
  out.clear();
  std::size_t p = 0;
  for (; p < n; ++p) {
    if (line[p] == ' ' && At(line, p + 1) == ':' && At(line, p + 2) == ' ') break;
    out += line[p];
  }
  if (p == n) return true;
  out += " : ";
  std::size_t i = p + 3;
  while (i < n) {
    if (At(line, i, format.GroupOpen)) {
      for (std::size_t k = i; k < n; ++k) {
        if (At(line, k, format.GroupClose)) {
          i = k + format.GroupClose.size();
          break;
        }
      }
    } else if (!keep && At(line, i, format.LabelStart)) {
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
