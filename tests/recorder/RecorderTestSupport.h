#pragma once

// What the reader tests of the format families share: a test data-format table, trimmed record texts,
// and the checks of optional values and of a stored measure.

#include "model/SurveyRecords.h"
#include "ovscompile/MessageSource.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::test {

// One data format of the test table.
struct TTestFormat
{
    int Id;
    int FormatType;
    int Subtype = 0;
};

// The data-format table of the formats (named "Prova", mask "*.txt") and the reader's texts that
// name a failure and its line.
std::vector<ovs::TMessageEntry> TestFormatTable(std::span<const TTestFormat> formats);

std::string Trimmed(std::string_view text);

// A value not wanted must not be valid; a wanted one must be valid and equal within 1e-9.
void ExpectValue(const TOptReal& value, std::optional<double> want, const char* what);

// What a stored measure must hold; a value not given is not valid.
struct TWantMeasure
{
    std::string Station;
    std::string Point;
    std::string Code;
    std::optional<double> Hz;
    std::optional<double> V;
    std::optional<double> SlopeDist;
    std::optional<double> InstrumentHeight;
    std::optional<double> TargetHeight;
};

void ExpectMeasure(const TFieldBookRec& row, const TWantMeasure& want);

// While it lives, memory given back is overwritten at once, so that bytes read from a freed buffer
// show as wrong text in any build (the sanitizer build reports the read itself).
class TScopedFreedMemoryFill
{
public:
    TScopedFreedMemoryFill();
    ~TScopedFreedMemoryFill();
    TScopedFreedMemoryFill(const TScopedFreedMemoryFill&) = delete;
    TScopedFreedMemoryFill& operator=(const TScopedFreedMemoryFill&) = delete;
};

}  // namespace pelmora::test
