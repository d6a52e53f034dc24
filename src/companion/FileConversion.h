#pragma once

#include "companion/CsvReader.h"
#include "companion/DxfReader.h"

#include <QString>

namespace movrel {

class CWriterRegistry;

// The choices a conversion needs, asked by the view before it starts.
struct TConvertOptions
{
    TCsvImportOptions Csv;
    TDxfImportOptions Dxf;
    // Where the writers are found; null means the program's registry.
    const CWriterRegistry* Writers = nullptr;
    // Where reading and writing report their progress, and may be stopped; null for none.
    CConvertProgress* Progress = nullptr;
};

enum class TConvertStatus {
    Done,
    NoReader,        // unknown input type
    ReadFailed,      // the reader refused the file
    ReadCancelled,   // the user cancelled a question of the reader, or stopped the reading
    NoWriter,        // the output type has no writer
    WriteFailed,     // the writer stopped; the output path holds what it held before (see below)
    WriteCancelled,  // the user cancelled an options dialog of the writer, or stopped the writing
};

// What a conversion came to. Message is the warning the view shows; empty when there is none.
struct TConvertResult
{
    TConvertStatus Status = TConvertStatus::Done;
    int ReaderResult = 0;
    int RecordCount = 0;
    QString Message;
};

// Reads the input file into `data` with the reader of the input type (a 1-based open-dialog
// filter index). Done only when the whole file was read; the records read are then in `data`, and
// Message tells of characters a UTF-8 file held that the program's texts cannot and of what the
// reader left out or could not read.
TConvertResult ReadConversionInput(int inputType, const QString& inputPath, CSurveyData& data,
                                   const TConvertOptions& options = {});

// Writes the records with the writer of the output type (a save-dialog filter index). The output
// file appears, or replaces the earlier one, only when it was written whole: a writer that fails or is
// stopped leaves no file where there was none and the earlier file whole. One exception: an earlier
// file in a folder where no file can be made is written over in place, once its room is made; when
// that copy still breaks off (a file system that writes every change to fresh blocks), the earlier
// file is left incomplete and Message says so.
TConvertResult WriteConversionOutput(const CSurveyData& data, int outputType, const QString& outputPath,
                                     const TConvertOptions& options = {});

// Both steps: reads the input, then writes what was read.
TConvertResult ConvertFile(int inputType, const QString& inputPath, int outputType,
                           const QString& outputPath, const TConvertOptions& options = {});

}  // namespace movrel
