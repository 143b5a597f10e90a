/*
 * Decides whether the write-ahead log found beside a database belongs to it. judge() weighs the id
 * in the database header, the header of the log and the record that RecordFile::read() returned,
 * and the caller passes that state and record in. The headers are read as plain bytes with POSIX
 * calls, without opening the database through SQLite. RecordFile::write() and read() hold the same
 * line format in two places, kRecordFormat and the sscanf pattern, which have to change together.
 */
#include "platform/prefs/LogTie.hpp"

#include <fcntl.h>
#include <sys/stat.h>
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

// Most significant byte first, the order of SQLite's header fields: 37 7f 06 82 reads as
// 0x377f0682.
std::uint32_t be32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t le32(const unsigned char* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// pread may return fewer bytes than asked, hence the loop. It takes its own offset, so the
// descriptor's file position does not move. End of file and errors both end the loop, and a file
// shorter than N bytes gives false.
template <std::size_t N>
bool readPrefixAt(int fd, std::array<unsigned char, N>& out) {
  std::size_t done = 0;
  while (done < N) {
    const ssize_t n = ::pread(fd, out.data() + done, N - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done == N;
}

template <std::size_t N>
bool readPrefix(const fs::path& p, std::array<unsigned char, N>& out) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = readPrefixAt(fd, out);
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<LogHeader> readLogHeader(const fs::path& wal) {
  const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto h = readLogHeader(fd);
  ::close(fd);
  return h;
}

// The descriptor stays open and belongs to the caller; the overload taking a path closes its own.
std::optional<LogHeader> readLogHeader(int fd) {
  std::array<unsigned char, 32> h{};
  if (!readPrefixAt(fd, h)) return std::nullopt;
  const std::uint32_t magic = be32(h.data());
  if (magic != kWalMagicLittle && magic != kWalMagicBig) return std::nullopt;
  if (be32(h.data() + 4) != kWalVersion) return std::nullopt;
  // The header checksum as SQLite computes it over the first 24 bytes.
  std::uint32_t s1 = 0, s2 = 0;
  // Three pairs of words, each sum feeding the next, with unsigned wraparound as part of the
  // algorithm. The magic picks the byte order of the summed words, while the stored sums are
  // big-endian either way.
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
  // Sixteen bytes compare the 15 characters and the literal's closing zero, which is part of the
  // file signature.
  if (std::memcmp(h.data(), "SQLite format 3", 16) != 0) return std::nullopt;
  return be32(h.data() + 68);
}

namespace {

// FNV-1a over the line before its checksum.
std::uint32_t lineSum(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

constexpr const char* kRecordFormat = "boleia-prefs-log 1 %08x %-5s %08x %08x %08x ";

const char* stateName(Record::State s) {
  switch (s) {
    case Record::State::Fresh:
      return "fresh";
    case Record::State::Next:
      return "next";
    case Record::State::Log:
      break;
  }
  return "log";
}

}  // namespace

// Only write() opens the descriptor, so it is still -1 if nothing was written.
RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::State RecordFile::read(Record& out) const {
  // Kept apart from Unreadable because judge() draws different conclusions from the two.
  if (!prefs_files::fileExists(path_)) return State::Absent;
  const auto text = prefs_files::readSmallFile(path_, 256);
  if (!text) return State::Unreadable;
  char state[8] = {};
  unsigned id = 0, seq = 0, s1 = 0, s2 = 0, sum = 0;
  int body = 0, used = 0;
  // The %n conversions do not count towards the six. The first marks where the checksum starts
  // (61), the second the end of the line (70), so trailing bytes make the record unreadable. The
  // space after %5s also swallows the padding. The count is tested first, since the offsets mean
  // nothing after a failed match.
  if (std::sscanf(text->c_str(), "boleia-prefs-log 1 %8x %5s %8x %8x %8x %n%8x\n%n", &id, state, &seq, &s1,
                  &s2, &body, &sum, &used) != 6 ||
      static_cast<std::size_t>(used) != text->size() ||
      lineSum(std::string_view(*text).substr(0, static_cast<std::size_t>(body))) != sum)
    return State::Unreadable;
  // Nothing is stored in out before this point, so a refused line leaves it as it was.
  if (std::strcmp(state, "fresh") == 0)
    out.state = Record::State::Fresh;
  else if (std::strcmp(state, "next") == 0)
    out.state = Record::State::Next;
  else if (std::strcmp(state, "log") == 0)
    out.state = Record::State::Log;
  else
    return State::Unreadable;
  out.storeId = id;
  out.header = {seq, s1, s2};
  return State::Valid;
}

bool RecordFile::write(const Record& r) {
  // Opened at the first write and kept for later ones. O_NOFOLLOW makes the open fail if the path
  // is a symbolic link.
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return false;
  }
  char buf[96];
  int n = std::snprintf(buf, sizeof buf, kRecordFormat, r.storeId, stateName(r.state), r.header.sequence,
                        r.header.salt1, r.header.salt2);
  if (n <= 0) return false;
  n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "%08x\n",
                     lineSum(std::string_view(buf, static_cast<std::size_t>(n))));
  // Every line has the same length, so the new one covers the old exactly.
  if (::pwrite(fd_, buf, static_cast<std::size_t>(n), 0) != n) return false;
  // Cuts off what a longer file would leave behind the line, since read() demands that the line
  // fill the file.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size != n && ::ftruncate(fd_, n) != 0) return false;
  if (r.state == Record::State::Fresh && ::fdatasync(fd_) != 0) return false;
  return true;
}

Verdict judge(const fs::path& db, const fs::path& wal, RecordFile::State state, const Record& rec) {
  std::error_code ec;
  if (!prefs_files::fileExists(wal)) return Verdict::NoLog;
  const auto size = fs::file_size(wal, ec);
  // If the size cannot be read, the header check below decides.
  if (!ec && size == 0) return Verdict::NoLog;
  // Not an SQLite file: the store's own check finds it damaged, and the log
  // is set aside with it.
  const auto id = readStoreId(db);
  if (!id) return Verdict::Ours;
  const auto header = readLogHeader(wal);
  if (!header) return Verdict::Unreadable;
  // Id 0: a store from before the record. A record torn by a power cut cannot
  // tell either way, and a foreign log does not tear ours: take the log.
  if (state == RecordFile::State::Unreadable) return Verdict::Ours;
  if (state == RecordFile::State::Absent) return *id == 0 ? Verdict::Ours : Verdict::Foreign;
  const Record* record = &rec;
  if (record->storeId != *id) return Verdict::Foreign;
  // Comes before the header comparisons, because a fresh record holds no usable header.
  if (record->state == Record::State::Fresh) return Verdict::MarkerOnly;
  if (record->state == Record::State::Log && *header == record->header) return Verdict::Ours;
  // Unsigned subtraction handles a wrapped counter: from 0xffffffff to 1 is 2 restarts. An older
  // log, say sequence 4 against 5, gives a huge number and fails the limit.
  const std::uint32_t restarts = header->sequence - record->header.sequence;
  // After Next, the log may carry exactly the recorded numbers. After Log, zero restarts would
  // mean the same log, and the full comparison above has already ruled that out. With a recorded
  // sequence 5 and first salt 100, a log with 7 and 102 is ours, one with 7 and 103 is foreign.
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
