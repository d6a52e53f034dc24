/*
 * Decides whether a line is an end mark by trimming blanks, tabs and list separators from both of
 * its ends and comparing what is left.
 */
#include "recorder/EndMark.h"

#include <algorithm>

namespace pelmora {
namespace {

constexpr std::string_view kAroundMark = " \t,;:";
constexpr std::size_t kShortestAtSignRun = 5;

}  // namespace

std::string_view MarkText(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(kAroundMark);
    // A line of separators alone gives empty text, which matches only an empty mark.
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(kAroundMark) - first + 1);
}

bool IsMarkLine(std::string_view line, std::string_view mark)
{
    return MarkText(line) == mark;
}

bool IsAtSignMarkLine(std::string_view line)
{
    const std::string_view text = MarkText(line);
    // Four "@" alone are still data.
    return text.size() >= kShortestAtSignRun && std::all_of(text.begin(), text.end(), [](char c) { return c == '@'; });
}

}  // namespace pelmora
