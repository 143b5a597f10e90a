#pragma once
// Helpers shared by the preferences store tests: temporary folders, a small
// tmpfs for disk-full and read-only cases, bit-exact value comparison.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesBackend.hpp"

namespace boleia::prefs_test {

namespace fs = std::filesystem;

// Bit-exact: NaN equals the same NaN, 0.0 differs from -0.0.
inline bool sameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

inline std::string describe(const PrefValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return "int " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "float %g (0x%08x)", static_cast<double>(*f),
                  std::bit_cast<std::uint32_t>(*f));
    return buf;
  }
  return "string \"" + std::get<std::string>(v) + "\"";
}

// "k" + number, built by appending (GCC 12 warns wrongly about
// literal + std::string at -O3).
inline std::string numbered(std::string_view prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "boleia-prefs-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A tmpfs of a given size mounted on a fresh temporary folder (needs root).
class TmpfsDir {
 public:
  explicit TmpfsDir(std::size_t bytes) {
    const std::string opts = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, opts.c_str()) != 0)
      error_ = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
    else
      mounted_ = true;
  }
  ~TmpfsDir() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  TmpfsDir(const TmpfsDir&) = delete;
  TmpfsDir& operator=(const TmpfsDir&) = delete;

  bool ok() const { return mounted_; }
  const std::string& error() const { return error_; }
  const fs::path& path() const { return dir_.path(); }

  bool setReadOnly(bool ro) {
    return ::mount(nullptr, dir_.path().c_str(), nullptr, MS_REMOUNT | (ro ? MS_RDONLY : 0), nullptr) == 0;
  }

  // Fills the file system up to the last byte with one file.
  void fill() {
    const int fd = ::open((dir_.path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("filler open failed");
    std::vector<char> chunk(64 * 1024, 'f');
    for (std::size_t size = chunk.size(); size >= 512; size /= 2)
      while (::write(fd, chunk.data(), size) == static_cast<ssize_t>(size)) {
      }
    ::close(fd);
  }
  // Gives back this many bytes of the filler.
  void release(std::size_t bytes) {
    const fs::path filler = dir_.path() / "filler";
    const auto size = fs::file_size(filler);
    fs::resize_file(filler, size > bytes ? size - bytes : 0);
  }
  void removeFiller() { fs::remove(dir_.path() / "filler"); }

 private:
  TempDir dir_;
  bool mounted_ = false;
  std::string error_;
};

inline fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in a folder whose name contains the fragment.
inline std::vector<fs::path> filesContaining(const fs::path& dir, std::string_view fragment) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(fragment) != std::string::npos) out.push_back(e.path());
  return out;
}

// Hands the calls to a backend that outlives the store using it, and counts
// them: one backend can then serve several stores in turn ("reopening").
class ForwardingBackend : public PreferencesBackend {
 public:
  explicit ForwardingBackend(PreferencesBackend& target) : target_(target) {}
  std::vector<PrefEntry> load() override { return target_.load(); }
  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) override {
    target_.write(changed, deleted);
  }
  void onQuit() override { target_.onQuit(); }
  void onBackground() override { target_.onBackground(); }
  bool settle() override { return target_.settle(); }
  std::string notice() const override { return target_.notice(); }
  void noticeShown() override { target_.noticeShown(); }

 private:
  PreferencesBackend& target_;
};

// Owns a backend and counts the write attempts that reach it.
class CountingBackend : public PreferencesBackend {
 public:
  explicit CountingBackend(std::unique_ptr<PreferencesBackend> inner, int* attempts)
      : inner_(std::move(inner)), attempts_(attempts) {}
  std::vector<PrefEntry> load() override { return inner_->load(); }
  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) override {
    ++*attempts_;
    inner_->write(changed, deleted);
  }
  void onQuit() override { inner_->onQuit(); }
  void onBackground() override { inner_->onBackground(); }
  bool settle() override { return inner_->settle(); }
  std::string notice() const override { return inner_->notice(); }
  void noticeShown() override { inner_->noticeShown(); }

 private:
  std::unique_ptr<PreferencesBackend> inner_;
  int* attempts_;
};

}  // namespace boleia::prefs_test
