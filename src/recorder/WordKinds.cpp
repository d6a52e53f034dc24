#include "recorder/WordKinds.h"

#include <array>

namespace pelmora {
namespace {

// Angles: horizontal and vertical angles, orientation, backsight angles, the horizontal-angle
// correction, station latitude and longitude.
constexpr int kAngles[] = {21, 22, 221, 317, 318, 321, 324, 325, 421, 581, 582};
// Lengths: distances, height differences, heights, coordinates, offsets and set-up values.
constexpr int kLengths[] = {31,  32,  33,  43,  44,  45,  81,  82,  83,  84,  85,  86,  87,  88,  233, 244,
                            281, 282, 283, 331, 332, 333, 334, 335, 336, 361, 362, 363, 383, 483, 583};
// Values of other kinds: the prism constant in millimetres and the values of the auxiliary row.
constexpr int kOtherValues[] = {30, 584, 631, 632, 633, 634, 635, 636, 681, 682, 683, 684};

// One lookup table for every index a word may have.
constexpr int kIndexCount = 1000;

constexpr std::array<TWordKind, kIndexCount> MakeKinds()
{
    std::array<TWordKind, kIndexCount> kinds{};
    kinds.fill(TWordKind::Text);
    for (const int index : kAngles)
        kinds[index] = TWordKind::Angle;
    for (const int index : kLengths)
        kinds[index] = TWordKind::Length;
    for (const int index : kOtherValues)
        kinds[index] = TWordKind::OtherValue;
    return kinds;
}

constexpr std::array<TWordKind, kIndexCount> kKinds = MakeKinds();

}  // namespace

TWordKind KindOfWord(int index)
{
    return index >= 0 && index < kIndexCount ? kKinds[static_cast<std::size_t>(index)] : TWordKind::Text;
}

}  // namespace pelmora
