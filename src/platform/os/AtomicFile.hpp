#pragma once
// Whole files read and written safely: a write goes to a temporary file
// beside the target, is flushed to disk and then renamed over it, so the
// target is either the old file or the new one, never half of either.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace boleia {

// False with `error` set; the target is left as it was.
bool writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string& error);

// The whole file; a file larger than `maxBytes` is refused before it is read.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::int64_t maxBytes,
                   std::string& error);

}  // namespace boleia
