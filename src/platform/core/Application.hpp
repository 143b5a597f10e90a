#pragma once
// The application as the game sees it: quitting, outbound links, the
// persistent data folder and the frame-rate target.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boleia {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool open(const std::string& url) = 0;
};

// Keeps the addresses it was asked to open (headless runs and tests).
class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class Application {
 public:
  Application();
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens http and https addresses only; anything else is refused.
  bool openUrl(std::string_view url);
  static bool isWebAddress(std::string_view url);
  void setUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
  UrlOpener& urlOpener() { return *opener_; }

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  void setPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

 private:
  bool quitRequested_ = false;
  int targetFrameRate_ = -1;
  std::filesystem::path dataPath_;
  std::unique_ptr<UrlOpener> opener_;
};

}  // namespace boleia
