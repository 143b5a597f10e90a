#pragma once
// The photo gallery's image picker, as the game needs it: asked with a
// dialog title and a MIME filter, it answers later, exactly once, with the
// path of a readable image file or with an empty path when the player
// cancels.
//
// On the desktop the picker is the in-game dialog of DesktopImagePicker. A
// phone's own picker plugs in as another ImagePicker provided as an engine
// service before the first scene starts (engine.services().provide<ImagePicker>):
// its platform callback hands the chosen file's path, or an empty path, to
// `done` on the main thread. The permission request stays inside it.

#include <functional>
#include <string>

namespace boleia {
class Engine;
}  // namespace boleia

namespace boleia::gallery {

class ImagePicker {
 public:
  using Done = std::function<void(const std::string& path)>;
  virtual ~ImagePicker() = default;
  // A pick still open is answered with an empty path first.
  virtual void pickImage(const std::string& title, const std::string& mimeType, Done done) = 0;

  // The engine's picker: the one provided, else the desktop dialog (made on first use).
  static ImagePicker& of(Engine& engine);
};

}  // namespace boleia::gallery
