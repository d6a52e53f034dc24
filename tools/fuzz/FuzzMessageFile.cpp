// libFuzzer target: any bytes read as the message file "Pelmora.OVS" from a file, as the program
// reads it at start-up and later: the index and texts of every group the program has texts in (and of
// the first and last group the file names), the data-format and recorder tables parsed, the language's
// code page applied. A refused file is fine; a crash, a hang, a leak,
// undefined behaviour, an allocation beyond the file's size, or a text read alone that differs from
// the same text read with its group is a finding.

#include "FuzzInput.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "model/ZRUtils.h"
#include "platform/CodePage.h"

#include <cstdlib>

using namespace pelmora;
using pelmora::fuzz::TFuzzFolder;

namespace {

// Slots compared one by one with the group read whole; the rest of a group is read only whole.
constexpr int kSlotsCompared = 4;
// The slots read from one input, all groups together. A damaged index may give every group of a small
// file thousands of (blank) slots; the program reads the few groups it needs, this target stops
// once it has read that many slots, so that an input costs milliseconds.
constexpr std::size_t kSlotBudget = 50'000;

// The groups the program reads: those with texts in the build's message file. Every group a file
// names would cost thousands of reads an input, almost all of groups no one asks for.
const std::vector<int>& ProgramGroups()
{
    static const std::vector<int> groups = [] {
        TOvxFiles shipped;
        if (shipped.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")) != kOvxReady)
            std::abort();
        std::vector<int> found;
        for (int group = -TOvxFiles::GroupBias; group <= shipped.GroupCount(); ++group)
            if (!shipped.ReadGroup(group).empty())
                found.push_back(group);
        return found;
    }();
    return groups;
}

// Returns the number of slots the group has.
std::size_t ReadGroupBothWays(const TOvxFiles& file, int group, TCodePage page)
{
    const std::vector<std::string> texts = file.ReadGroup(group);
    for (int index = 1; index <= kSlotsCompared && index <= static_cast<int>(texts.size()); ++index) {
        if (file.ReadText(group, index) != texts[static_cast<std::size_t>(index - 1)])
            __builtin_trap();
        DecodeText(texts[static_cast<std::size_t>(index - 1)], page);
    }
    if (group == kGroupDataFormats)
        for (const std::string& line : texts)
            ParseDataFormatLine(line);
    if (group == kGroupRecorders)
        for (const std::string& line : texts)
            ParseRecorderLine(line);
    return texts.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    TOvxFiles file;
    if (file.Open(TFuzzFolder::Get().Write("Pelmora.OVS", {data, size})) != kOvxReady)
        return 0;
    int error = 0;
    const int language = StrToIntSafe(file.ReadText(kGroupLanguage, 2), error);
    const TCodePage page = CodePageForCharset(CharsetForLanguage(error == 0 ? language : 0));
    std::size_t slotsRead =
        ReadGroupBothWays(file, -TOvxFiles::GroupBias, page) + ReadGroupBothWays(file, file.GroupCount(), page);
    for (auto group = ProgramGroups().begin(); group != ProgramGroups().end() && slotsRead < kSlotBudget; ++group)
        slotsRead += ReadGroupBothWays(file, *group, page);
    return 0;
}
