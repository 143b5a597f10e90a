/*
 * Turns a list of files into small textures on one worker thread, one file at a time. request()
 * replaces the list and wakes run(), which works through the slots in order and queues results in
 * ready_ until take() collects them. The mutex guards that shared state but is released while a
 * file is decoded, so callers don't wait for a picture.
 */
#include "packages/gallery/ThumbnailLoader.hpp"

#include "platform/image/ImageCodec.hpp"
#include "platform/image/ImageScale.hpp"
#include "platform/os/AtomicFile.hpp"
#include "platform/render/Texture.hpp"

namespace boleia::gallery {

ThumbnailLoader::ThumbnailLoader() : thread_([this] { run(); }) {}

ThumbnailLoader::~ThumbnailLoader() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Waits for a file already being decoded; files not yet started are dropped.
  thread_.join();
}

void ThumbnailLoader::request(std::vector<std::filesystem::path> files) {
  {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(files);
    next_ = 0;
    ++generation_;
    ready_.clear();
  }
  wake_.notify_all();
}

void ThumbnailLoader::take(std::vector<Ready>& out) {
  out.clear();
  const std::lock_guard lock(mutex_);
  out.swap(ready_);
}

bool ThumbnailLoader::busy() const {
  const std::lock_guard lock(mutex_);
  // working_ covers the file in hand, whose slot next_ has already passed.
  return working_ || next_ < pending_.size();
}

std::shared_ptr<Texture> ThumbnailLoader::make(const std::filesystem::path& file) {
  // The same checks as a skin: size cap, magic bytes, a pixel budget read
  // from the header before anything is decoded.
  ImageLimits limits;
  limits.warningsAreErrors = true;
  limits.decodeAtLeast = kSide;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!readWholeFile(file, bytes, limits.maxFileBytes, error)) return nullptr;
  std::shared_ptr<Texture> picture =
      decodeImage(bytes, file.filename().string(), error, ImageFormat::Unknown, limits);
  return picture ? downscaleToFit(picture, kSide) : nullptr;
}

void ThumbnailLoader::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || next_ < pending_.size(); });
    if (stop_) return;
    const std::size_t slot = next_++;
    const std::filesystem::path file = pending_[slot];
    if (file.empty()) continue;
    const std::uint64_t asked = generation_;
    working_ = true;
    lock.unlock();
    std::shared_ptr<Texture> picture = make(file);
    lock.lock();
    working_ = false;
    // A request made during decoding raised generation_, so this result's slot belongs to the old
    // list and is dropped.
    if (asked == generation_) ready_.push_back({slot, std::move(picture)});
  }
}

}  // namespace boleia::gallery
