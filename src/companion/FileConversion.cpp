/*
 * Runs a conversion in two halves. Reading picks a reader factory by the input type's kind and
 * fills a survey container; writing asks the writer registry for the output type and writes that
 * container. Both halves report through TConvertResult, whose message holds either the failure
 * text with its warning or the notices of a good run. ConvertFile checks for a writer before
 * reading and joins the two halves' messages, reading first.
 */
#include "companion/FileConversion.h"

#include "companion/CsvReader.h"
#include "companion/Dc1zReader.h"
#include "companion/DxfReader.h"
#include "companion/FileTypes.h"
#include "companion/MeasureFileReader.h"
#include "companion/WriterRegistry.h"

#include <array>
#include <memory>

namespace movrel {
namespace {

using TReaderFactory = std::unique_ptr<CFormatReader> (*)(const QString&, CSurveyData&,
                                                          const TConvertOptions&);

// For readers built from the path and the data alone; the options are not passed on.
template <class TReader>
std::unique_ptr<CFormatReader> MakeReader(const QString& path, CSurveyData& data,
                                          const TConvertOptions&)
{
    return std::make_unique<TReader>(path, data);
}

std::unique_ptr<CFormatReader> MakeCsvReader(const QString& path, CSurveyData& data,
                                             const TConvertOptions& options)
{
    return std::make_unique<CCsvReader>(path, data, options.Csv);
}

std::unique_ptr<CFormatReader> MakeDxfReader(const QString& path, CSurveyData& data,
                                             const TConvertOptions& options)
{
    return std::make_unique<CDxfReader>(path, data, options.Dxf);
}

struct TReaderEntry
{
    int InputKind;
    TReaderFactory Make;
};

// One entry per input kind; a kind missing here makes ReaderFor return null, and the read ends as
// NoReader.
constexpr std::array<TReaderEntry, 4> kReaders = {{
    {kInputDc1z, &MakeReader<CDc1zReader>},
    {kInputCsv, &MakeCsvReader},
    {kInputMeasureFile, &MakeReader<CMeasureFileReader>},
    {kInputDxf, &MakeDxfReader},
}};

struct TReaderMessage
{
    int Result;
    const char* Text;
};

// A result missing from this table has no message, which ReadConversionInput treats as a silent
// cancel rather than a failure.
constexpr std::array<TReaderMessage, 10> kReaderMessages = {{
    {kReadNoEntities, "Not a correct DXF file. Import cancelled."},
    {kReadNotCsv, "Not a correct CSV file. Import cancelled."},
    {kReadNotMeasureFile, "Not a correct ZEM file. Import cancelled."},
    {kReadNotDc1z, "Not a correct DC1Z file. Import cancelled."},
    {kReadOpenFailed, "The program could not open the file. Import cancelled."},
    {kReadCloseFailed, "The program could not close the file. Import cancelled."},
    {kReadFileError, "Error. Import cancelled."},
    {kReadEmptyFile, "The file is empty. Import cancelled."},
    {kReadTooLarge, "The file is larger than 1024 MB and cannot be converted. Import cancelled."},
    {kReadTooManyRecords, "The file holds more than 1000000 records and cannot be converted: is it a file of "
                          "the chosen type? Import cancelled."},
}};
// A file read whole, saved as UTF-8, some of whose characters the program's texts cannot hold.
constexpr char kCharactersReplaced[] = "%1 characters of the file do not exist in the character set of the program "
                                       "and were read as \"?\"; the first is on line %2.";

// The two texts above name these limits.
static_assert(CFormatReader::kMaxInputSize == qint64{1024} * 1024 * 1024);
// Changing either limit without changing the texts stops the build here.
static_assert(CFormatReader::kMaxRecords == 1'000'000);

// The warning for a reader result; empty for a result that ends the command silently.
QString ReaderMessage(int result)
{
    for (const TReaderMessage& message : kReaderMessages)
        if (message.Result == result)
            return QString::fromLatin1(message.Text);
    return {};
}

std::unique_ptr<CFormatReader> ReaderFor(const TInputFileType& type, const QString& path,
                                         CSurveyData& data, const TConvertOptions& options)
{
    for (const TReaderEntry& entry : kReaders)
        if (entry.InputKind == type.InputKind)
            return entry.Make(path, data, options);
    return nullptr;
}

}  // namespace

TConvertResult ReadConversionInput(int inputType, const QString& inputPath, CSurveyData& data,
                                   const TConvertOptions& options)
{
    TConvertResult result;
    const TInputFileType* type = FindInputFileType(inputType);
    // An unknown input type and a kind without a reader both end as NoReader, before any reading.
    std::unique_ptr<CFormatReader> reader = type ? ReaderFor(*type, inputPath, data, options) : nullptr;
    if (!reader) {
        result.Status = TConvertStatus::NoReader;
        return result;
    }
    // Recorded before Read, so it is set even when reading fails.
    data.InputKind = type->InputKind;
    reader->SetProgress(options.Progress);
    result.ReaderResult = reader->Read();
    // Taken whatever the result, so a failed read still reports how many records it had gathered.
    result.RecordCount = data.GetSize();
    if (result.ReaderResult != kReadOk) {
        // The file's own failure first, then what it means for the conversion.
        result.Message = ReaderMessage(result.ReaderResult);
        // The reader's own failure text is added only in front of a warning; on a silent cancel it
        // is dropped as well.
        if (!reader->FailureText().isEmpty() && !result.Message.isEmpty())
            result.Message = reader->FailureText() + QLatin1Char('\n') + result.Message;
        result.Status = result.Message.isEmpty() ? TConvertStatus::ReadCancelled
                                                 : TConvertStatus::ReadFailed;
    } else {
        CConvertNotices notices;
        if (reader->ReplacedCharacters() > 0)
            notices.Add(QString::fromLatin1(kCharactersReplaced)
                            .arg(reader->ReplacedCharacters())
                            .arg(reader->FirstReplacedLine()));
        notices.Add(reader->NoticeText());
        result.Message = notices.Text();
    }
    return result;
}

TConvertResult WriteConversionOutput(const CSurveyData& data, int outputType, const QString& outputPath,
                                     const TConvertOptions& options)
{
    // A registry passed in the options takes the place of the program's own.
    const CWriterRegistry& writers = options.Writers ? *options.Writers : Writers();
    TConvertResult result;
    result.RecordCount = data.GetSize();
    std::unique_ptr<CFormatWriter> writer = writers.Create(outputType, outputPath, data);
    if (!writer) {
        result.Status = TConvertStatus::NoWriter;
        return result;
    }
    writer->SetProgress(options.Progress);
    if (writer->WriteFile() != 0) {
        // A nonzero result is split by the writer's cancel flag; the DXF writer sets that flag
        // when its options question gets no answer.
        result.Status = writer->WasCancelled() ? TConvertStatus::WriteCancelled
                                               : TConvertStatus::WriteFailed;
        result.Message = writer->FailureText();
    } else {
        result.Message = writer->NoticeText();
    }
    return result;
}

TConvertResult ConvertFile(int inputType, const QString& inputPath, int outputType,
                           const QString& outputPath, const TConvertOptions& options)
{
    const CWriterRegistry& writers = options.Writers ? *options.Writers : Writers();
    // Checked before reading, so an output type without a writer never costs a read of the input.
    if (!writers.Has(outputType))
        return {TConvertStatus::NoWriter, 0, 0, {}};

    CSurveyData data;
    TConvertResult result = ReadConversionInput(inputType, inputPath, data, options);
    if (result.Status != TConvertStatus::Done)
        return result;
    const TConvertResult written = WriteConversionOutput(data, outputType, outputPath, options);
    // Only the status comes from the writing; the record count stays that of the read.
    result.Status = written.Status;
    // What the reading told stays in front of what the writing tells.
    if (!written.Message.isEmpty())
        result.Message = result.Message.isEmpty() ? written.Message : result.Message + QLatin1Char('\n') + written.Message;
    return result;
}

}  // namespace movrel
