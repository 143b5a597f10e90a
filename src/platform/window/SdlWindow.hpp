#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context: resizable,
// high-DPI aware, windowed or desktop fullscreen, vsync where the driver
// offers it. SDL stays inside platform/window; callers see plain types.

#include <filesystem>
#include <optional>
#include <string>

namespace boleia {

struct WindowOptions {
  std::string title = "Boleia";
  int width = 1280;
  int height = 720;
  // The window's top left corner on the desktop; centred when not given.
  std::optional<int> x, y;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
};

class SdlWindow {
 public:
  // Throws std::runtime_error when there is no display or no OpenGL 3.3.
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Pixels of the framebuffer (larger than the window's size on high-DPI).
  void drawableSize(int& width, int& height) const;
  // The window's size in screen units (what is remembered).
  void windowSize(int& width, int& height) const;
  // Its top left corner on the desktop.
  void windowPosition(int& x, int& y) const;

  // The largest window made where there is no real display (the offscreen
  // driver), which stands in for the usable bounds of one.
  static constexpr int kMaxOffscreenWidth = 3840;
  static constexpr int kMaxOffscreenHeight = 2160;
  static constexpr int kMinWidth = 320;
  static constexpr int kMinHeight = 200;
  void swap();
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  // A new size for the window (windowed), fitted to the usable bounds of
  // its display and kept on it; nothing while fullscreen.
  void setSize(int width, int height);
  bool vsync() const { return vsync_; }
  void setVsync(bool on);
  // A text box is being edited: text events and the on-screen keyboard.
  void setTextInput(bool on);
  // "llvmpipe (...)": the GL renderer's name.
  std::string rendererName() const;
  std::string videoDriver() const;

  // Drops the waiting events (a benchmark that reads none).
  static void discardEvents();

  // SDL's folder for the player's data on this platform (created).
  static std::filesystem::path preferencesFolder();

 private:
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool textInput_ = false;
};

}  // namespace boleia
