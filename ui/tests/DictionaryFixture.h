#pragma once

// A small dictionary in Shift_JIS: an entry with a brace group, a pronunciation entry and an
// entry with a two-word headword.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace DictionaryFixture {

inline const QByteArray Source =
    "\x81\xA1"
    "apple : ringo\x81\x6F"
    "note\x81\x70"
    "desu\r\n"
    "\x81\xA1"
    "apple : \x81\x79\x94\xAD\x89\xB9\x81\x7A"
    "apl\r\n"
    "\x81\xA1"
    "big apple : ookii\r\n";

inline const QByteArray KeptWithPronunciation =
    "\x81\xA1"
    "apple : ringodesu\r\n"
    "\x81\xA1"
    "apple : \x81\x79\x94\xAD\x89\xB9\x81\x7A"
    "apl\r\n";

inline const QByteArray KeptWithoutPronunciation =
    "\x81\xA1"
    "apple : ringodesu\r\n";

inline bool Write(const QString& Name, const QByteArray& Bytes) {
  QFile file(Name);
  return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

inline QByteArray Read(const QString& Name) {
  QFile file(Name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace DictionaryFixture
