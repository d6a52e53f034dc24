#pragma once

// The layout of the binary settings file: an 80-byte header, then tagged blocks in a fixed order,
// each [tag: 16-bit][size: 16-bit][size bytes]. Most blocks carry settings this program only keeps
// for the file to round-trip; their default images are built here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Folders written into the default text blocks, already in the file's 8-bit code page.
struct TCfgFolders
{
    std::string ProgramFolder;
    std::string DataPath;
    std::string PregeoFolder;
    std::string FontsFolder;
    std::string TemplateFolder;
    std::string ProgramFilesFolder;
};

struct TCfgBlockShape
{
    std::int16_t Tag;
    std::int16_t Size;
};

inline constexpr int kCfgBlockCount = 87;
inline constexpr int kCfgHeaderSize = 80;

// Positions (0-based, in file order) of the blocks the program reads itself.
inline constexpr int kCfgProgramFolderBlock = 43;  // tag 44
inline constexpr int kCfgDataPathBlock = 44;       // tag 45
inline constexpr int kCfgLastFolderBlock = 46;     // tag 47
inline constexpr int kCfgRecorderArrayBlock = 58;  // tag 58
inline constexpr int kCfgClearedOnLoadBlock = 84;  // tag 84, always empty after loading

const std::array<TCfgBlockShape, kCfgBlockCount>& CfgBlockLayout();

// The default image of the block at a position, exactly its size.
std::vector<std::uint8_t> DefaultCfgBlockImage(int position, const TCfgFolders& folders);

// The 80-byte header: the file's title padded with blanks to 78 characters, a 0 and a Ctrl-Z.
std::string CfgHeader();

}  // namespace pelmora
