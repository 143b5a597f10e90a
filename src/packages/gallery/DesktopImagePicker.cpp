/*
 * Lets the player browse folders in an overlay and pick one file, handing its path, or an empty
 * string on cancel, to the caller's callback. The widgets are built once and then switched on and
 * off. A request lists a folder into entries_, a page of that list fills the fixed row of item
 * buttons, and a loader is asked for the thumbnails of that page. update() collects finished
 * thumbnails while the dialog is open. Every way of closing goes through answer(), which ends the
 * request before it calls back.
 */
#include "packages/gallery/DesktopImagePicker.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/OverlayScreen.hpp"

namespace boleia::gallery {

namespace fs = std::filesystem;

namespace {

constexpr Color kBackdrop{0.05f, 0.06f, 0.09f, 0.92f};
constexpr Color kPanel{0.14f, 0.16f, 0.22f, 1.f};
constexpr Color kText{1.f, 1.f, 1.f, 1.f};
constexpr Color kNoPicture{0.3f, 0.32f, 0.38f, 1.f};  // a thumbnail's place before it is ready
constexpr float kThumb = 56.f;

// Both anchors sit on one point, so size is the full extent, and the centred pivot makes offset
// place the middle of the box.
RectLayout box(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  RectLayout r;
  r.anchorMin = r.anchorMax = anchor;
  r.pivot = {0.5f, 0.5f};
  r.size = size;
  r.offset = offset;
  return r;
}

// The caption is the first child of the new button; install() relies on that when it fetches the
// label with child(0).
Button& button(Engine& e, GameObject& parent, const std::string& name, RectLayout layout,
               const char* caption) {
  GameObject& o = e.createObject(name, &parent);
  auto& b = o.addComponent<Button>();
  b.layout = layout;
  addTextLine(e, o, "Texto", {0.f, 0.f}, Color::black(), caption);
  return b;
}

}  // namespace

ImagePicker& ImagePicker::of(Engine& engine) {
  if (auto* picker = engine.services().get<ImagePicker>()) return *picker;
  // Reached only while no picker is registered, so one provided earlier wins. The pointer
  // registered below has no owner and deletes nothing; the dialog's object must therefore live as
  // long as the service is used.
  DesktopImagePicker& dialog = DesktopImagePicker::install(engine);
  // The dialog belongs to its object; the service only points at it.
  engine.services().provide<ImagePicker>(
      std::shared_ptr<ImagePicker>(std::shared_ptr<ImagePicker>{}, &dialog));
  return dialog;
}

DesktopImagePicker& DesktopImagePicker::install(Engine& e) {
  const OverlayScreen overlay = makeOverlayScreen(e, "Galeria", kSortingOrder, kBackdrop);
  GameObject& tela = *overlay.tela;

  GameObject& painel = e.createObject("Painel", &tela);
  auto& panel = painel.addComponent<Image>();
  panel.color = kPanel;
  panel.layout = box({0.5f, 0.5f}, {900.f, 600.f}, {0.f, 0.f});

  // The component sits on the overlay's root, while opening and closing switch only tela.
  DesktopImagePicker& d = overlay.root->addComponent<DesktopImagePicker>();
  d.tela = &tela;
  d.titulo = &addTextLine(e, tela, "Titulo", {0.f, 255.f}, kText, "");
  d.caminho = &addTextLine(e, tela, "Pasta", {0.f, 210.f}, kText, "");
  for (std::size_t i = 0; i < kPageSize; ++i) {
    const float x = i % 2 == 0 ? -215.f : 215.f;
    const std::size_t row = i / 2;  // two a row
    // Item 3, for example, is in row 1 on the right: x is 215 and y is 60, passed on as -60.
    const float y = 140.f - static_cast<float>(row) * 80.f;
    Button& b = button(e, tela, "Item" + std::to_string(i), box({0.5f, 0.5f}, {410.f, 66.f}, {x, -y}), "");
    d.itens.emplace_back(&b);
    // The name in the room beside the thumbnail (shrunk, then cut, to fit).
    Label* name = b.gameObject().child(0)->getComponent<Label>();
    name->layout = box({0.f, 0.5f}, {410.f - kThumb - 24.f, 56.f}, {0.f, 0.f});
    // With the pivot on the left edge, the offset is where the text starts: 72 from the button's
    // left. The thumbnail covers 5 to 61, and the 330 wide name ends at 402 of 410.
    name->layout.pivot = {0.f, 0.5f};
    name->layout.offset = {kThumb + 16.f, 0.f};
    d.nomes.emplace_back(name);
    GameObject& foto = e.createObject("Miniatura", &b.gameObject());
    auto& thumb = foto.addComponent<Image>();
    thumb.color = kNoPicture;
    thumb.layout = box({0.f, 0.5f}, {kThumb, kThumb}, {kThumb / 2.f + 5.f, 0.f});
    d.fotos.emplace_back(&thumb);
  }
  // The listeners look the dialog up at each click through this reference, so a click after it is
  // gone does nothing.
  const ComponentRef<DesktopImagePicker> self(&d);
  const auto bind = [&](Button& b, void (DesktopImagePicker::*fn)()) {
    b.onClick().addListener([self, fn] {
      if (DesktopImagePicker* p = self.get()) (p->*fn)();
    });
  };
  bind(button(e, tela, "Acima", box({0.5f, 0.5f}, {200.f, 60.f}, {-330.f, 250.f}), "Pasta acima"),
       &DesktopImagePicker::PastaAcima);
  bind(button(e, tela, "Anterior", box({0.5f, 0.5f}, {200.f, 60.f}, {-110.f, 250.f}), "Anterior"),
       &DesktopImagePicker::PaginaAnterior);
  bind(button(e, tela, "Proxima", box({0.5f, 0.5f}, {200.f, 60.f}, {110.f, 250.f}), "Próxima"),
       &DesktopImagePicker::ProximaPagina);
  bind(button(e, tela, "Cancelar", box({0.5f, 0.5f}, {200.f, 60.f}, {330.f, 250.f}), "Cancelar"),
       &DesktopImagePicker::Cancelar);
  for (std::size_t i = 0; i < kPageSize; ++i) {
    const auto item = static_cast<std::int32_t>(i);
    d.itens[i].get()->onClick().addListener([self, item] {
      if (DesktopImagePicker* p = self.get()) p->Escolher(item);
    });
  }
  return d;
}

DesktopImagePicker::~DesktopImagePicker() = default;

void DesktopImagePicker::pickImage(const std::string& title, const std::string& mimeType, Done done) {
  // A request still open is cancelled first, so its callback gets an empty path instead of being
  // overwritten.
  if (done_) answer({});
  done_ = std::move(done);
  mime_ = mimeType;
  if (Label* l = titulo.get()) l->setText(title);
  aberto = true;
  if (GameObject* t = tela.get()) t->setActive(true);
  open(startFolder.empty() ? picturesFolder() : startFolder);
}

void DesktopImagePicker::open(const fs::path& folder) {
  pasta = folder.string();
  entries_ = listFolder(folder, mime_);
  // The old page number may lie past the end of the new list.
  pagina = 0;
  if (Label* l = caminho.get()) l->setText(pasta);
  showPage();
}

void DesktopImagePicker::showPage() {
  // One path per button, left empty for folders and unused buttons, so that an index in this list
  // is also the thumbnail's slot.
  std::vector<fs::path> files(itens.size());
  miniaturas = 0;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(pagina) * kPageSize + i;
    Button* b = itens[i].get();
    if (!b) continue;
    b->gameObject().setActive(at < entries_.size());
    if (at >= entries_.size()) continue;
    const FolderEntry& entry = entries_[at];
    if (Label* l = nomes.at(i).get())
      l->setText(entry.folder ? "[pasta] " + entry.path.filename().string() : entry.path.filename().string());
    if (i < fotos.size())
      if (Image* thumb = fotos[i].get()) {
        // Buttons are reused between pages, so the last picture and the size fitted to it must be
        // undone here.
        thumb->sprite = nullptr;
        thumb->color = kNoPicture;
        thumb->layout.size = {kThumb, kThumb};
        thumb->gameObject().setActive(!entry.folder);
      }
    if (!entry.folder) files[i] = entry.path;
  }
  if (!thumbnails_) thumbnails_ = std::make_unique<ThumbnailLoader>();
  thumbnails_->request(std::move(files));
}

// Needs thumbnails_ to exist; both callers check it.
void DesktopImagePicker::showThumbnails() {
  thumbnails_->take(ready_);
  for (ThumbnailLoader::Ready& r : ready_) {
    Image* thumb = r.slot < fotos.size() ? fotos[r.slot].get() : nullptr;
    if (!thumb || !r.picture) continue;  // an unreadable file keeps the blank
    // Its shape kept inside the square.
    const float w = static_cast<float>(r.picture->width()), h = static_cast<float>(r.picture->height());
    // The longer side becomes 56: a 400 x 200 picture is shown at 56 x 28, and a 10 x 20 one grows
    // to 28 x 56.
    thumb->layout.size = glm::vec2(w, h) * (kThumb / std::max(w, h));
    thumb->sprite = std::move(r.picture);
    thumb->color = Color::white();
    ++miniaturas;
  }
}

void DesktopImagePicker::update() {
  if (aberto && thumbnails_) showThumbnails();
}

// Blocks the caller for up to 2000 sleeps of at least 1 ms, then shows whatever is ready, even if
// the loader is still busy.
void DesktopImagePicker::EsperarMiniaturas() {
  if (!aberto || !thumbnails_) return;
  for (int i = 0; i < 2000 && thumbnails_->busy(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  showThumbnails();
}

void DesktopImagePicker::answer(const std::string& path) {
  aberto = false;
  if (GameObject* t = tela.get()) t->setActive(false);
  // The callback is moved out and done_ emptied before the call, so the callback may itself call
  // pickImage() without its new request being cancelled or lost.
  Done done = std::move(done_);
  done_ = nullptr;
  // The path argument must not refer into entries_, since it is still read after this.
  entries_.clear();
  if (thumbnails_) thumbnails_->request({});
  if (done) done(path);
}

void DesktopImagePicker::Cancelar() {
  if (aberto) answer({});
}

void DesktopImagePicker::PastaAcima() {
  if (!aberto) return;
  const fs::path here(pasta);
  // The parent of a root such as "/" is the root itself, so the second test stops there; a bare
  // relative name has no parent at all.
  if (here.has_parent_path() && here.parent_path() != here) open(here.parent_path());
}

void DesktopImagePicker::ProximaPagina() {
  // The strict comparison prevents an empty last page: with exactly two full pages, page 1 gives 2
  // * kPageSize, which is not below the entry count.
  if (aberto && static_cast<std::size_t>(pagina + 1) * kPageSize < entries_.size()) {
    ++pagina;
    showPage();
  }
}

void DesktopImagePicker::PaginaAnterior() {
  if (aberto && pagina > 0) {
    --pagina;
    showPage();
  }
}

void DesktopImagePicker::Escolher(std::int32_t item) {
  // A negative item must be stopped before the cast: on page 1, -1 would wrap around to the last
  // entry of page 0.
  if (!aberto || item < 0) return;
  const std::size_t at = static_cast<std::size_t>(pagina) * kPageSize + static_cast<std::size_t>(item);
  if (at >= entries_.size()) return;
  // A copy, because open() replaces entries_ while the path is still in use.
  const FolderEntry entry = entries_[at];
  if (entry.folder) {
    open(entry.path);
    return;
  }
  answer(entry.path.string());
}

// The widget lists itens, nomes and fotos are not registered here; install() fills them.
BOLEIA_COMPONENT(DesktopImagePicker) {
  t.field("pasta", &DesktopImagePicker::pasta);
  t.field("pagina", &DesktopImagePicker::pagina);
  t.field("aberto", &DesktopImagePicker::aberto);
  t.field("miniaturas", &DesktopImagePicker::miniaturas);
  t.field("tela", &DesktopImagePicker::tela);
  t.field("titulo", &DesktopImagePicker::titulo);
  t.field("caminho", &DesktopImagePicker::caminho);
  t.op("Cancelar", &DesktopImagePicker::Cancelar);
  t.op("PastaAcima", &DesktopImagePicker::PastaAcima);
  t.op("ProximaPagina", &DesktopImagePicker::ProximaPagina);
  t.op("PaginaAnterior", &DesktopImagePicker::PaginaAnterior);
  t.op("Escolher", &DesktopImagePicker::Escolher);
  t.op("EsperarMiniaturas", &DesktopImagePicker::EsperarMiniaturas);
}

}  // namespace boleia::gallery
