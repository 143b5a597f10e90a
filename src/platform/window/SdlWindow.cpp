/*
 * Opens the SDL window with its OpenGL context and wraps the few SDL calls the game needs. The
 * constructor goes through hints, subsystems, GL attributes, window and context in that order, and
 * the destructor undoes it in reverse. The mode flags are kept in step with the calls, so that
 * callers can ask for them without going to SDL.
 */
#include "platform/window/SdlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>

namespace boleia {

namespace {
// The header holds the handles as void* so that it needs no SDL include; this restores the type.
SDL_Window* win(void* w) {
  return static_cast<SDL_Window*>(w);
}
}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is a finger, not also a mouse
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The back button then arrives as the key SDL_SCANCODE_AC_BACK, which keyOf maps to Escape,
  // instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  // The result is ignored on purpose: without controller support the keyboard, mouse and touch
  // still work.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional
  // The GL attributes only affect windows and contexts created after them, so they must come
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    // The message is copied first because the clean-up calls may replace SDL's error text. The
    // destructor does not run when a constructor throws, so everything opened so far is closed
    // here by hand.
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
  SDL_SetWindowMinimumSize(win(window_), 320, 200);
  fullscreen_ = options.fullscreen;
  // Needs a current context, which SDL_GL_CreateContext has just provided.
  setVsync(options.vsync);
  // SDL may start with text input on. Stopping it makes the state agree with textInput_ being
  // false; otherwise setTextInput(false) would return early and leave it on.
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

void SdlWindow::swap() {
  SDL_GL_SwapWindow(win(window_));
}

void SdlWindow::setFullscreen(bool on) {
  // The flag changes only when SDL reports success (0), so fullscreen() keeps telling the real
  // mode.
  if (SDL_SetWindowFullscreen(win(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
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
