#pragma once

// The two tables of the message file with fixed columns: the data formats (group 10) and the
// recorders (group 11). Columns are 1-based, as the lines are laid out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Columns first..last of a line (1-based, inclusive), cut where the line ends.
std::string_view LineColumns(std::string_view line, int first, int last);

// The integer in columns first..last, blanks around it allowed; nothing when they hold no number.
std::optional<int> ColumnNumber(std::string_view line, int first, int last);

// The first line of a table whose columns 1-3 hold the id; nullptr when none does.
const std::string* FindTableLine(const std::vector<std::string>& lines, int id);

// One line of the data-format table.
struct TDataFormatLine
{
    int Id = 0;               // columns 1-3
    std::string Name;         // columns 5-39, trailing blanks removed
    int FormatType = 0;       // columns 41-42: chooses the reader and writer
    int Subtype = 0;          // columns 44-45
    int FileEnabled = 0;      // column 47
    int FormatFlag2 = 0;      // column 49
    std::string FileMask;     // column 51 to the end: "*.ext"
    std::string DefaultExtension() const;  // characters 3 to 5 of the mask
};

// One line of the recorder table.
struct TRecorderLine
{
    int Id = 0;                // columns 1-3
    std::string Name;          // columns 5-39
    int Protocol = 0;          // columns 41-42: the transfer dialogue
    int SubOption = 0;         // columns 44-45
    int TransferEnabled = 0;   // column 47
    int RecorderFlag2 = 0;     // column 49
    int Baud = 0;              // columns 51-55 (a six-digit rate runs on into column 56)
    char Parity = 'N';         // column 57: N, O or E
    int DataBits = 0;          // column 59
    int StopBits = 0;          // column 61
    bool DtrDsr = false;       // column 63
    bool RtsCts = false;       // column 64
    bool XonXoffTransmit = false;  // column 65
    bool XonXoffReceive = false;   // column 66
    int XonChar = 0;           // columns 68-70
    int XoffChar = 0;          // columns 72-74
    std::string FileMask;      // column 76 to the end
};

// Strict readers: a column that does not hold what it must gives no line and, when asked, names it.
std::optional<TDataFormatLine> ParseDataFormatLine(std::string_view line, std::string* error = nullptr);
std::optional<TRecorderLine> ParseRecorderLine(std::string_view line, std::string* error = nullptr);

}  // namespace pelmora
