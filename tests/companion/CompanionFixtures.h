#pragma once

#include "companion/SurveyData.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QString>

#include <string>

namespace movrel::test {

// The line ends every reader must accept.
struct TLineEnd
{
    const char* Name;
    QByteArray Bytes;
};

inline const TLineEnd kLineEnds[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};

// A fixture of tests/data/companion (stored with LF ends), copied with the given line ends.
inline QString FixtureWithLineEnds(const pelmora::test::TTempFolder& folder, const QString& name,
                                   const TLineEnd& lineEnd)
{
    QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/companion/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray contents = file.readAll();
    contents.replace("\n", lineEnd.Bytes);
    return folder.Write(name, contents);
}

inline QString FixturePath(const QString& name)
{
    return QStringLiteral(PELMORA_TEST_DATA_DIR "/companion/") + name;
}

}  // namespace movrel::test
