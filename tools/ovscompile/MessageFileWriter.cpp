/*
 * Builds the binary message file from parsed entries. EncodeGroups encodes every text in one code
 * page and sorts the texts by group and index. WriteMessageFile then writes the header, reserves
 * an index with one record per group number, and appends each group's fixed-width slots while
 * filling in that group's record. An encoding error stops the build before any bytes are laid out.
 */
#include "ovscompile/MessageFileWriter.h"

#include "model/ByteImage.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

#include <QtEndian>

#include <algorithm>
#include <map>

namespace pelmora::ovs {
namespace {

constexpr int kLowestGroup = -TOvxFiles::GroupBias;
constexpr std::size_t kIndexRecordSize = 24;
// The index starts right after the header: the 80-byte title plus the 16-bit flag, key and masked
// count and the 32-bit stamp, 80+2+2+2+4 = 90.
constexpr std::size_t kIndexOffset = 90;
constexpr int kLongestSlot = 32767;

using TGroupTexts = std::map<int, std::string>;  // index -> encoded text

// The first entry with group kGroupLanguage and index 2 names the language, and its charset picks
// the code page.
TCodePage CodePageOf(const std::vector<TMessageEntry>& entries)
{
    for (const TMessageEntry& entry : entries)
        if (entry.Group == kGroupLanguage && entry.Index == 2)
            return CodePageForCharset(CharsetForLanguage(entry.Text.trimmed().toInt()));
    return TCodePage::Windows1252;
}

std::map<int, TGroupTexts> EncodeGroups(const std::vector<TMessageEntry>& entries, QStringList& errors)
{
    const TCodePage page = CodePageOf(entries);
    std::map<int, TGroupTexts> groups;
    for (const TMessageEntry& entry : entries) {
        bool lossless = true;
        std::string text = EncodeText(entry.Text, page, &lossless);
        if (!lossless)
            errors << entry.Origin + QStringLiteral(": text has characters the language's code page cannot hold");
        else if (text.size() > static_cast<std::size_t>(kLongestSlot))
            errors << entry.Origin + QStringLiteral(": text is too long");
        else if (!groups[entry.Group].emplace(entry.Index, std::move(text)).second)
            errors << entry.Origin + QStringLiteral(": group %1 text %2 is given twice").arg(entry.Group).arg(entry.Index);
    }
    return groups;
}

void WriteHeader(std::vector<std::uint8_t>& file, int groupCount, const TMessageFileOptions& options)
{
    TByteImageWriter writer(file);
    std::string title = "PELMORA MESSAGGI";
    // The title is blank-padded to 20 characters, followed by the version character and ".0", then
    // blank-padded to 80.
    title.resize(20, ' ');
    title += options.FormatVersion;
    title += ".0";
    title.resize(80, ' ');
    writer.Bytes(title);
    writer.Int16(options.Ready ? 1 : 0);
    writer.Put<std::uint16_t>(options.Key);
    writer.Put<std::uint16_t>(static_cast<std::uint16_t>(groupCount) ^ options.Key);
    writer.Int32(options.ReleaseStamp);
}

}  // namespace

QByteArray WriteMessageFile(const std::vector<TMessageEntry>& entries, const TMessageFileOptions& options,
                            QStringList& errors)
{
    const std::map<int, TGroupTexts> groups = EncodeGroups(entries, errors);
    if (!errors.isEmpty())
        return {};
    // The highest group number, or 0 when there are no entries or the highest group is negative.
    const int groupCount = groups.empty() ? 0 : std::max(groups.rbegin()->first, 0);

    std::vector<std::uint8_t> file;
    WriteHeader(file, groupCount, options);
    // One record for each group number from kLowestGroup through groupCount; a group with no texts
    // keeps an all-zero record.
    const std::size_t recordCount = static_cast<std::size_t>(groupCount - kLowestGroup + 1);
    file.resize(kIndexOffset + recordCount * kIndexRecordSize, 0);

    for (const auto& [group, texts] : groups) {
        // Slots run from index 1 to the highest index, and missing indexes stay blank. For
        // example, texts 1="AB" and 3="XYZ" give 3 slots of 3 bytes: "AB ", three blanks, "XYZ".
        const int slotCount = texts.rbegin()->first;
        std::size_t slotLength = 1;
        for (const auto& [index, text] : texts)
            slotLength = std::max(slotLength, text.size());

        std::uint8_t* record = &file[kIndexOffset + static_cast<std::size_t>(group - kLowestGroup) * kIndexRecordSize];
        // Computed before the slots are appended, so it points at this group's first slot.
        qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(file.size() + 1), record);  // 1-based position
        qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(slotCount), record + 4);
        qToLittleEndian<std::int16_t>(static_cast<std::int16_t>(slotLength), record + 6);

        const std::size_t firstSlot = file.size();
        file.resize(firstSlot + static_cast<std::size_t>(slotCount) * slotLength, ' ');
        for (const auto& [index, text] : texts)
            std::copy(text.begin(), text.end(), file.begin() + static_cast<std::ptrdiff_t>(firstSlot + (index - 1) * slotLength));
    }
    return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
}

}  // namespace pelmora::ovs
