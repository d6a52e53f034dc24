/*
 * Builds the DXF text in memory and saves it through the shared export save. BuildDxfFile puts the
 * lines TCoord::PointToDxf gives for each point into one ENTITIES section, then closes it with
 * ENDSEC and EOF. ExportDxfFile asks before replacing a file and writes nothing when the user
 * declines.
 */
#include "exchange/DxfExport.h"

#include "exchange/ExportFileSave.h"
#include "model/AppContext.h"
#include "model/Coord.h"

#include <initializer_list>
#include <vector>

namespace pelmora {
namespace {

void AppendLines(std::string& contents, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        (contents += line) += "\r\n";
}

}  // namespace

std::string BuildDxfFile(const TCoord& coord, int flags, double textHeight)
{
    std::string contents;
    AppendLines(contents, {"0", "SECTION", "2", "ENTITIES"});
    std::vector<std::string> lines;
    for (int index = 0; index < coord.Count(); ++index) {
        coord.PointToDxf(index, flags, textHeight, lines);
        for (const std::string& line : lines)
            (contents += line) += "\r\n";
    }
    AppendLines(contents, {"0", "ENDSEC", "0", "EOF"});
    return contents;
}

bool ExportDxfFile(const QString& fileName, int flags, double textHeight)
{
    if (!MayReplaceExportFile(fileName))
        return false;
    // With no coordinate table, this empty table still gives a file with an empty ENTITIES section
    // and EOF.
    static const TCoord kNoPoints;
    return SaveExportFile(fileName, BuildDxfFile(App().Coord ? *App().Coord : kNoPoints, flags, textHeight));
}

}  // namespace pelmora
