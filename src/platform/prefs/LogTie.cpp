#include "platform/prefs/LogTie.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/prefs/StoreFiles.hpp"

namespace boleia::prefs_tie {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kWalMagicLittle = 0x377f0682;  // checksums in little-endian words
constexpr std::uint32_t kWalMagicBig = 0x377f0683;
constexpr std::uint32_t kWalVersion = 3007000;
// A log that moved on by more restarts than this since the record is not ours:
// the record is rewritten after every save that starts a log over.
constexpr std::uint32_t kMaxRestartsSinceRecord = 1u << 20;

std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t le32(const unsigned char* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

template <std::size_t N>
bool readPrefix(const fs::path& p, std::array<unsigned char, N>& out) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < N) {
    const ssize_t n = ::pread(fd, out.data() + done, N - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return done == N;
}

}  // namespace

std::optional<LogHeader> readLogHeader(const fs::path& wal) {
  std::array<unsigned char, 32> h{};
  if (!readPrefix(wal, h)) return std::nullopt;
  const std::uint32_t magic = be32(h.data());
  if (magic != kWalMagicLittle && magic != kWalMagicBig) return std::nullopt;
  if (be32(h.data() + 4) != kWalVersion) return std::nullopt;
  // The header checksum as SQLite computes it over the first 24 bytes.
  std::uint32_t s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < 24; i += 8) {
    const bool big = magic == kWalMagicBig;
    const std::uint32_t x0 = big ? be32(h.data() + i) : le32(h.data() + i);
    const std::uint32_t x1 = big ? be32(h.data() + i + 4) : le32(h.data() + i + 4);
    s1 += x0 + s2;
    s2 += x1 + s1;
  }
  if (s1 != be32(h.data() + 24) || s2 != be32(h.data() + 28)) return std::nullopt;
  return LogHeader{be32(h.data() + 12), be32(h.data() + 16), be32(h.data() + 20)};
}

std::optional<std::uint32_t> readStoreId(const fs::path& db) {
  std::array<unsigned char, 100> h{};
  if (!readPrefix(db, h)) return std::nullopt;
  if (std::memcmp(h.data(), "SQLite format 3", 16) != 0) return std::nullopt;
  return be32(h.data() + 68);
}

std::optional<Record> readRecord(const fs::path& file) {
  const auto text = prefs_files::readSmallFile(file, 256);
  if (!text) return std::nullopt;
  Record r;
  char state[8] = {};
  unsigned id = 0, seq = 0, s1 = 0, s2 = 0;
  int used = 0;
  if (std::sscanf(text->c_str(), "boleia-prefs-log 1 %8x %7s %8x %8x %8x\n%n", &id, state, &seq, &s1, &s2,
                  &used) != 5 ||
      static_cast<std::size_t>(used) != text->size())
    return std::nullopt;
  if (std::strcmp(state, "fresh") == 0)
    r.state = Record::State::Fresh;
  else if (std::strcmp(state, "next") == 0)
    r.state = Record::State::Next;
  else if (std::strcmp(state, "log") == 0)
    r.state = Record::State::Log;
  else
    return std::nullopt;
  r.storeId = id;
  r.header = {seq, s1, s2};
  return r;
}

bool writeRecord(const fs::path& file, const Record& r) {
  char buf[96];
  const int n = std::snprintf(buf, sizeof buf, "boleia-prefs-log 1 %08x %s %08x %08x %08x\n", r.storeId,
                              r.state == Record::State::Fresh  ? "fresh"
                              : r.state == Record::State::Next ? "next"
                                                               : "log",
                              r.header.sequence, r.header.salt1, r.header.salt2);
  return n > 0 && prefs_files::replaceFile(file, std::string_view(buf, static_cast<std::size_t>(n)), true);
}

Verdict judge(const fs::path& db, const fs::path& wal, const std::optional<Record>& record) {
  std::error_code ec;
  if (!prefs_files::fileExists(wal)) return Verdict::NoLog;
  const auto size = fs::file_size(wal, ec);
  if (!ec && size == 0) return Verdict::NoLog;
  // Not an SQLite file: the store's own check finds it damaged, and the log
  // is set aside with it.
  const auto id = readStoreId(db);
  if (!id) return Verdict::Ours;
  const auto header = readLogHeader(wal);
  if (!header) return Verdict::Unreadable;
  if (!record) return *id == 0 ? Verdict::Ours : Verdict::Foreign;  // id 0: a store from before the record
  if (record->storeId != *id) return Verdict::Foreign;
  if (record->state == Record::State::Fresh) return Verdict::MarkerOnly;
  if (record->state == Record::State::Log && *header == record->header) return Verdict::Ours;
  const std::uint32_t restarts = header->sequence - record->header.sequence;
  const std::uint32_t least = record->state == Record::State::Next ? 0 : 1;
  if (restarts >= least && restarts <= kMaxRestartsSinceRecord &&
      header->salt1 - record->header.salt1 == restarts)
    return Verdict::Ours;
  return Verdict::Foreign;
}

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::NoLog:
      return "no log";
    case Verdict::Ours:
      return "its own log";
    case Verdict::MarkerOnly:
      return "a log with no game data";
    case Verdict::Unreadable:
      return "a log with no valid header";
    case Verdict::Foreign:
      return "the log of another store";
  }
  return "?";
}

}  // namespace boleia::prefs_tie
