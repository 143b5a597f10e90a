/*
 * Implements load and write on a map, with switches that make either of them throw.
 */
#include "platform/prefs/MemoryBackend.hpp"

namespace boleia {

MemoryBackend::MemoryBackend(std::vector<PrefEntry> initial) {
  // When a key appears twice, the later entry wins.
  for (auto& e : initial) stored_.insert_or_assign(std::move(e.key), std::move(e.value));
}

std::vector<PrefEntry> MemoryBackend::load() {
  if (failLoadWith_) throw PrefsError(*failLoadWith_, "memory backend told to fail its load");
  std::vector<PrefEntry> out;
  out.reserve(stored_.size());
  for (const auto& [key, value] : stored_) out.push_back({key, value});
  return out;
}

void MemoryBackend::write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) {
  // Tested before anything changes, so a failed write leaves the stored values untouched.
  if (failWith_) {
    ++failedWrites_;
    throw PrefsError(*failWith_, "memory backend told to fail its writes");
  }
  // Deletions go first: a key in both lists ends up stored.
  for (const auto& key : deleted) stored_.erase(key);
  for (const auto& e : changed) stored_.insert_or_assign(e.key, e.value);
  writes_.push_back({changed, deleted});
}

}  // namespace boleia
