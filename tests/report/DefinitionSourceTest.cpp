/*
 * Checks the report definition shipped with the program against its source text and its message
 * texts. The compiled file must parse, and must hold bands 1, 10, 11, 12, 30, 31 and 32, each with
 * a positive step and items that fit their page. Any text starting with '#' must refer to a
 * message in group 190. Parsing the source text and serializing it must give the compiled file
 * byte for byte. A small source exercises every key of the source parser. Ten broken sources must
 * each give exactly one error with the expected words.
 */
#include "ReportTestSupport.h"

#include "ovpcompile/ReportSource.h"
#include "ovscompile/MessageSource.h"

#include <gtest/gtest.h>

#include <QFile>

#include <set>

namespace pelmora::test {
namespace {

using namespace report;

// The source and message files are read from the source tree, while the compiled definition is
// read from the runtime folder, so these tests need a build that has produced Pelmora.OVP.
const QString kSourceFile = QStringLiteral(PELMORA_SOURCE_DIR "/resources/report/Pelmora.ovp.txt");
const QString kTextsFile = QStringLiteral(PELMORA_SOURCE_DIR "/resources/messages/0190-report.txt");
const QString kCompiledFile = QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVP");

// Collects the Index of every entry in group 190. A read error fails the test but still returns
// the numbers that were read, so later checks keep running.
std::set<int> TextNumbersOfGroup190()
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(kTextsFile, entries, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    std::set<int> numbers;
    for (const ovs::TMessageEntry& entry : entries)
        if (entry.Group == 190)
            numbers.insert(entry.Index);
    return numbers;
}

TEST(DefinitionSource, TheBuiltDefinitionHasTheTableBandsAndFitsA4)
{
    QFile file(kCompiledFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << kCompiledFile.toStdString();
    TReportDefinition definition;
    QString reason;
    ASSERT_TRUE(TReportDefinition::Parse(file.readAll(), definition, reason)) << reason.toStdString();
    const std::set<int> texts = TextNumbersOfGroup190();
    // The page each band prints on: band 1 and the coordinate table on A4 portrait; the field book,
    // whose header band is wider than that, on A4 landscape.
    const struct
    {
        int Band;
        double PageWidth;
    } bands[] = {{1, 210}, {10, 210}, {11, 210}, {12, 210}, {30, 297}, {31, 297}, {32, 297}};
    // Band 1 and bands 10 to 12 must fit 210 mm, and bands 30 to 32 must fit 297 mm.
    for (const auto& [number, pageWidth] : bands) {
        const TBand* band = definition.Band(number);
        ASSERT_NE(band, nullptr) << "band " << number;
        EXPECT_GT(band->LineStep, 0) << "band " << number;
        for (const TBandItem& item : band->Items) {
            // An item's right edge is X + Width for a text and X + DX for a line. A text at X 150
            // with Width 40 reaches 190, and 10 + 190 = 200 just meets 210 - 10 on a portrait
            // page.
            double right = 0;
            if (const auto* text = std::get_if<TTextItem>(&item)) {
                right = text->X + text->Width;
                // The four characters after '#' are read as the text number, so "#0001-Titolo"
                // refers to text 1. A '#' that is not followed by digits makes std::stoi throw,
                // which fails the test.
                if (!text->Text.empty() && text->Text[0] == '#') {
                    EXPECT_TRUE(texts.count(std::stoi(text->Text.substr(1, 4))))
                        << "band " << number << ": " << text->Text << " has no text in group 190";
                }
            } else {
                const auto& line = std::get<TLineItem>(item);
                right = line.X + line.DX;
            }
            // Every page begins with a header 10 mm right of the margin; printers keep about 5 mm.
            EXPECT_LE(10 + right, pageWidth - 10) << "band " << number << " is wider than its page";
        }
    }
    // Both page kinds start their header band 10 mm from the margin, the same 10 that the width
    // check above adds.
    EXPECT_EQ(definition.Band(10)->OffsetX, 10);
    EXPECT_EQ(definition.Band(30)->OffsetX, 10);
    EXPECT_LE(definition.Band(10)->Width, 190) << "the coordinate table prints on a portrait page";
    EXPECT_GT(definition.Band(30)->Width, 210) << "the field book prints on a landscape page";
    // Letter's long side is 279.4 mm, so band 30 may be at most 279.4 - 4 - 10 = 265.4 mm wide.
    EXPECT_LE(10 + definition.Band(30)->Width, 279.4 - 4) << "and fits Letter paper too";
}

TEST(DefinitionSource, TheSourceReadsAsTheBuiltFile)
{
    QFile source(kSourceFile);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    TReportDefinition parsed;
    QStringList errors;
    // An error is only recorded here; the byte comparison below still runs and shows where the two
    // differ.
    ovp::ParseReportSource(QString::fromUtf8(source.readAll()), kSourceFile, parsed, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    QFile built(kCompiledFile);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // Any change to the source text needs the compiled file rebuilt, and any change to Serialize
    // needs both to agree, or this comparison fails.
    EXPECT_EQ(parsed.Serialize(), built.readAll());
}

TEST(DefinitionSource, ReadsEveryKeyAndReportsMistakes)
{
    TReportDefinition definition;
    QStringList errors;
    // The defaults line supplies the font and size for texts that set neither. The band line shows
    // that offsets may be fractional or negative.
    ovp::ParseReportSource(QStringLiteral("defaults font=Courier size=9\n"
                                          "band 7 x=1.5 y=-2 width=50 step=4\n"
                                          "text slot=3 x=1 y=2 w=30 h=4 style=bu colour=255 align=split kind=date "
                                          "text=\"Città e più\"\n"
                                          "line x=1 y=2 dx=3 dy=4 thick=2\n"),
                           QStringLiteral("ok"), definition, errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const TBand* band = definition.Band(7);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->OffsetX, 1.5);
    EXPECT_EQ(band->OffsetY, -2);
    const auto& text = std::get<TTextItem>(band->Items.at(0));
    EXPECT_EQ(text.FontName, "Courier");
    EXPECT_EQ(text.FontSize, 9);
    // The letters in style=bu each add a style flag, here bold and underline.
    EXPECT_EQ(text.Style, kStyleBold | kStyleUnderline);
    EXPECT_EQ(text.Colour, 255u);
    EXPECT_EQ(text.Alignment, TTextAlignment::Split);
    EXPECT_EQ(text.Kind, TTextKind::Date);
    EXPECT_EQ(text.Text, "Citt\xE0 e pi\xF9");  // Windows-1252
    EXPECT_EQ(std::get<TLineItem>(band->Items.at(1)).Thickness, 2);

    // Each broken source must give exactly one error, so one mistake never produces follow-on
    // errors. A comma as the decimal mark is refused, and a 41-character font name passes the 40
    // limit.
    const struct
    {
        const char* Row;
        const char* Source;
        const char* ErrorPart;
    } rows[] = {
        {"item outside a band", "text x=1", "outside a band"},
        {"band number", "band 1001 step=1", "band number"},
        {"band twice", "band 2 step=1\nband 2 step=1", "twice"},
        {"no step", "band 2 width=10", "step above 0"},
        {"bad number", "band 2 step=1,5", "not a number"},
        {"unknown key", "band 2 step=1\nline x=1 z=2", "unknown key: z"},
        {"unknown alignment", "band 2 step=1\ntext align=middle", "unknown align"},
        {"unclosed quote", "band 2 step=1\ntext text=\"abc", "unclosed quote"},
        {"text too long", "band 2 step=1\ntext font=\"12345678901234567890123456789012345678901\"", "longer than 40"},
        {"unknown keyword", "band 2 step=1\ncircle x=1", "unknown keyword"},
    };
    for (const auto& row : rows) {
        TReportDefinition broken;
        QStringList rowErrors;
        ovp::ParseReportSource(QString::fromUtf8(row.Source), QStringLiteral("src"), broken, rowErrors);
        ASSERT_EQ(rowErrors.size(), 1) << row.Row << ": " << rowErrors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(rowErrors[0].contains(QString::fromUtf8(row.ErrorPart)))
            << row.Row << ": " << rowErrors[0].toStdString();
    }
}

}  // namespace
}  // namespace pelmora::test
