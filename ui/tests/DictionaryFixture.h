#pragma once

// A small dictionary in Shift_JIS: an entry with a brace group, a pronunciation entry and an
// entry with a two-word headword.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string_view>

#include "DictionaryFormat.h"

namespace DictionaryFixture {

inline QByteArray Bytes(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

inline const QByteArray Mark = Bytes(kShiftJisFormat.EntryMark);
inline const QByteArray Pronunciation = Bytes(kShiftJisFormat.LabelStart) + "\x89\xB9\x81\x7A";

inline const QByteArray Source = Mark + "apple : ringo" + Bytes(kShiftJisFormat.GroupOpen) +
                                 "note" + Bytes(kShiftJisFormat.GroupClose) + "desu\r\n" + Mark +
                                 "apple : " + Pronunciation + "apl\r\n" + Mark +
                                 "big apple : ookii\r\n";

inline const QByteArray KeptWithPronunciation =
    Mark + "apple : ringodesu\r\n" + Mark + "apple : " + Pronunciation + "apl\r\n";

inline const QByteArray KeptWithoutPronunciation = Mark + "apple : ringodesu\r\n";

inline bool Write(const QString& Name, const QByteArray& Bytes) {
  QFile file(Name);
  return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

inline QByteArray Read(const QString& Name) {
  QFile file(Name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace DictionaryFixture
