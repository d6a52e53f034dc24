#pragma once

// An instrument on the far end of a fake line that says what the fuzz input tells it. The input is
// cut into chunks at kChunkSeparator: the first chunk is the target's own (its options), the second
// is what the instrument sends before anything is written to it, and each further chunk is its answer
// to the next write, 10 ms later. Once the chunks are spent the instrument is silent; the virtual clock
// makes its silences cost nothing.

#include "FuzzInput.h"
#include "platform/FakeSerialLink.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmora::fuzz {

// Two bytes that 7-bit instrument data never hold.
inline constexpr std::string_view kChunkSeparator = "\xFF\xFE";

// The input cut at every kChunkSeparator.
std::vector<std::string_view> SplitChunks(TInput input);

// The places in the input of the bytes of its chunks from `firstChunk` on (0 is the first), without
// the separators: the bytes a peer sends, one stream as the line delivers them, for a custom mutator to
// reach.
std::vector<std::size_t> PlacesFromChunk(TInput input, std::size_t firstChunk);

// Takes the second chunk out of `chunks` (a file the target sends or reads) and returns it; empty when
// the input has one chunk only.
std::string_view TakeFileChunk(std::vector<std::string_view>& chunks);

class TFuzzPeer
{
public:
    // The instrument's chunks: every chunk of the input after the first.
    explicit TFuzzPeer(std::vector<std::string_view> chunks);

    // Plays the instrument on `line`: the unasked chunk at once, an answer to each write.
    void Drive(TFakeSerialLink& line);
    // Bytes the instrument sends in all.
    std::size_t Bytes() const { return mBytes; }

private:
    std::vector<std::string_view> mChunks;
    std::size_t mNext = 0;
    std::size_t mBytes = 0;
};

}  // namespace pelmora::fuzz
