/*
 * Checks that a serialized report definition parses back to the same bands and items, and that a
 * damaged image is refused with a reason. SampleDefinition builds the image that every test starts
 * from. The damage cases write single int32 or double values at byte offsets counted from
 * kFirstBand, or shorten or grow the image. Each case then checks that Parse fails, names a
 * reason, and leaves no bands behind. The last test opens a missing file and a damaged one through
 * TOrvaldeReport and checks the single error notice each one raises.
 */
#include "ReportTestSupport.h"

#include "support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace pelmora::test {
namespace {

using report::TBand;
using report::TReportDefinition;

// The first band's bytes start right after the fixed file header and the band table, so every
// offset into a band is counted from here.
constexpr int kFirstBand = report::kFileHeaderSize + report::kBandTableSize;

// Band 10 has a line step of 12, an offset of (10, 5), a width of 180, a centred text and a line.
// Band 11 has a step of 4.5 and one right-aligned text in slot 7. Band 11 is serialized last,
// which the truncation test relies on.
TReportDefinition SampleDefinition()
{
    TReportDefinition definition;
    TBand header = MakeBand(12, 10, 5, 180);
    header.Items.emplace_back(MakeText("#0001-Titolo", 0, 0, 120, 7, 0, report::TTextAlignment::Centred));
    header.Items.emplace_back(MakeLine(0, 8, 180, 0, 1));
    definition.SetBand(10, header);
    TBand row = MakeBand(4.5);
    row.Items.emplace_back(MakeText("", 0, 0, 20, 4.5, 7, report::TTextAlignment::Right));
    definition.SetBand(11, row);
    return definition;
}

// Writes a little-endian int32 over the four bytes at offset. Nothing checks the bounds, so the
// caller keeps offset + 4 within the image.
void PutInt32(QByteArray& image, int offset, std::int32_t value)
{
    qToLittleEndian(value, image.data() + offset);
}

// Copies the double's eight bytes in host byte order. The caller keeps offset + 8 within the
// image.
void PutReal(QByteArray& image, int offset, double value)
{
    std::memcpy(image.data() + offset, &value, 8);
}

// SampleDefinition names no font, so the expected font name is the default that comes through the
// round trip. Bands that were never set, and numbers outside the range, must both give nullptr.
TEST(DefinitionReader, ReadsBackWhatWasWritten)
{
    TReportDefinition read;
    QString reason;
    ASSERT_TRUE(TReportDefinition::Parse(SampleDefinition().Serialize(), read, reason)) << reason.toStdString();
    const TBand* header = read.Band(10);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->OffsetX, 10);
    EXPECT_EQ(header->OffsetY, 5);
    EXPECT_EQ(header->Width, 180);
    EXPECT_EQ(header->LineStep, 12);
    ASSERT_EQ(header->Items.size(), 2u);
    const auto& title = std::get<report::TTextItem>(header->Items[0]);
    EXPECT_EQ(title.Text, "#0001-Titolo");
    EXPECT_EQ(title.FontName, "Liberation Sans");
    EXPECT_EQ(title.Alignment, report::TTextAlignment::Centred);
    EXPECT_EQ(std::get<report::TLineItem>(header->Items[1]).Thickness, 1);
    EXPECT_EQ(std::get<report::TTextItem>(read.Band(11)->Items[0]).Slot, 7);
    for (int missing : {0, -1, 1, 12, 1000, 1001})
        EXPECT_EQ(read.Band(missing), nullptr) << "band " << missing;
}

// A last item cut short does not fail the parse. The band simply ends before that item, and band
// 10, written earlier, keeps both of its items.
TEST(DefinitionReader, TruncatedLastItemEndsTheBand)
{
    QByteArray image = SampleDefinition().Serialize();
    image.chop(10);  // band 11 is last: its only item loses its tail
    TReportDefinition read;
    QString reason;
    ASSERT_TRUE(TReportDefinition::Parse(image, read, reason));
    EXPECT_TRUE(read.Band(11)->Items.empty());
    EXPECT_EQ(read.Band(10)->Items.size(), 2u);
}

// Name becomes the test's suffix, Apply damages the serialized image in place, and ReasonPart must
// appear somewhere in the reason that Parse returns.
struct TDamage
{
    const char* Name;
    std::function<void(QByteArray&)> Apply;
    const char* ReasonPart;
};

class DefinitionDamage : public ::testing::TestWithParam<TDamage>
{
};

// Beyond failing, a refused parse must leave the output definition without band 10, so callers
// never see a half-read definition.
TEST_P(DefinitionDamage, IsRefusedWithAReason)
{
    QByteArray image = SampleDefinition().Serialize();
    GetParam().Apply(image);
    TReportDefinition read;
    QString reason;
    EXPECT_FALSE(TReportDefinition::Parse(image, read, reason));
    EXPECT_TRUE(reason.contains(QString::fromUtf8(GetParam().ReasonPart))) << reason.toStdString();
    EXPECT_EQ(read.Band(10), nullptr) << "a refused file leaves no bands";
}

// Band 10 lies first after the table; its header starts 4 bytes later, its first item 92 bytes after that.
constexpr int kHeader10 = kFirstBand + 4;
// The first item of band 10 starts right after the band header plus four more bytes. The text-item
// offsets in the table below are counted from here.
constexpr int kItem10 = kHeader10 + report::kBandHeaderSize + 4;

// Each entry breaks exactly one rule. The int32 at 80 + 4 * 9 is read as a band's position:
// pointing it 8 bytes before the end, or at 100 inside the table, both give the same reason. The
// doubles are set to zero, a negative value, NaN, infinity or 1e300, and each must be refused.
const TDamage kDamages[] = {
    {"ShorterThanTheTable", [](QByteArray& f) { f.truncate(kFirstBand - 1); }, "troppo corto"},
    {"BandBeyondTheEnd", [](QByteArray& f) { PutInt32(f, 80 + 4 * 9, static_cast<std::int32_t>(f.size()) - 8); },
     "fuori dal file"},
    {"BandInsideTheTable", [](QByteArray& f) { PutInt32(f, 80 + 4 * 9, 100); }, "fuori dal file"},
    {"BandWithoutItsTag", [](QByteArray& f) { PutInt32(f, kFirstBand, 7); }, "non inizia una banda"},
    {"ZeroLineStep", [](QByteArray& f) { PutReal(f, kHeader10 + 29, 0.0); }, "passo di riga"},
    {"NegativeLineStep", [](QByteArray& f) { PutReal(f, kHeader10 + 29, -4.0); }, "passo di riga"},
    {"NotANumberWidth",
     [](QByteArray& f) { PutReal(f, kHeader10 + 21, std::numeric_limits<double>::quiet_NaN()); }, "intestazione"},
    {"HugeOffset", [](QByteArray& f) { PutReal(f, kHeader10 + 5, 1e300); }, "intestazione"},
    {"TextAtInfinity",
     [](QByteArray& f) { PutReal(f, kItem10 + 4, std::numeric_limits<double>::infinity()); }, "testo"},
    {"FontNameTooLong", [](QByteArray& f) { f[kItem10 + 292] = static_cast<char>(41); }, "carattere"},
    {"SlotOutOfRange", [](QByteArray& f) { PutInt32(f, kItem10, 5000); }, "campo"},
    {"ZeroFontSize", [](QByteArray& f) { PutInt32(f, kItem10 + 333, 0); }, "dimensione"},
    {"LineAtInfinity",
     [](QByteArray& f) {
         // The line item follows the text item, so it starts kTextItemSize past kItem10. The
         // double 20 bytes into it is set to infinity.
         PutReal(f, kItem10 + report::kTextItemSize + 4 + 16, std::numeric_limits<double>::infinity());
     },
     "linea"},
    {"TooLarge", [](QByteArray& f) { f.resize(report::kMaxDefinitionSize + 1); }, "troppo grande"},
};

// The generator names each instance after TDamage::Name. gtest accepts only letters, digits and
// underscores in these names, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Table, DefinitionDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DefinitionReader, OpenDefinitionShowsWhyItFailed)
{
    EnsureTestApplication();
    TTempFolder folder;
    QByteArray damaged = SampleDefinition().Serialize();
    // A zero line step makes this copy fail to parse, so OpenDefinition reports it as damaged
    // instead of missing.
    PutReal(damaged, kHeader10 + 29, 0.0);
    const QString damagedFile = folder.Write(QStringLiteral("damaged.OVP"), damaged);
    const struct
    {
        const char* Row;
        QString FileName;
        const char* MessagePart;
    } rows[] = {
        {"missing", folder.FilePath(QStringLiteral("none.OVP")), report::kDefinitionOpenError},
        {"damaged", damagedFile, "danneggiato"},
    };
    // A fresh notifier and report in each row keep the error count per file. Exactly one error
    // must appear, and BeginReport must also fail once the open has failed.
    for (const auto& row : rows) {
        TRecordingNotifier notices;
        report::TOrvaldeReport report;
        PrepareFixedLayout(report);
        EXPECT_FALSE(report.OpenDefinition(row.FileName)) << row.Row;
        EXPECT_FALSE(report.BeginReport(0)) << row.Row;
        ASSERT_EQ(notices.Count(TNoticeKind::Error), 1) << row.Row;
        EXPECT_TRUE(notices.AnyContains(QString::fromUtf8(row.MessagePart))) << row.Row;
        EXPECT_TRUE(notices.AnyContains(row.FileName)) << row.Row;
    }
}

}  // namespace
}  // namespace pelmora::test
