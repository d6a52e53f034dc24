#pragma once

// What a family of recorder line formats gives the reader frame: a line reader made for one read,
// which turns the lines of the file into data words. The frame owns the line loop, the scales and the
// assembly of the words into measures and points; a family knows only its own line layout.

#include "recorder/DataWord.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

namespace pelmora {

class TLineSource;

// Angle units of a recorder file's values once scaled.
enum class TFileAngleUnit { Gon, Degrees };

// Settings of one read that line formats may change and the record assembly follows.
struct TAssemblySettings
{
    int CodeMode = 1;                              // -1: codes wait for the next point id
    TFileAngleUnit AngleUnit = TFileAngleUnit::Gon;  // degrees are turned into gon at the flush
    bool AxisSwap = false;                         // easting and northing of every point are swapped
    bool ZeissFlag2 = false;                       // read by the Zeiss writer
    bool ZeissHeightRule = false;                  // whole heights written without decimal point
};

// What a line format learns when a read starts.
struct TFormatSetup
{
    int FormatType = 0;
    int Subtype = 0;
    QString ProgramFolder;  // where the optional layout-description files (".fmt") lie, with "/"
};

// Thrown for a file the reader cannot go on with (a malformed word, a layout file that does not
// convert); what was stored before stays in the tables.
class TRecorderFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Thrown when the file shows it is not of the chosen format (or too large to be a recorder file):
// what was stored from it is not to be kept.
class TRecorderFileRefused : public TRecorderFileError
{
public:
    using TRecorderFileError::TRecorderFileError;
};

// Thrown when the file gives more rows than the tables can hold: it may be a valid file, too large.
class TRecorderFileTooLarge : public TRecorderFileRefused
{
public:
    using TRecorderFileRefused::TRecorderFileRefused;
};

// A file refused as a whole rather than at one line (what the message says is about all of it).
class TWholeFileError : public TRecorderFileError
{
public:
    using TRecorderFileError::TRecorderFileError;
};

// Thrown by a reader whose file was read whole but holds only what this program's tables keep none of
// (point groups and GPS point lists with geodetic positions): its text says what was read and why
// nothing is kept. No error: the tables stay as they were.
class TNothingToKeep : public std::runtime_error
{
public:
    TNothingToKeep(const std::string& text, bool linesLeftOut)
        : std::runtime_error(text)
        , mLinesLeftOut(linesLeftOut)
    {
    }
    // Whether lines of the file gave nothing (the text lists them).
    bool LinesLeftOut() const { return mLinesLeftOut; }

private:
    bool mLinesLeftOut;
};

class TLineFormat
{
public:
    virtual ~TLineFormat() = default;

    // Reads the next line of the file (some formats read a continuation or a whole block) into
    // `words`, which the frame has cleared. Returns false at the end of the file. A line whose text
    // does not convert gives words whose number is not valid; words a format does not know are dropped.
    virtual bool ReadWords(TLineSource& source, TDataWords& words) = 0;
};

using TLineFormatFactory = std::unique_ptr<TLineFormat> (*)(const TFormatSetup& setup, TAssemblySettings& settings);

}  // namespace pelmora
