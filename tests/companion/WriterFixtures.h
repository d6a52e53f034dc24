#pragma once

#include "companion/FormatWriter.h"
#include "companion/SurveyData.h"
#include "companion/SurveyFields.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include <QByteArray>
#include <QDir>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace movrel::test {

using TFieldTexts = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// A record of the kind with the named fields set from their texts, as a reader would set them.
inline CSurveyRecord MakeRecord(int kind, TFieldTexts fields)
{
    CSurveyRecord record;
    record.Kind = kind;
    for (const auto& [id, text] : fields)
        SetFieldFromText(record, *FindSurveyField(id), text);
    return record;
}

// A small job: a header merged into its first station, a full measure, an angle-only measure
// named by its description, two coordinate points (one with an empty code) and a second station
// without a code.
inline CSurveyData SampleJob()
{
    CSurveyData data;
    data.Add(MakeRecord(kJobHeader, {{"STL", "JOB1"}, {"SOP", "ROSSI"}}));
    data.Add(MakeRecord(kStation, {{"STA", "5"}, {"STS", "ST5"}, {"STC", "OAK"}, {"INH", "1.5"}}));
    data.Add(MakeRecord(kPoint, {{"PPT", "101"}, {"PPD", "P101"}, {"PPC", "TREE"}, {"PPH", "1.6"},
                                 {"RTH", "123.4567"}, {"RTV", "98.7654"}, {"RTD", "45.6789"}}));
    data.Add(MakeRecord(kPoint, {{"PPT", "0"}, {"PPD", "NAIL"}, {"PPH", "1.3"}, {"RTH", "200"}, {"RTV", "100.5"}}));
    data.Add(MakeRecord(kPoint, {{"PPT", "102"}, {"PPC", "WALL"}, {"RTX", "1000.5"}, {"RTY", "-2000.25"},
                                 {"RTZ", "3.125"}}));
    data.Add(MakeRecord(kStation, {{"STA", "0"}, {"STS", "BASE"}, {"INH", "1.45"}}));
    data.Add(MakeRecord(kPoint, {{"PPT", "103"}, {"PPC", ""}, {"RTX", "1"}, {"RTY", "2"}, {"RTZ", "-0.5"}}));
    return data;
}

inline CSurveyData JobOf(std::initializer_list<CSurveyRecord> records)
{
    CSurveyData data;
    for (const CSurveyRecord& record : records)
        data.Add(record);
    return data;
}

using TMakeWriter = std::function<std::unique_ptr<CFormatWriter>(const QString& path, const CSurveyData& data)>;

template <class TWriter>
TMakeWriter Maker()
{
    return [](const QString& path, const CSurveyData& data) { return std::make_unique<TWriter>(path, data); };
}

// What one write came to.
struct TWritten
{
    int Result = 0;
    QByteArray Bytes;
    QString Failure;
    QString Notices;    // what the file could not hold, one a line
    int FilesLeft = 0;  // files in the output folder afterwards
};

inline TWritten WriteWith(const TMakeWriter& make, const CSurveyData& data)
{
    pelmora::test::TTempFolder folder;
    const QString path = folder.FilePath("out");
    const std::unique_ptr<CFormatWriter> writer = make(path, data);
    TWritten written;
    written.Result = writer->WriteFile();
    written.Failure = writer->FailureText();
    written.Notices = writer->NoticeText();
    written.Bytes = folder.Exists("out") ? folder.Read("out") : QByteArray();
    written.FilesLeft = int(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).size());
    return written;
}

// The bytes a successful write gives under a point and under a comma locale; a write that
// fails or differs between the locales gives a marker text instead.
inline QByteArray WrittenBytes(const TMakeWriter& make, const CSurveyData& data)
{
    QByteArray result;
    for (const QLocale& locale : {pelmora::test::kPointLocale, pelmora::test::kCommaLocale}) {
        pelmora::test::TScopedDefaultLocale scoped(locale);
        const TWritten written = WriteWith(make, data);
        if (written.Result != 0)
            return "<failed: " + written.Failure.toUtf8() + ">";
        if (locale == pelmora::test::kPointLocale)
            result = written.Bytes;
        else if (written.Bytes != result)
            return "<differs under " + locale.name().toUtf8() + ": " + written.Bytes + ">";
    }
    return result;
}

}  // namespace movrel::test
