#include "platform/window/SdlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace boleia {

namespace {
SDL_Window* win(void* w) {
  return static_cast<SDL_Window*>(w);
}

// Where the window may go: the usable bounds (without task bars) of every
// display, or one of the largest window's size where no real display is.
std::vector<SDL_Rect> usableAreas() {
  std::vector<SDL_Rect> out;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") {
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect r{};
      if (SDL_GetDisplayUsableBounds(d, &r) == 0 && r.w > 0 && r.h > 0) out.push_back(r);
    }
  }
  if (out.empty()) out.push_back({0, 0, SdlWindow::kMaxOffscreenWidth, SdlWindow::kMaxOffscreenHeight});
  return out;
}

long long overlap(const SDL_Rect& a, const SDL_Rect& b) {
  const long long w = std::min<long long>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const long long h = std::min<long long>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// A remembered size and place made to fit: the size within the usable
// bounds of the display that shows most of the window (the first display
// when none shows any of it), the window wholly on that display.
struct Placement {
  int x, y, w, h;
  bool centred;
};
Placement fit(const WindowOptions& o) {
  const auto areas = usableAreas();
  Placement p{0, 0, o.width, o.height, !(o.x && o.y)};
  std::size_t on = 0;
  if (!p.centred) {
    const SDL_Rect asked{*o.x, *o.y, std::max(o.width, 1), std::max(o.height, 1)};
    long long best = 0;
    for (std::size_t i = 0; i < areas.size(); ++i)
      if (const long long a = overlap(asked, areas[i]); a > best) best = a, on = i;
    if (best == 0) p.centred = true;  // off every display: back to the middle of the first
  }
  const SDL_Rect& area = areas[on];
  p.w = std::clamp(o.width, std::min(SdlWindow::kMinWidth, area.w), area.w);
  p.h = std::clamp(o.height, std::min(SdlWindow::kMinHeight, area.h), area.h);
  if (p.centred) {
    p.x = area.x + (area.w - p.w) / 2;
    p.y = area.y + (area.h - p.h) / 2;
  } else {
    p.x = std::clamp(*o.x, area.x, area.x + area.w - p.w);
    p.y = std::clamp(*o.y, area.y, area.y + area.h - p.h);
  }
  return p;
}
}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is a finger, not also a mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const Placement place = fit(options);
  window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("cannot open the window: " + why);
  }
  context_ = SDL_GL_CreateContext(win(window_));
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(win(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("no OpenGL 3.3 context: " + why);
  }
  SDL_SetWindowMinimumSize(win(window_), kMinWidth, kMinHeight);
  fullscreen_ = options.fullscreen;
  setVsync(options.vsync);
  SDL_StopTextInput();
}

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(win(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(win(window_), &width, &height);
}

void SdlWindow::windowSize(int& width, int& height) const {
  SDL_GetWindowSize(win(window_), &width, &height);
}

void SdlWindow::windowPosition(int& x, int& y) const {
  SDL_GetWindowPosition(win(window_), &x, &y);
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(win(window_));
  // An offscreen surface presents nothing, so its swap hands the driver no
  // work: the software rasterizer then keeps queueing every frame's commands
  // and buffers (gigabytes in a minute). Flushing here ends each frame's work
  // on any surface; after a real swap it costs nothing.
  glFlush();
}

void SdlWindow::setFullscreen(bool on) {
  // The flag changes only when SDL reports success (0), so fullscreen() keeps telling the real
  // mode.
  if (SDL_SetWindowFullscreen(win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::setSize(int width, int height) {
  if (fullscreen_ || width <= 0 || height <= 0) return;
  WindowOptions o;
  o.width = width, o.height = height;
  int x = 0, y = 0;
  SDL_GetWindowPosition(win(window_), &x, &y);
  o.x = x, o.y = y;
  const Placement place = fit(o);
  SDL_SetWindowSize(win(window_), place.w, place.h);
  SDL_SetWindowPosition(win(window_), place.x, place.y);
}

// SDL returns 0 on success. When switching off fails, the != 0 test leaves vsync_ true, since the
// old interval is still in force.
void SdlWindow::setVsync(bool on) {
  // Adaptive first, then plain; a driver without either runs unsynchronised.
  if (on)
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else
    vsync_ = SDL_GL_SetSwapInterval(0) != 0;
}

void SdlWindow::setTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

std::string SdlWindow::rendererName() const {
  // glGetString gives null without a current context, and a std::string must not be built from
  // null.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

std::string SdlWindow::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

void SdlWindow::discardEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

std::filesystem::path SdlWindow::preferencesFolder() {
  // SDL allocates this string, so it is copied into the path and then freed with SDL_free. A null
  // result becomes an empty path, which callers have to check for.
  char* path = SDL_GetPrefPath("Boleia", "boleia");
  if (!path) return {};
  std::filesystem::path out(path);
  SDL_free(path);
  return out;
}

}  // namespace boleia
