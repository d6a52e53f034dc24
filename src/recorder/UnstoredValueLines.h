#pragma once

// Which lines gave the values of the pending record, so that a line whose values do not reach a
// stored row is counted instead of lost in silence: a later line replaced its values before the
// record was stored, or the file ended without a point id that would store them.

#include <array>
#include <cstdint>
#include <vector>

namespace pelmora {

class TReadNotes;

// The value slots of a pending record: the observation's and the point's.
enum class TValueSlot : std::uint8_t { Hz, V, HorizDist, SlopeDist, HeightDiff, X, Y, Z, Count };

class TUnstoredValueLines
{
public:
    // Lost lines are reported there (none when it is null).
    explicit TUnstoredValueLines(TReadNotes* notes);

    void SetLine(std::int64_t line) { mLine = line; }

    // The current line has filled the slot; the line whose value it replaces is reported.
    void Filled(TValueSlot slot);
    // The pending values went into stored rows (or were set aside on purpose): nothing is lost.
    void Stored();
    // The values still pending will never be stored.
    void Abandoned();

private:
    struct TLineValues
    {
        std::int64_t Line;
        int Live;       // slots that still hold a value of the line
        bool Replaced;  // reported already
    };

    TReadNotes* mNotes;
    std::int64_t mLine = 0;
    std::array<std::int64_t, static_cast<std::size_t>(TValueSlot::Count)> mFilledBy{};  // 0: empty
    std::vector<TLineValues> mLines;  // at most one per slot
};

}  // namespace pelmora
