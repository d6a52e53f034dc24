#pragma once

#include "companion/ConvertProgress.h"
#include "companion/SurveyData.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QString>

#include <string>
#include <vector>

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

// Records what a conversion reports, and asks it to stop at the report numbered StopAt (from 1).
class TRecordingProgress final : public CConvertProgress
{
public:
    struct TReport
    {
        TPhase Phase;
        qint64 Done;
        qint64 Total;
    };

    bool Report(TPhase phase, qint64 done, qint64 total) override
    {
        Reports.push_back({phase, done, total});
        return StopAt == 0 || static_cast<int>(Reports.size()) < StopAt;
    }

    int StopAt = 0;  // 0: never
    std::vector<TReport> Reports;
};

}  // namespace movrel::test
