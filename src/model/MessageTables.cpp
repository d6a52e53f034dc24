/*
 * Reads the fixed-column lines of the data-format and recorder tables. LineColumns cuts out
 * 1-based, inclusive columns, ColumnNumber reads an integer from them, and FindTableLine picks a
 * line by the id in columns 1-3. Each parser reads every field through a TColumnReader, which
 * keeps going after a bad field with a placeholder value and records only the first failure. At
 * the end, Failed decides whether the line is returned and fills in the error text, so the error
 * names the first bad field in column order.
 */
#include "model/MessageTables.h"

#include <charconv>

namespace pelmora {
namespace {

std::string_view Trimmed(std::string_view text)
{
    // Only spaces are trimmed, so a tab in a numeric column makes it fail.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Reads the columns of one field and remembers the first that fails.
class TColumnReader
{
public:
    explicit TColumnReader(std::string_view line) : mLine(line) {}

    // A failed field yields 0, so the remaining fields are still read.
    int Number(int first, int last, const char* field)
    {
        const std::optional<int> value = ColumnNumber(mLine, first, last);
        if (!value)
            Fail(field, first, last);
        return value.value_or(0);
    }

    bool Flag(int column, const char* field)
    {
        // Any non-zero digit is true; a blank column fails like a missing number.
        const int digit = Number(column, column, field);
        return digit != 0;
    }

    char Letter(int column, std::string_view allowed, const char* field)
    {
        // Exactly one character must be there; a line that ends before the column fails, and the
        // first allowed letter ('N' for "NOE") stands in.
        const std::string_view text = LineColumns(mLine, column, column);
        if (text.size() != 1 || allowed.find(text.front()) == std::string_view::npos) {
            Fail(field, column, column);
            return allowed.front();
        }
        return text.front();
    }

    // Never fails: a short line gives a cut or empty text.
    std::string Text(int first, int last) const
    {
        std::string_view text = LineColumns(mLine, first, last);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return std::string(text);
    }

    bool Failed(std::string* error) const
    {
        if (error && !mError.empty())
            *error = mError;
        return !mError.empty();
    }

private:
    void Fail(const char* field, int first, int last)
    {
        // Only the first failure is kept, e.g. "baud rate (columns 51-56)".
        if (mError.empty())
            mError = std::string(field) + " (columns " + std::to_string(first) + "-" + std::to_string(last) + ")";
    }

    std::string_view mLine;
    std::string mError;
};

}  // namespace

std::string_view LineColumns(std::string_view line, int first, int last)
{
    // A first column past the line's end gives empty, while a last column past it is cut by
    // substr: for "abc", columns 2 to 10 give "bc".
    if (first < 1 || last < first || static_cast<std::size_t>(first) > line.size())
        return {};
    return line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::optional<int> ColumnNumber(std::string_view line, int first, int last)
{
    const std::string_view text = Trimmed(LineColumns(line, first, last));
    int value = 0;
    // The whole trimmed text must be used: "12a", "+5" and values beyond int fail, while "-3" is
    // read.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

const std::string* FindTableLine(const std::vector<std::string>& lines, int id)
{
    // A line whose columns 1-3 hold no number gives nullopt, which never equals an id.
    for (const std::string& line : lines)
        if (ColumnNumber(line, 1, 3) == id)
            return &line;
    return nullptr;
}

std::string TDataFormatLine::DefaultExtension() const
{
    // "*.dat" gives "dat" and "*.d" gives "d"; a mask of two characters or fewer gives the empty
    // text.
    return FileMask.size() > 2 ? FileMask.substr(2, 3) : std::string();
}

std::optional<TDataFormatLine> ParseDataFormatLine(std::string_view line, std::string* error)
{
    TColumnReader reader(line);
    TDataFormatLine format;
    format.Id = reader.Number(1, 3, "id");
    format.Name = reader.Text(5, 39);
    format.FormatType = reader.Number(41, 42, "format type");
    format.Subtype = reader.Number(44, 45, "subtype");
    format.FileEnabled = reader.Number(47, 47, "file flag");
    format.FormatFlag2 = reader.Number(49, 49, "second flag");
    // Passing the line length as the last column takes the rest of the line; a line shorter than
    // 51 characters gives an empty mask.
    format.FileMask = reader.Text(51, static_cast<int>(line.size()));
    if (reader.Failed(error))
        return std::nullopt;
    return format;
}

std::optional<TRecorderLine> ParseRecorderLine(std::string_view line, std::string* error)
{
    TColumnReader reader(line);
    TRecorderLine recorder;
    recorder.Id = reader.Number(1, 3, "id");
    recorder.Name = reader.Text(5, 39);
    recorder.Protocol = reader.Number(41, 42, "protocol");
    recorder.SubOption = reader.Number(44, 45, "sub-option");
    recorder.TransferEnabled = reader.Number(47, 47, "transfer flag");
    recorder.RecorderFlag2 = reader.Number(49, 49, "second flag");
    // Six columns, so a six-digit rate fits; a five-digit rate leaves column 56 blank, and the
    // blank is trimmed.
    recorder.Baud = reader.Number(51, 56, "baud rate");
    recorder.Parity = reader.Letter(57, "NOE", "parity");
    recorder.DataBits = reader.Number(59, 59, "data bits");
    recorder.StopBits = reader.Number(61, 61, "stop bits");
    recorder.DtrDsr = reader.Flag(63, "DTR/DSR");
    recorder.RtsCts = reader.Flag(64, "RTS/CTS");
    recorder.XonXoffTransmit = reader.Flag(65, "software transmit");
    recorder.XonXoffReceive = reader.Flag(66, "software receive");
    recorder.XonChar = reader.Number(68, 70, "XON character");
    recorder.XoffChar = reader.Number(72, 74, "XOFF character");
    recorder.FileMask = reader.Text(76, static_cast<int>(line.size()));
    if (reader.Failed(error))
        return std::nullopt;
    return recorder;
}

}  // namespace pelmora
