#pragma once
// The desktop's image picker: an in-game dialog over everything else
// ("Galeria/Tela"), titled as asked, that lists the sub-folders and the
// pictures of the player's pictures folder a page at a time. A folder entry
// opens that folder, "Pasta acima" goes up, a picture entry answers with its
// path and "Cancelar" with an empty path; either closes the dialog. Each
// picture shows a thumbnail, made on a thread of its own and shown in the
// first frame after it is ready. Built of ordinary widgets, so the runner's
// dump shows it and a script can press its entries (Galeria/Tela/Item0 …
// Item7).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "packages/gallery/ImagePicker.hpp"
#include "packages/gallery/PicturesFolder.hpp"
#include "packages/gallery/ThumbnailLoader.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace boleia {
class Button;
class Image;
class Label;
}  // namespace boleia

namespace boleia::gallery {

class DesktopImagePicker : public Component, public ImagePicker {
 public:
  static constexpr std::int32_t kSortingOrder = 31000;  // above the scenes, under an ad
  static constexpr std::size_t kPageSize = 8;

  // Makes the dialog in the survivors' scene (closed).
  static DesktopImagePicker& install(Engine& engine);
  ~DesktopImagePicker() override;

  void pickImage(const std::string& title, const std::string& mimeType, Done done) override;

  // The dialog's buttons; reachable by the runner's `call` too.
  void Cancelar();
  void PastaAcima();
  void ProximaPagina();
  void PaginaAnterior();
  void Escolher(std::int32_t item);
  // Waits for the page's thumbnails and shows them (for tests and scripts).
  void EsperarMiniaturas();

  void update() override;

  // What is on view, for the dump.
  std::string pasta;
  std::int32_t pagina = 0;
  bool aberto = false;
  std::int32_t miniaturas = 0;  // thumbnails on view

  // The parts, set by install().
  ObjectRef<> tela;
  ComponentRef<Label> titulo;
  ComponentRef<Label> caminho;
  std::vector<ComponentRef<Button>> itens;
  std::vector<ComponentRef<Label>> nomes;
  std::vector<ComponentRef<Image>> fotos;  // each item's thumbnail

  // The folder the dialog opens on (the pictures folder unless set).
  std::filesystem::path startFolder;

 private:
  void open(const std::filesystem::path& folder);
  void showPage();
  void answer(const std::string& path);

  void showThumbnails();

  std::string mime_;
  std::vector<FolderEntry> entries_;
  Done done_;
  std::unique_ptr<ThumbnailLoader> thumbnails_;  // made on the first open
  std::vector<ThumbnailLoader::Ready> ready_;
};

}  // namespace boleia::gallery
