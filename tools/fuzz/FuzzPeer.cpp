/*
 * Cuts a fuzz input into chunks at a two-byte separator and plays the chunks after the first as an
 * instrument on a fake line. The instrument sends one chunk straight away, then the next chunk 10
 * ms after each write. The chunks are views into the input, so the input must outlive them and the
 * peer.
 */
#include "FuzzPeer.h"

#include <chrono>

namespace pelmora::fuzz {

std::vector<std::string_view> SplitChunks(TInput input)
{
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    std::vector<std::string_view> chunks;
    std::size_t start = 0;
    // The search restarts after each separator, so separators never overlap. For example,
    // "A\xFF\xFEB\xFF\xFE" splits into "A", "B" and "".
    for (std::size_t at = bytes.find(kChunkSeparator); at != std::string_view::npos;
         at = bytes.find(kChunkSeparator, start)) {
        chunks.push_back(bytes.substr(start, at - start));
        start = at + kChunkSeparator.size();
    }
    chunks.push_back(bytes.substr(start));
    return chunks;
}

std::vector<std::size_t> PlacesFromChunk(TInput input, std::size_t firstChunk)
{
    std::vector<std::size_t> places;
    std::size_t chunk = 0;
    for (std::size_t at = 0; at < input.size(); ++at) {
        // This matches the separators the same way SplitChunks finds them. For example,
        // "ab\xFF\xFEcd" with firstChunk 1 gives places 4 and 5.
        if (at + 1 < input.size() && input[at] == static_cast<std::uint8_t>(kChunkSeparator[0]) &&
            input[at + 1] == static_cast<std::uint8_t>(kChunkSeparator[1])) {
            ++chunk;
            ++at;
        } else if (chunk >= firstChunk) {
            places.push_back(at);
        }
    }
    return places;
}

std::string_view TakeFileChunk(std::vector<std::string_view>& chunks)
{
    if (chunks.size() < 2)
        return {};
    const std::string_view file = chunks[1];
    // The chunks that followed shift down by one.
    chunks.erase(chunks.begin() + 1);
    return file;
}

TFuzzPeer::TFuzzPeer(std::vector<std::string_view> chunks) : mChunks(std::move(chunks))
{
    if (!mChunks.empty())
        mChunks.erase(mChunks.begin());
    // This counts every remaining chunk, whether or not it is ever sent.
    for (const std::string_view chunk : mChunks)
        mBytes += chunk.size();
}

void TFuzzPeer::Drive(TFakeSerialLink& line)
{
    if (mNext < mChunks.size())
        line.PeerSends(mChunks[mNext++]);
    // Each write releases at most one chunk. The callback holds references to the peer and the
    // line, and mNext carries over if Drive is called on another line.
    line.OnWritten([this, &line](std::string_view) {
        if (mNext < mChunks.size())
            line.PeerSends(mChunks[mNext++], std::chrono::milliseconds(10));
    });
}

}  // namespace pelmora::fuzz
