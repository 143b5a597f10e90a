#pragma once
// Dresses a group of a truck's renderers with a picture from the photo
// gallery. The picked picture is checked and made our own PNG first; one
// skin file per renderer name goes into the persistent data folder
// ("<name>.png"), every file written before any material changes, so a
// failure leaves the group as it was and tells the player. Before the first
// frame the files are put back; "Remover" restores the plain material and
// deletes them.

#include <memory>
#include <string>
#include <vector>

#include "paint/MaterialField.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Sequence.hpp"

namespace boleia {

class Label;
class MeshRenderer;
class Texture;

class TextureLoader : public Component {
 public:
  static constexpr const char* kTitle = "Selecione uma imagem";
  static constexpr const char* kMime = "image/*";
  static constexpr const char* kWhiteKey = "IsMaterialWhite";
  static constexpr const char* kRefused = "Não foi possível usar esta imagem.";
  static constexpr const char* kNotSaved = "Não foi possível salvar a pintura. Nada foi alterado.";

  std::vector<ComponentRef<MeshRenderer>> targetRenderers;
  MaterialField originalMaterial;
  // Where the player is told that a picture was refused or not saved (optional).
  ComponentRef<Label> statusText;

  void awake() override;
  void start() override;

  void SelectTexture();
  void RemoveTexture();

  // The picker's answer: a path, or empty when the player cancelled.
  void onImagePicked(const std::string& path);

  // The skin file of a renderer's object name.
  std::string skinPath(const std::string& objectName) const;
  const std::shared_ptr<Texture>& selectedTexture() const { return selectedTexture_; }

 private:
  Sequence LoadImage();
  void LoadSavedTexture(const std::string& objectName);
  void tell(const char* message, const std::string& why);

  std::shared_ptr<Texture> selectedTexture_;
  bool isMaterialWhite_ = false;
};

}  // namespace boleia
