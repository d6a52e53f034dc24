#include "model/TableCellText.h"

#include "model/Angles.h"
#include "model/ProgPref.h"
#include "support/ScopedLocale.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// A length's whole value text holds every digit of the stored number (reading it back gives the same
// number) and at least the decimals the cell shows, so that the shown text begins it unless it is
// rounded; under a decimal comma too.
TEST(TableCellTextTest, ALengthsValueTextHoldsEveryDigit)
{
    const test::TTempFolder folder;
    TProgPref pref(folder.Path());
    const struct
    {
        double Metres;
        int Decimals;
        bool Feet;
        const char* Shown;
        const char* Value;
    } cases[] = {
        {1000.12345, 3, false, "1000.123", "1000.12345"},
        {200.1, 3, false, "200.100", "200.100"},
        {5000.0, 3, false, "5000.000", "5000.000"},
        {5000.0, 0, false, "5000", "5000"},
        {0.1 + 0.2, 3, false, "0.300", "0.30000000000000004"},
        {-0.0004, 3, false, "0.000", "-0.0004"},  // a cell never shows -0
        {-0.0, 2, false, "0.00", "0.00"},
        {1.0, 3, true, "3.281", "3.280839895013123"},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        const test::TScopedDefaultLocale scoped(locale);
        const QChar separator = locale.decimalPoint().at(0);
        for (const auto& c : cases) {
            pref.DistUM = c.Feet ? 1 : 0;
            const QString value = LengthValueText(c.Metres, c.Decimals, pref);
            EXPECT_EQ(LengthCellText(c.Metres, c.Decimals, pref), QString::fromLatin1(c.Shown).replace('.', separator))
                << c.Value;
            EXPECT_EQ(value, QString::fromLatin1(c.Value).replace('.', separator)) << c.Value;
            const std::optional<double> read = ReadLengthCell(value, pref);
            ASSERT_TRUE(read.has_value()) << c.Value;
            EXPECT_NEAR(*read, c.Metres, c.Feet ? 1e-15 : 0.0) << c.Value;
        }
    }
}

// An angle's whole value text has ten decimals (seconds seven), its spare zeros dropped down to those
// shown, in each unit; it reads back within a hundred-millionth of a gon.
TEST(TableCellTextTest, AnAnglesValueTextHoldsTenDecimals)
{
    const test::TTempFolder folder;
    TProgPref pref(folder.Path());
    pref.NDecAngol = 3;
    pref.AngPrec = 4;
    const struct
    {
        int Unit;
        double Gon;
        const char* Value;
    } cases[] = {
        {kUnitGon, 40.96655293982669, "40.9665529398c"},
        {kUnitGon, 100.0, "100.000c"},
        {kUnitGon, 399.9996, "399.9996c"},  // shown as a whole turn, 0.000c
        {kUnitDegrees, 90.0, "81.000d"},
        {kUnitDms, 50.0, "45d00'00.00\""},
        {kUnitRadians, 100.0, "1.5707963268r"},
    };
    for (const auto& c : cases) {
        pref.AngUM = static_cast<std::uint8_t>(c.Unit);
        const QString value = AngleValueText(c.Gon, kAzimuthAngles, pref);
        EXPECT_EQ(value, QString::fromLatin1(c.Value)) << c.Value;
        double gon = 0;
        ASSERT_EQ(ReadAngleCell(value, kAzimuthAngles, pref, gon), TAngleEntry::Angle) << c.Value;
        EXPECT_NEAR(gon, c.Gon, 1e-8) << c.Value;
    }
}

}  // namespace
}  // namespace pelmora
