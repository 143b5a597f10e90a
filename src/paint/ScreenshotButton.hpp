#pragma once
// The camera button: hides the chosen interface objects, captures the whole
// screen, writes it as "<base>_yyyy-MM-dd_HH-mm-ss.png" into the persistent
// data folder, shows the objects again, flashes a full-screen image and
// reports the saved path in a label and the log. A picture that cannot be
// written still brings the interface back and says so.
//
// Only the capture happens in the frame of the press: the picture is
// encoded and written on a thread of its own, and the flash and the line
// come in the first frame after it is on disk (a few milliseconds). A second
// press waits for the first picture; `FinishWriting` waits for it too.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Curve.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Button;
class Image;
class Label;
struct LocalDateTime;

class ScreenshotButton : public Component {
 public:
  static constexpr const char* kSavedPrefix = "Screenshot saved to ";
  static constexpr const char* kNotSaved = "Não foi possível salvar a foto da tela.";

  ComponentRef<Button> screenshotButton;
  std::string screenshotFilename = "screenshot.png";
  ComponentRef<Label> statusText;
  ComponentRef<Image> flashImage;
  float flashDuration = 0.1f;
  Curve flashCurve;
  std::vector<ObjectRef<>> objectsToDeactivate;

  // The last picture written (empty before the first or after a failure),
  // and whether one is being written now.
  std::string lastPath;
  bool writing = false;

  ScreenshotButton();
  ~ScreenshotButton() override;
  void start() override;
  void update() override;

  // Bound to the button's press before the first frame (and reachable by
  // the runner's `call`).
  void TakeScreenshot();
  // Waits for the picture being written and reports it (nothing to do when
  // none is).
  void FinishWriting();

  // The file name for a capture at `at`: every ".png" of the base removed.
  static std::string fileNameFor(std::string base, const LocalDateTime& at);

 private:
  struct Writing;
  void report(bool saved, const std::string& path, const std::string& error);
  Sequence flash();
  void showObjects(bool on);

  std::unique_ptr<Writing> writing_;  // its buffers are kept from one picture to the next
};

}  // namespace boleia
