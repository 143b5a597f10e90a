/*
 * Puts a picked picture on a group of renderers and keeps it on disk for the next run.
 * SelectTexture starts LoadImage, which opens the picker; its answer goes to onImagePicked, which
 * imports the picture, writes one file per object name and then replaces the materials. At start
 * the files are read back through the same import, and RemoveTexture undoes both materials and
 * files. The object name links a renderer to its file, so renderers of one name share a skin.
 */
#include "paint/TextureLoader.hpp"

#include <algorithm>
#include <filesystem>
#include <set>

#include "packages/gallery/ImagePicker.hpp"
#include "paint/SkinImport.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/os/AtomicFile.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Label.hpp"

namespace boleia {

namespace fs = std::filesystem;

BOLEIA_COMPONENT(TextureLoader) {
  t.field("targetRenderers", &TextureLoader::targetRenderers);
  // Only the material's name is a field; awake resolves it to the material itself.
  t.fieldAt<std::string>(
      "originalMaterial", [](auto& c) -> auto& { return c.originalMaterial.name; });
  t.field("statusText", &TextureLoader::statusText);
  t.op("SelectTexture", &TextureLoader::SelectTexture);
  t.op("RemoveTexture", &TextureLoader::RemoveTexture);
  t.op("onImagePicked", &TextureLoader::onImagePicked);
}

namespace {

// Compares the squared distance from opaque white over all four channels. One channel off by 1/255
// gives about 1.5e-5, far above the limit, so it is not white.
bool isWhite(const Color& c) {
  const float dr = c.r - 1.f, dg = c.g - 1.f, db = c.b - 1.f, da = c.a - 1.f;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

// Must come before start and the pick and removal calls, which read originalMaterial.material.
void TextureLoader::awake() {
  originalMaterial.resolve(*this, "TextureLoader");
}

std::string TextureLoader::skinPath(const std::string& objectName) const {
  return engine().app().persistentDataPath().string() + "/" + objectName + ".png";
}

// The technical reason goes to the log only; the label, if there is one, gets the plain message.
void TextureLoader::tell(const char* message, const std::string& why) {
  engine().log().warn("{} ({})", message, why);
  if (Label* l = statusText.get()) l->setText(message);
}

// Restoring goes onto each renderer's own copy of its first material, so
// the scene's shared material is not whitened for other renderers.
void TextureLoader::start() {
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers) {
    MeshRenderer* r = ref.get();
    if (!r || r->materials.empty() || !r->materials.front()) continue;
    r->materials.front() = std::make_shared<Material>(*r->materials.front());
  }
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers)
    if (const MeshRenderer* r = ref.get()) LoadSavedTexture(r->gameObject().name());
  // Runs after loading, so a main texture here is either a restored skin or one the material
  // already had; both get a white colour. A renderer without one gives up its copy for the shared
  // original material.
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers) {
    MeshRenderer* r = ref.get();
    if (!r) continue;
    Material* first = r->material();
    if (first && first->mainTexture()) {
      first->setColor(Color::white());
    } else if (originalMaterial.material) {
      if (r->materials.empty())
        r->materials.push_back(originalMaterial.material);
      else
        r->materials.front() = originalMaterial.material;
    }
  }
}

// No file is the normal case of an unpainted object and is passed over silently. A file that fails
// the import is only logged, and start then treats the renderer as unpainted unless its material
// has a texture of its own.
void TextureLoader::LoadSavedTexture(const std::string& objectName) {
  const std::string path = skinPath(objectName);
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  SkinPicture picture;
  std::string error;
  if (!importSkinFile(path, picture, error)) {
    engine().log().warn("skin {} not loaded: {}", path, error);
    return;
  }
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers) {
    MeshRenderer* r = ref.get();
    if (r && r->gameObject().name() == objectName)
      if (Material* first = r->material()) first->setMainTexture(picture.texture);
  }
}

void TextureLoader::SelectTexture() {
  startSequence(LoadImage());
}

Sequence TextureLoader::LoadImage() {
  co_await wait::endOfFrame();
  const ComponentRef<TextureLoader> self(this);
  // The answer may come after this component is gone, so the callback holds a reference and checks
  // it.
  gallery::ImagePicker::of(engine()).pickImage(kTitle, kMime, [self](const std::string& path) {
    if (TextureLoader* loader = self.get()) loader->onImagePicked(path);
  });
}

void TextureLoader::onImagePicked(const std::string& path) {
  if (path.empty()) return;
  SkinPicture picture;
  std::string error;
  if (!importSkinFile(path, picture, error)) {
    tell(kRefused, error);
    return;
  }

  // Every file first, each complete beside its target; then all of them
  // take their names, and only then do the materials change.
  std::set<std::string> names;
  // The set drops repeated names, so two renderers with the same name cause one write.
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers)
    if (const MeshRenderer* r = ref.get()) names.insert(r->gameObject().name());
  std::vector<std::pair<std::string, std::string>> staged;  // (temporary, final)
  // Removes the temporaries finished so far when a later write fails; the skins already in place
  // have not been touched by then.
  const auto discard = [&] {
    std::error_code ec;
    for (const auto& s : staged) fs::remove(s.first, ec);
  };
  for (const std::string& name : names) {
    const std::string target = skinPath(name);
    const std::string temporary = target + ".new";
    if (!writeFileAtomic(temporary, picture.png, error)) {
      discard();
      tell(kNotSaved, error);
      return;
    }
    staged.emplace_back(temporary, target);
  }
  for (const auto& [temporary, target] : staged) {
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) engine().log().warn("skin {} not saved: {}", target, ec.message());
  }

  selectedTexture_ = picture.texture;
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers) {
    MeshRenderer* r = ref.get();
    if (!r) continue;
    // Must look before the materials are cleared below. The flag records that at least one
    // replaced first material was not white.
    if (const Material* first = r->material(); first && !isWhite(first->color())) isMaterialWhite_ = true;
    // Each renderer gets its own material, all sharing the one texture. Clearing the list also
    // drops any further materials the renderer had.
    auto skin = originalMaterial.material ? std::make_shared<Material>(*originalMaterial.material)
                                          : std::make_shared<Material>("skin");
    skin->setMainTexture(selectedTexture_);
    skin->setColor(Color::white());
    r->materials.clear();
    r->materials.push_back(std::move(skin));
  }
  if (isMaterialWhite_) {
    engine().prefs().setInt(kWhiteKey, 1);
    isMaterialWhite_ = false;
  }
  // Clears the message of an earlier refusal.
  if (Label* l = statusText.get()) l->setText("");
}

void TextureLoader::RemoveTexture() {
  selectedTexture_.reset();
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers) {
    MeshRenderer* r = ref.get();
    // Without an original material the renderer keeps what it wears, but its file is still deleted
    // below.
    if (!r || !originalMaterial.material) continue;
    if (r->materials.empty())
      r->materials.push_back(originalMaterial.material);
    else
      r->materials.front() = originalMaterial.material;
  }
  // Materials first, so a file that cannot be deleted leaves no renderer
  // half way; the player is told and the next removal tries again.
  for (const ComponentRef<MeshRenderer>& ref : targetRenderers) {
    const MeshRenderer* r = ref.get();
    if (!r) continue;
    std::error_code ec;
    const std::string path = skinPath(r->gameObject().name());
    // remove also returns false when the file has just vanished; only a set error code is
    // reported.
    if (fs::exists(path, ec) && !fs::remove(path, ec) && ec) tell(kNotSaved, path + ": " + ec.message());
  }
  engine().prefs().setInt(kWhiteKey, 0);
}

}  // namespace boleia
