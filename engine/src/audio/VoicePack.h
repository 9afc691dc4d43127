#pragma once

#include <string>
#include <vector>

namespace engine {

/// One file of a voice pack: its path relative to the speech data folder, and its bytes.
struct VoicePackFile {
    std::string path;
    std::string bytes;
};

/// Reads a voice pack: a series of records, each a relative path and a decimal size on a line of their own, then
/// that many bytes. Returns false (and no files) for a damaged pack or a path that would leave the folder.
bool parseVoicePack(const std::string& pack, std::vector<VoicePackFile>& files);

/// Writes the files of `pack` under the folder `root` (made as needed); false when the pack is damaged or a
/// file cannot be written.
bool installVoicePack(const std::string& pack, const std::string& root);

} // namespace engine
