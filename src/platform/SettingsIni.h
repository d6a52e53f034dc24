#pragma once

// Settings files in the INI form that QSettings reads, written through the atomic save. QSettings
// writes its files itself and cannot tell when a full disk took them, so the files it reads are
// written here: same sections, key escapes and value quoting, so QSettings reads back every value.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace pelmora {

// Values by "Section/Key" (a key without a section goes to the file's general section). A value is a
// text or a list of texts; anything else is written as its text.
using TSettingsValues = std::vector<std::pair<QString, QVariant>>;

// Replaces the value of `key`, or adds the key at the end.
void SetSettingsValue(TSettingsValues& values, const QString& key, const QVariant& value);

// The text of the file, sections in the order of their first key.
QByteArray SettingsIniText(const TSettingsValues& values);

// Writes the file whole or not at all; false with the system's reason in `error`.
bool SaveSettingsIni(const QString& fileName, const TSettingsValues& values, QString* error = nullptr);

// Every key of an existing file with its value (texts and lists of texts), to keep what others wrote
// there when the file is written again. Empty when the file does not exist.
TSettingsValues ReadSettingsIni(const QString& fileName);

}  // namespace pelmora
