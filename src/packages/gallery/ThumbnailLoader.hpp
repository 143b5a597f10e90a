#pragma once
// Thumbnails for the picture dialog, made on a thread of their own so that a
// page of twelve-megapixel photos never holds up a frame. Ask for a page's
// files; take the pictures as they come, each with the slot it was asked
// for. A new request drops what is left of the one before.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace boleia {
class Texture;
}

namespace boleia::gallery {

class ThumbnailLoader {
 public:
  static constexpr int kSide = 96;  // the longest side of a thumbnail, in pixels

  struct Ready {
    std::size_t slot = 0;
    std::shared_ptr<Texture> picture;  // null when the file could not be read
  };

  ThumbnailLoader();
  ~ThumbnailLoader();
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

  // `files[i]` empty: nothing for slot i.
  void request(std::vector<std::filesystem::path> files);
  // Moves the thumbnails made since the last call into `out` (cleared first).
  void take(std::vector<Ready>& out);
  // Whether the last request still has files to read (for tests and the dump).
  bool busy() const;

  // One file's thumbnail, on the calling thread.
  static std::shared_ptr<Texture> make(const std::filesystem::path& file);

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::filesystem::path> pending_;  // by slot; done ones emptied
  std::size_t next_ = 0;
  std::uint64_t generation_ = 0;
  bool working_ = false;
  bool stop_ = false;
  std::vector<Ready> ready_;
  std::thread thread_;
};

}  // namespace boleia::gallery
