#include "vcl/qt/QtText.h"

#include <QByteArrayView>

namespace vcl {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;
// The escape of byte 0x80 is U+DC80.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the UTF-8 character at the start of `Bytes`, 0 when the bytes there are none.
qsizetype Utf8CharacterLength(QByteArrayView Bytes) {
  const auto lead = static_cast<unsigned char>(Bytes.front());
  const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return length <= Bytes.size() && Bytes.first(length).isValidUtf8() ? length : 0;
}

// Whether the unit at `At` is an escaped byte: a low surrogate of the escapes' range that
// is not the second half of a pair.
bool IsEscape(const QString& Text, qsizetype At) {
  const char16_t unit = Text.at(At).unicode();
  return unit >= kFirstEscape && unit <= kLastEscape &&
         (At == 0 || !Text.at(At - 1).isHighSurrogate());
}

}  // namespace

QString ToQString(const String& Text) {
  const QByteArrayView bytes(Text.data(), static_cast<qsizetype>(Text.size()));
  if (bytes.isValidUtf8()) {
    return QString::fromUtf8(bytes);
  }
  QString text;
  for (qsizetype at = 0; at < bytes.size();) {
    const qsizetype length = Utf8CharacterLength(bytes.sliced(at));
    if (length == 0) {
      text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
      ++at;
    } else {
      text += QString::fromUtf8(bytes.sliced(at, length));
      at += length;
    }
  }
  return text;
}

String FromQString(const QString& Text) {
  String bytes;
  for (qsizetype at = 0; at < Text.size();) {
    qsizetype end = at;
    while (end < Text.size() && !IsEscape(Text, end)) {
      ++end;
    }
    bytes += Text.sliced(at, end - at).toStdString();
    for (; end < Text.size() && IsEscape(Text, end); ++end) {
      bytes += static_cast<char>(Text.at(end).unicode() - kEscapeBase);
    }
    at = end;
  }
  return bytes;
}

}  // namespace vcl
