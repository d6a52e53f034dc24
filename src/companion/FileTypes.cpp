/*
 * Holds the fixed tables of input and output file types the dialogs offer. It looks an entry up by
 * its 1-based filter index, and it decides whether a file name fits a type by the extension taken
 * from that type's pattern.
 */
#include "companion/FileTypes.h"

#include "companion/SurveyData.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace movrel {
namespace {

// Each input type pairs its dialog entry with the input kind. The lookups search by Index, not by
// position in the table.
constexpr std::array<TInputFileType, 4> kInputTypes = {{
    {{1, "DC1-Z Files (*.*)", "*.*"}, kInputDc1z},
    {{2, "CSV files from JVQ/K-180 (*.*)", "*.*"}, kInputCsv},
    {{3, "Kindalo Files (*.MES)", "*.MES"}, kInputMeasureFile},
    {{4, "AutoCad DXF Files (*.DXF)", "*.DXF"}, kInputDxf},
}};

// The labels are the program's own texts, spelling included.
constexpr std::array<TFileType, 11> kOutputTypes = {{
    {1, "JSInfo Files (*.*)", "*.*"},
    {2, "Zeiss Rec500 Files (*.*)", "*.*"},
    {3, "Tab seperated ASCII Files (*.*)", "*.*"},
    {4, "Topcon GTS700//FC-6", "*.*"},
    {5, "Leica WILD Files (*.*)", "*.*"},
    {6, "DXF files (*.DXF)", "*.DXF"},
    {7, "DC1Z files (*.*)", "*.*"},
    {8, "TDS coordinate files (*.cr5)", "*.cr5"},
    {9, "User Defined files(*.*)", "*.*"},
    {10, "Pythagoras files (*.p2p)", "*.p2p"},
    {11, "CSV files (*.*)", "*.*"},
}};

QString Extension(const TFileType& type)
{
    const QString pattern = QString::fromLatin1(type.Pattern);
    // "*.*" gives an empty extension, meaning any file; "*.DXF" gives "DXF" by dropping the first
    // two characters.
    return pattern == QLatin1String("*.*") ? QString() : pattern.mid(2);
}

}  // namespace

std::span<const TInputFileType> InputFileTypes() { return kInputTypes; }
std::span<const TFileType> OutputFileTypes() { return kOutputTypes; }

const TInputFileType* FindInputFileType(int index)
{
    const auto found = std::find_if(kInputTypes.begin(), kInputTypes.end(),
                                    [index](const TInputFileType& t) { return t.Type.Index == index; });
    // An index that is not in the table, such as 0 or 5, gives null.
    return found == kInputTypes.end() ? nullptr : &*found;
}

const TFileType* FindOutputFileType(int index)
{
    const auto found = std::find_if(kOutputTypes.begin(), kOutputTypes.end(),
                                    [index](const TFileType& t) { return t.Index == index; });
    // Any index outside 1 to 11 gives null, whether or not a writer exists for it.
    return found == kOutputTypes.end() ? nullptr : &*found;
}

bool MatchesFileType(const TFileType& type, const QString& fileName)
{
    const QString extension = Extension(type);
    if (extension.isEmpty())
        return true;
    // Only the file name is looked at, so a dot in a folder name is never taken for an extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)  // no extension (a leading dot marks a hidden name, not an extension)
        return true;
    // Letter case does not matter: "plan.dxf" fits "*.DXF", while "plan.txt" does not.
    return name.mid(dot + 1).compare(extension, Qt::CaseInsensitive) == 0;
}

}  // namespace movrel
