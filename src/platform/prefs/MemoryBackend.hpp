#pragma once
// A backend that keeps the "stored" values in memory: for tests and for a
// session that must not touch the disk. It can be told to fail its writes,
// which is how the store's failure handling is exercised.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/PreferencesBackend.hpp"

namespace boleia {

class MemoryBackend : public PreferencesBackend {
 public:
  struct WriteCall {
    std::vector<PrefEntry> changed;
    std::vector<std::string> deleted;
  };

  MemoryBackend() = default;
  explicit MemoryBackend(std::vector<PrefEntry> initial);

  std::vector<PrefEntry> load() override;
  void write(const std::vector<PrefEntry>& changed, const std::vector<std::string>& deleted) override;
  void onQuit() override { ++quitCalls_; }
  void onBackground() override { ++backgroundCalls_; }
  bool settle() override {
    ++settleCalls_;
    return settles_;
  }
  std::string notice() const override { return notice_; }
  void noticeShown() override { ++noticeShownCalls_; }

  // Test controls.
  void failWrites(std::optional<PrefsErrorKind> kind) { failWith_ = kind; }
  void failLoad(std::optional<PrefsErrorKind> kind) { failLoadWith_ = kind; }
  void setNotice(std::string text) { notice_ = std::move(text); }
  // Whether settle() reports the store settled (true unless told otherwise).
  void setSettles(bool settles) { settles_ = settles; }

  const std::map<std::string, PrefValue, std::less<>>& stored() const { return stored_; }
  // Successful writes only; failed attempts are counted apart.
  const std::vector<WriteCall>& writes() const { return writes_; }
  int failedWrites() const { return failedWrites_; }
  int quitCalls() const { return quitCalls_; }
  int backgroundCalls() const { return backgroundCalls_; }
  int settleCalls() const { return settleCalls_; }
  int noticeShownCalls() const { return noticeShownCalls_; }

 private:
  std::map<std::string, PrefValue, std::less<>> stored_;
  std::vector<WriteCall> writes_;
  std::optional<PrefsErrorKind> failWith_;
  std::optional<PrefsErrorKind> failLoadWith_;
  std::string notice_;
  int failedWrites_ = 0;
  int quitCalls_ = 0;
  int backgroundCalls_ = 0;
  bool settles_ = true;
  int settleCalls_ = 0;
  int noticeShownCalls_ = 0;
};

}  // namespace boleia
