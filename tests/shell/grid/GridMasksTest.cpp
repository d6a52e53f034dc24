/*
 * Checks the named input masks: each case looks up a mask by name and asks MaskAccepts whether it
 * takes a text, and a second test checks the table's size, its first and last names, the null
 * result for an unknown name, and how ApplyMaskCase forces a text's case.
 */
#include "shell/grid/GridMasks.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace
{

struct MaskCase
{
    const char* Mask;
    const char* Text;
    bool Accepted;
};

// The integer mask refuses a decimal point. The double mask takes both a point and a comma, but
// not two separators or letters. The angle mask takes plain, degree-minute-second and
// unit-suffixed forms. The date mask takes two-digit and four-digit years but not three, and an
// empty text passes the double mask.
const MaskCase kMaskCases[] = {
    {kMaskInteger, "-125", true},
    {kMaskInteger, "12.5", false},
    {kMaskDouble, "-12.5", true},
    {kMaskDouble, "12,5", true},
    {kMaskDouble, "1.2.3", false},
    {kMaskDouble, "12a", false},
    {kMaskUpperCaseText, "Quota", true},
    {kMaskUpperCaseText, "Q1", false},
    {kMaskUpperCase, "p 12/a", true},
    {kMaskAngle, "123.4567", true},
    {kMaskAngle, "-12d30'15.5\"", true},
    {kMaskAngle, "100.5c", true},
    {kMaskAngle, "abc", false},
    {kMaskNumOrderText, "P12 ovest", true},
    {kMaskDate, "13/12/2026", true},
    {kMaskDate, "13/12/26", true},
    {kMaskDate, "13/12/226", false},
    {kMaskDouble, "", true},
};

TEST(GridMasksTest, EachMaskAcceptsWhatItIsFor)
{
    for (const MaskCase& c : kMaskCases) {
        const TGridMask* mask = FindGridMask(QString::fromLatin1(c.Mask));
        ASSERT_NE(mask, nullptr) << c.Mask;
        EXPECT_EQ(MaskAccepts(*mask, QString::fromUtf8(c.Text)), c.Accepted) << c.Mask << " on \"" << c.Text << '"';
    }
}

TEST(GridMasksTest, TenMasksInTheirOrderAndCaseForcing)
{
    // ApplyMaskCase leaves a text unchanged for a mask that forces no case, as the double mask's
    // "1,5" shows.
    ASSERT_EQ(GridMasks().size(), 10u);
    EXPECT_EQ(GridMasks().front().Name, QString::fromLatin1(kMaskInteger));
    EXPECT_EQ(GridMasks().back().Name, QString::fromLatin1(kMaskDate));
    EXPECT_EQ(FindGridMask(QStringLiteral("NO_SUCH_MASK")), nullptr);
    EXPECT_EQ(ApplyMaskCase(*FindGridMask(kMaskUpperCase), QStringLiteral("p12a")), QStringLiteral("P12A"));
    EXPECT_EQ(ApplyMaskCase(*FindGridMask(kMaskLowerCaseText), QStringLiteral("QUOTA")), QStringLiteral("quota"));
    EXPECT_EQ(ApplyMaskCase(*FindGridMask(kMaskDouble), QStringLiteral("1,5")), QStringLiteral("1,5"));
}

}  // namespace
}  // namespace pelmora
