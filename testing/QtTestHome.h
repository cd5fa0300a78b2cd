#pragma once

// A home of its own for a Qt test program, so that it neither reads nor writes the settings
// of whoever runs it (the file dialog's history above all): a fresh folder, removed when the
// program ends, with Qt's test mode for standard paths inside it.

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

// Called before the application object exists: from a test class's initMain().
inline void UseOwnHome() {
  static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/goibako-home-XXXXXX"));
  qputenv("HOME", QFile::encodeName(home.path()));
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    qunsetenv(name);
  }
  QStandardPaths::setTestModeEnabled(true);
}
