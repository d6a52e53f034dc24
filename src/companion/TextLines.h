#pragma once

#include <string_view>

namespace movrel {

// Takes the first line off `text`: `line` without its end (CR LF, LF or CR), `text` from the next line on.
// False when `text` is empty. A last line without a line end is a line.
inline bool TakeLine(std::string_view& text, std::string_view& line)
{
    if (text.empty())
        return false;
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    line = text.substr(0, end);
    if (end < text.size())  // past the line end
        end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    text.remove_prefix(end);
    return true;
}

}  // namespace movrel
