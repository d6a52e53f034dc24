/*
 * Reads a pen-map file line by line into points and nodes, which are held in memory until the
 * whole file has been read and only then stored. ImportPenMap dispatches on section headings. Each
 * section reader consumes its lines up to its end mark, and ReadNodeGroup leaves the line after
 * its group current, so the next reader starts there. A missing field, a bad record type or a
 * header without H1 throws TPenMapSectionError, which discards everything gathered. GRAPHICS
 * descriptions are attached to gathered items by name before Store runs.
 */
#include "recorder/PenMapImport.h"

#include "model/MessageText.h"
#include "model/RecordSinks.h"
#include "recorder/FieldNumber.h"
#include "recorder/FileText.h"
#include "recorder/PaddedText.h"
#include "recorder/SideImportLines.h"
#include "recorder/SideImportNotes.h"
#include "recorder/ShortenedNames.h"

#include <array>
#include <charconv>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelmora {
namespace {

// Names and descriptions are cut to these widths. GRAPHICS cuts its names to the same width, so a
// long name still finds its item.
constexpr int kNameWidth = 15;
constexpr int kDescriptionWidth = 40;
constexpr int kPointRecord = 1;
constexpr int kNodeRecord = 14;
constexpr std::string_view kNodeMark = "14";

// A section that cannot be read: nothing of the file is kept.
class TPenMapSectionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TPenMapItem
{
    std::string Name;
    TPointXYZ Point;
    std::array<double, 3> NodeValues{};  // latitude, longitude (as found) and a third value
    std::string Description;
};

class TzrPenMapInterface
{
public:
    TzrPenMapInterface(TLineSource& source, TAssemblyCounts& counts, TShortenedNames& names,
                       const std::function<void()>& afterLine)
        : mLines(source, afterLine, ',', '\0'), mCounts(counts), mNames(names)
    {
    }

    void ImportPenMap();

private:
    bool NextLine() { return mLines.Next(); }
    std::string_view Trimmed() const { return mLines.Trimmed(); }
    bool IsBlank() const { return Trimmed().empty(); }
    std::string_view Field(int number) const { return mLines.Fields()[number]; }
    std::string_view Required(int number, const char* section) const;
    int RecordType() const;
    bool ItemOfLine(TPenMapItem& item);

    void ReadHeader();
    void ReadNodes();
    bool ReadNodeGroup();
    void ReadGraphics();
    void Gather(std::vector<TPenMapItem>& items, const TPenMapItem& item);
    void Store();

    TSideImportLines mLines;
    TAssemblyCounts& mCounts;
    TShortenedNames& mNames;  // of the points and nodes read
    TSideImportNotes mNotes;
    std::vector<TPenMapItem> mPoints;
    std::vector<TPenMapItem> mNodes;
};

// Throws rather than returning an empty view, so a short line fails the whole read, with the
// section and line number in the message.
std::string_view TzrPenMapInterface::Required(int number, const char* section) const
{
    if (!mLines.Fields().Has(number))
        throw TPenMapSectionError(std::string("sezione ") + section + ", riga " + std::to_string(mLines.Number()) +
                                  ": manca il campo " + std::to_string(number));
    return Field(number);
}

int TzrPenMapInterface::RecordType() const
{
    const std::string_view text = Required(4, "NODES");
    int type = 0;
    // The whole field must be the number: "14" gives 14, while "1a" stops after the "1" and
    // throws, and so does an empty field.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), type);
    if (error != std::errc() || end != text.data() + text.size())
        throw TPenMapSectionError("sezione NODES, riga " + std::to_string(mLines.Number()) +
                                  ": il tipo di record \"" + ShownInMessage(text) + "\" (campo 4) non è un numero intero");
    return type;
}

// Name and X, Y, Z of the line; false (and a note) when a coordinate is not a number. A name longer
// than the tables hold is cut, and noted once the item is read.
bool TzrPenMapInterface::ItemOfLine(TPenMapItem& item)
{
    const std::string_view name = Required(1, "NODES");
    item.Name = std::string(name.substr(0, kNameWidth));
    double* coordinates[] = {&item.Point.X, &item.Point.Y, &item.Point.Z};
    for (int field = 5; field <= 7; ++field) {
        const std::string_view text = Required(field, "NODES");
        const TOptReal value = FieldNumber(text);
        // A false return keeps the item from being gathered, even though the coordinates read
        // before the bad one are already in it.
        if (!value.Valid) {
            mNotes.Add(mLines.Number(), "il punto \"" + ShownInMessage(item.Name) + "\" ha nel campo " +
                                                 std::to_string(field) + " \"" + ShownInMessage(text) +
                                                 "\", che non è un numero");
            return false;
        }
        *coordinates[field - 5] = value.Value;
    }
    item.Point.HasZ = true;
    // Reached only when all three coordinates are numbers, so only the names of kept items are
    // passed to mNames.
    mNames.Note(name, mLines.Number());
    return true;
}

void TzrPenMapInterface::ReadHeader()
{
    bool named = false;
    // H1 may stand on any header line. A file that ends before ENDHEADER is still accepted once an
    // H1 line has been seen.
    while (NextLine() && Trimmed() != "ENDHEADER")
        named = named || Field(1) == "H1";
    if (!named)
        throw TPenMapSectionError("l'intestazione (HEADER) non ha la riga H1 con il nome del lavoro");
}

void TzrPenMapInterface::ReadNodes()
{
    bool more = NextLine();
    // Each branch leaves the next line to examine current: blank and point lines advance here, and
    // a node group advances itself. A false `more` means the file ended without ENDNODES, which is
    // not an error.
    while (more && Trimmed() != "ENDNODES") {
        if (IsBlank()) {
            more = NextLine();
            continue;
        }
        const int type = RecordType();
        if (type == kNodeRecord) {
            more = ReadNodeGroup();
            continue;
        }
        TPenMapItem point;
        if (type == kPointRecord) {
            if (ItemOfLine(point))
                Gather(mPoints, point);
        } else {
            mNotes.Add(mLines.Number(), "tipo di record " + std::to_string(type) + ": né un punto né un nodo");
        }
        more = NextLine();
    }
}

// The lines that share the node's name; each whose field 2 is 14 adds the node once more. Stops on the
// line after the group; false at the end of the file.
bool TzrPenMapInterface::ReadNodeGroup()
{
    TPenMapItem node;
    const bool usable = ItemOfLine(node);
    // The group key is the full field 1, not the cut name, so two long names that share their
    // first 15 characters form separate groups.
    const std::string name(Field(1));
    do {
        // The group's first line is checked too. With field 2 of "14", "3", "14" on three lines,
        // the node is gathered twice, each time with the first line's position and that line's
        // fields 9-11.
        if (Required(2, "NODES") == kNodeMark) {
            for (int field = 9; field <= 11; ++field)
                node.NodeValues[static_cast<std::size_t>(field - 9)] = FieldNumber(Required(field, "NODES")).Value;
            // Gather copies the node, so the next marked line overwrites NodeValues without
            // changing the copy already gathered.
            if (usable)
                Gather(mNodes, node);
        }
        if (!NextLine())
            return false;
    } while (Field(1) == name && Trimmed() != "ENDNODES");
    return true;
}

void TzrPenMapInterface::ReadGraphics()
{
    // The pointers stay valid because neither vector grows while GRAPHICS is read. Only items
    // gathered by an earlier NODES section can be described.
    std::unordered_multimap<std::string, TPenMapItem*> byName;
    for (auto* items : {&mPoints, &mNodes})
        for (TPenMapItem& item : *items)
            byName.emplace(item.Name, &item);
    while (NextLine() && Trimmed() != "ENDGRAPHICS") {
        if (IsBlank())
            continue;
        const std::string name(Required(7, "GRAPHICS").substr(0, kNameWidth));
        const std::string_view description = Required(8, "GRAPHICS").substr(0, kDescriptionWidth);
        // Every point and node of that name gets the description, and a later GRAPHICS line for
        // the same name replaces it.
        const auto [first, last] = byName.equal_range(name);
        for (auto it = first; it != last; ++it)
            it->second->Description = std::string(description);
    }
}

// Items are stored only once the whole file has been read; until then they are counted as gathered,
// so the frame's bounds see what the file gives as it is read.
void TzrPenMapInterface::Gather(std::vector<TPenMapItem>& items, const TPenMapItem& item)
{
    items.push_back(item);
    ++mCounts.Gathered;
}

void TzrPenMapInterface::Store()
{
    const auto storeRow = [this](const TPenMapItem& item) {
        TCoordRec row;
        InitCoordRec(row);
        row.Point = item.Point;
        SetPadded(row.PointName, item.Name);
        SetPadded(row.Description, item.Description);
        StorePoint(row, false);
        ++mCounts.Points;
    };
    for (const TPenMapItem& point : mPoints)
        storeRow(point);
    for (const TPenMapItem& node : mNodes) {
        // A node gives both a coordinate row and a station. The station takes the first two node
        // values and uses the node's Z for both of its first two heights; the third value is not
        // stored.
        storeRow(node);
        TStationRec station;
        InitStationRec(station);
        station.Latitude = node.NodeValues[0];
        station.Longitude = node.NodeValues[1];
        station.Heights5[0] = {true, node.Point.Z};
        station.Heights5[1] = {true, node.Point.Z};
        SetPadded(station.PointName, node.Name);
        SetPadded(station.Description, node.Description);
        StoreStation(station);
        ++mCounts.Stations;
    }
}

void TzrPenMapInterface::ImportPenMap()
{
    QString failure;
    try {
        for (bool firstLine = true; NextLine(); firstLine = false) {
            const std::string_view line = Trimmed();
            // HEADER counts only as the first line; anywhere else it is ignored, like any other
            // line outside a section.
            if (firstLine && line == "HEADER")
                ReadHeader();
            else if (line == "NODES")
                ReadNodes();
            else if (line == "GRAPHICS")
                ReadGraphics();
        }
    } catch (const TPenMapSectionError& error) {
        failure = QString::fromStdString(error.what());
    }
    const QString summary = QStringLiteral("File pen-map: letti %1 e %2.")
                                .arg(CountedNoun(static_cast<std::int64_t>(mPoints.size()), "punto", "punti"),
                                     CountedNoun(static_cast<std::int64_t>(mNodes.size()), "nodo", "nodi"));
    // Zeroed whether or not Store runs, since afterwards the items are either stored and counted
    // as points and stations, or dropped with the failure.
    mCounts.Gathered = 0;
    if (failure.isEmpty())
        Store();
    // The last argument is the failure text, or, when nothing failed, the text for a file without
    // items.
    mNotes.Finish(summary, mCounts.Points, failure.isEmpty() ? QStringLiteral("il file non contiene punti né nodi") : failure);
}

}  // namespace

void ImportPenMap(const TFormatSetup& /*setup*/, TLineSource& source, TAssemblyCounts& counts,
                  TShortenedNames& names, const std::function<void()>& afterLine)
{
    TzrPenMapInterface(source, counts, names, afterLine).ImportPenMap();
}

}  // namespace pelmora
