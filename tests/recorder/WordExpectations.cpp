/*
 * Checks a line reader's words against wanted ones, naming the word and listing every word in each
 * failure message; numbers are compared only when one is wanted.
 */
#include "WordExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pelmora::test {

std::string DescribeWords(const TDataWords& words)
{
    std::ostringstream text;
    // Twelve significant digits, so numbers that differ past the default six still print
    // differently.
    text.precision(12);
    for (int i = 0; i < words.Count(); ++i)
        text << words[i].Index << " '" << words[i].Text << "' " << (words[i].Number.Valid ? "" : "invalid ")
             << words[i].Number.Value << "; ";
    return text.str();
}

void ExpectWords(const TDataWords& words, const std::vector<TWantWord>& want, const std::string& where,
                 double tolerance)
{
    // ASSERT returns at once on a count mismatch, so want is never indexed past its end.
    ASSERT_EQ(words.Count(), static_cast<int>(want.size())) << where << ": " << DescribeWords(words);
    for (int i = 0; i < words.Count(); ++i) {
        const TWantWord& w = want[static_cast<std::size_t>(i)];
        const TDataWord& word = words[i];
        SCOPED_TRACE(where + ", word " + std::to_string(i + 1) + ": " + DescribeWords(words));
        EXPECT_EQ(word.Index, w.Index);
        EXPECT_EQ(word.Text, w.Text);
        EXPECT_EQ(word.Number.Valid, w.Number.has_value());
        if (!w.Number)
            continue;
        if (tolerance > 0) {
            // Relative bound with a floor of 1: want 250 with tolerance 1e-6 allows 2.5e-4, and
            // want 0.2 allows 1e-6.
            EXPECT_NEAR(word.Number.Value, *w.Number, tolerance * std::max(1.0, std::fabs(*w.Number)));
        } else {
            EXPECT_DOUBLE_EQ(word.Number.Value, *w.Number);
        }
    }
}

}  // namespace pelmora::test
