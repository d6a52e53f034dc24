#pragma once

// The readers that read Movrel's outputs back, each giving what it found as lines of text: Movrel's own
// readers, Pelmora's recorder-file program (built beside the tests), GDAL's ogrinfo and Total Open Station.
// A program that is missing or fails gives a line beginning with "<" that says so.

#include "companion/SurveyData.h"

#include <QString>

namespace movrel::test {

// One line a record: its kind and the fields it holds, "ID=value" in field order.
QString RecordsText(const CSurveyData& data);

// The records Movrel's reader of the input type (1 DC1-Z, 2 CSV "PN X Y Z (Code)" with commas, 3 measure
// file, 4 DXF) reads from the file, with its result and message first.
QString ReadWithMovrel(int inputType, const QString& path);

// What `recorder-file read --format-id N` prints (the field book and coordinate rows), then its notices.
QString ReadWithRecorderFile(const QString& path, const char* formatId);

// The points Total Open Station's parser gives, one "name x y z" a line.
QString ReadWithTotalOpenStation(const QString& path, const char* format);

// The angle words of a GSI file as Total Open Station's GSI parser reads them (its own words and unit
// table; its list of points gives measured points only with a target height), one "index value" a line.
QString ReadGsiAnglesWithTotalOpenStation(const QString& path);

// The features ogrinfo reads from a DXF file, one "layer|text|geometry" a line.
QString ReadWithOgrInfo(const QString& path);

}  // namespace movrel::test
