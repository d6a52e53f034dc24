// The fuzz targets without libFuzzer (any compiler, e.g. the sanitizer build's): each input named on
// the command line, or each file of a folder named, goes once through the target. CI replays the seeds
// and the kept inputs this way; `tools/run-fuzzers.sh <seconds>` fuzzes with clang's libFuzzer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& named)
{
    if (!fs::is_directory(named))
        return {named};
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(named))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

bool Replay(const fs::path& input)
{
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A copy of its own, so that reading past the end of the input is caught.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copy.empty() ? nullptr : copy.data(), copy.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    bool readable = true;
    for (int index = 1; index < argc; ++index) {
        if (argv[index][0] == '-')  // a libFuzzer option: nothing to do here
            continue;
        for (const fs::path& input : InputsOf(argv[index])) {
            readable = Replay(input) && readable;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return readable ? 0 : 1;
}
