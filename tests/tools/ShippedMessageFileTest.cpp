// The message file that the build compiles from resources/messages and puts beside the program.

#include "model/AppContext.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "support/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string_view>

namespace pelmora {
namespace {

class ShippedMessageFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT inside SetUp stops the test before its body runs if the file does not open, and
        // reports the reader's own failure text.
        ASSERT_EQ(reader.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady)
            << reader.LastOpenFailure().toStdString();
    }

    // Declared before reader, so it is constructed before the reader and destroyed after it.
    test::TRecordingNotifier notices;
    TOvxFiles reader;
};

TEST_F(ShippedMessageFile, OpensWithoutNotices)
{
    // The text after << is only built when the expectation fails, which means the list has an
    // entry, so front() always has one to read.
    EXPECT_TRUE(notices.Notices().empty()) << notices.Notices().front().text.toStdString();
    // The last test reads group 8510, so the count must reach at least that far.
    EXPECT_GE(reader.GroupCount(), 8510);
}

// Every line of a table parses at its columns, and its ids are unique; returns the lines by id.
template <typename TLine, typename TParse>
std::map<int, TLine> ReadTable(const TOvxFiles& reader, int group, TParse parse)
{
    std::map<int, TLine> lines;
    const std::vector<std::string> texts = reader.ReadGroup(group);
    // An empty group is a failure here, and the function still returns an empty map.
    EXPECT_FALSE(texts.empty()) << "group " << group;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string error;
        const std::optional<TLine> line = parse(texts[i], &error);
        if (!line) {
            // Texts are reported 1-based. A line that fails to parse is skipped, so one bad line
            // does not hide checks on the others.
            ADD_FAILURE() << "group " << group << " text " << i + 1 << ": " << error << "\n" << texts[i];
            continue;
        }
        // emplace keeps the first line with an id and returns false for any later duplicate.
        EXPECT_TRUE(lines.emplace(line->Id, *line).second) << "group " << group << ": id " << line->Id << " twice";
    }
    return lines;
}

// The file dialogs offer the mask, and the default extension is its characters 3 to 5.
TEST_F(ShippedMessageFile, EveryDataFormatHasAThreeLetterMask)
{
    // regex_match must match the whole string: "*.txt" passes, while "*.text" and "*.tx" fail.
    const std::regex mask(R"(\*\.[A-Za-z0-9]{3})");
    for (const auto& [id, format] : ReadTable<TDataFormatLine>(reader, kGroupDataFormats, ParseDataFormatLine))
        EXPECT_TRUE(std::regex_match(format.FileMask, mask)) << "format " << id << ": \"" << format.FileMask << "\"";
}

TEST_F(ShippedMessageFile, DataFormatTableHoldsTheDefaultFormat)
{
    const auto formats = ReadTable<TDataFormatLine>(reader, kGroupDataFormats, ParseDataFormatLine);
    // ASSERT stops here, so at() below never throws on a missing id.
    ASSERT_TRUE(formats.count(59));
    EXPECT_EQ(formats.at(59).FormatType, 46);
}

TEST_F(ShippedMessageFile, RecorderTableHoldsTheDefaultRecorder)
{
    const auto recorders = ReadTable<TRecorderLine>(reader, kGroupRecorders, ParseRecorderLine);
    ASSERT_TRUE(recorders.count(56));
    const TRecorderLine& tarnex = recorders.at(56);
    EXPECT_EQ(tarnex.Name, "Kalvix Tarnex Series");
    EXPECT_EQ(tarnex.Baud, 115200);
    EXPECT_EQ(tarnex.Parity, 'N');
    EXPECT_EQ(tarnex.DataBits, 8);
    EXPECT_EQ(tarnex.StopBits, 1);
}

// The recorder configuration offers the lines that name Kalvix: the two defaults must be among them.
TEST_F(ShippedMessageFile, DefaultRecorderAndFormatAreOfferedInTheRecorderConfiguration)
{
    // Only the first text whose first three characters equal the zero-padded id counts. Later
    // texts with that prefix are ignored, and the result is false when no text has the prefix.
    const auto offered = [&](int group, std::string_view id) {
        for (const std::string& text : reader.ReadGroup(group))
            if (text.compare(0, 3, id) == 0)
                return text.find("Kalvix") != std::string::npos;
        return false;
    };
    EXPECT_TRUE(offered(kGroupRecorders, "056"));
    EXPECT_TRUE(offered(kGroupDataFormats, "059"));
}

TEST_F(ShippedMessageFile, LanguageIsItalianAndFixedTextsArePresent)
{
    // The language calls read through App().OvxFiles. Non-fatal EXPECTs let the pointer be cleared
    // afterwards, so it never outlives the fixture's reader.
    App().OvxFiles = &reader;
    EXPECT_EQ(GetLanguageNumber(), 0);
    EXPECT_EQ(GetLanguageCharset(), 1);
    App().OvxFiles = nullptr;

    struct Row
    {
        int group;
        int index;
    };
    for (const Row& row : {Row{kGroupOpenError, 2}, Row{8510, 1}, Row{8510, 2}, Row{8510, 3}})
        EXPECT_NE(reader.ReadText(row.group, row.index), "") << "group " << row.group << " text " << row.index;
}

}  // namespace
}  // namespace pelmora
