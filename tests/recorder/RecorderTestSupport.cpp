/*
 * Builds the message-table entries and value checks that the recorder reader tests share, and
 * turns glibc's fill of freed memory on and off around a scope.
 */
#include "RecorderTestSupport.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace pelmora::test {

std::vector<ovs::TMessageEntry> TestFormatTable(std::span<const TTestFormat> formats)
{
    std::vector<ovs::TMessageEntry> entries;
    // Entry numbers run from 1 in the order of `formats`, so the first format is entry 1 of group
    // 10.
    int index = 1;
    // Id is padded to three digits, the name is left-justified in 35 characters (a negative width
    // in arg pads on the right), and type and subtype are padded to two digits; Id 7, type 21,
    // subtype 3 gives "007 Prova", 30 blanks, then " 21 03 1 0 *.txt".
    for (const TTestFormat& format : formats)
        entries.push_back({10, index++,
                           QStringLiteral("%1 %2 %3 %4 1 0 *.txt")
                               .arg(format.Id, 3, 10, QLatin1Char('0'))
                               .arg(QStringLiteral("Prova"), -35)
                               .arg(format.FormatType, 2, 10, QLatin1Char('0'))
                               .arg(format.Subtype, 2, 10, QLatin1Char('0')),
                           QStringLiteral("test")});
    // Group 19 entries 6 and 21 are the two texts the reader puts into a failure notice.
    entries.push_back({19, 6, QStringLiteral("Errore durante la lettura del file"), QStringLiteral("test")});
    entries.push_back({19, 21, QStringLiteral("Riga %1"), QStringLiteral("test")});
    return entries;
}

std::string Trimmed(std::string_view text)
{
    return std::string(TrimBlanks(text));
}

void ExpectValue(const TOptReal& value, std::optional<double> want, const char* what)
{
    // Validity is checked first, and the value only when both sides are valid, so a validity
    // mismatch gives one failure, not two.
    EXPECT_EQ(value.Valid, want.has_value()) << what;
    if (want && value.Valid) {
        EXPECT_NEAR(value.Value, *want, 1e-9) << what;
    }
}

void ExpectMeasure(const TFieldBookRec& row, const TWantMeasure& want)
{
    // Names and code are compared trimmed, so blank padding in the stored fields does not count.
    EXPECT_EQ(Trimmed(row.StationName.View()), want.Station);
    EXPECT_EQ(Trimmed(row.PointName.View()), want.Point);
    EXPECT_EQ(Trimmed(row.Code.View()), want.Code);
    ExpectValue(row.Hz, want.Hz, "Hz");
    ExpectValue(row.V, want.V, "V");
    ExpectValue(row.SlopeDist, want.SlopeDist, "slope distance");
    ExpectValue(row.InstrumentHeight, want.InstrumentHeight, "instrument height");
    ExpectValue(row.TargetHeight, want.TargetHeight, "target height");
}

TScopedFreedMemoryFill::TScopedFreedMemoryFill()
{
    // A nonzero M_PERTURB byte makes glibc overwrite each freed block with that byte.
    mallopt(M_PERTURB, 0x5A);
}

TScopedFreedMemoryFill::~TScopedFreedMemoryFill()
{
    // Zero turns the fill off again.
    mallopt(M_PERTURB, 0);
}

}  // namespace pelmora::test
