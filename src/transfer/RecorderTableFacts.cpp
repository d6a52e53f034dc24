/*
 * Reads the recorder and data-format lines of a configuration from the message file's groups and
 * takes the protocol, sub-option, format type and subtype from them through the shared line
 * parsers. It then cuts each file mask from the tail of its line. A missing message file, a
 * missing line or a line that does not parse leaves the codes at zero and the masks empty.
 */
#include "transfer/RecorderTableFacts.h"

#include "model/AppContext.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

namespace pelmora {
namespace {

// The table line of an id in a message group, as text; empty when there is none.
std::string TableLine(int group, int id)
{
    if (!App().OvxFiles)
        return {};
    const std::vector<std::string> lines = App().OvxFiles->ReadGroup(group);
    const std::string* line = FindTableLine(lines, id);
    return line ? *line : std::string();
}

// Columns count from 1: with firstColumn 51, a 60-character line gives characters 51 to 60,
// trimmed, and a 50-character line gives an empty mask.
QString MaskFrom(const std::string& line, int firstColumn)
{
    return line.size() >= std::size_t(firstColumn) ? FromCodePage(line.substr(firstColumn - 1)).trimmed() : QString();
}

}  // namespace

TRecorderTableFacts ReadRecorderTableFacts(const TRecorderRec& recorder)
{
    const std::string recorderLine = TableLine(kGroupRecorders, recorder.RecorderId);
    const std::string formatLine = TableLine(kGroupDataFormats, recorder.FormatId);
    TRecorderTableFacts facts;
    if (const auto line = ParseRecorderLine(recorderLine)) {
        facts.Selection.Protocol = line->Protocol;
        facts.Selection.SubOption = line->SubOption;
    }
    if (const auto line = ParseDataFormatLine(formatLine)) {
        facts.Selection.FormatType = line->FormatType;
        facts.Selection.FormatSubtype = line->Subtype;
    }
    // A mask is read only when its code is positive, so the zero left by a missing or unparsed
    // line keeps it empty.
    if (facts.Selection.FormatType > 0)
        facts.FormatMask = MaskFrom(formatLine, 51);
    if (facts.Selection.Protocol > 0)
        facts.RecorderMask = MaskFrom(recorderLine, 76);
    return facts;
}

}  // namespace pelmora
