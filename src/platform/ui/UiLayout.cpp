#include "platform/ui/UiLayout.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"

namespace boleia {

namespace {

constexpr float kStackGap = 14.f;
constexpr int kMaxDepth = 32;

template <class T>
T* live(const GameObject& o) {
  T* t = o.getComponent<T>();
  return t && t->enabled() ? t : nullptr;
}

std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xc0) != 0x80) ++n;
  return n;
}

const Label* childLabel(const GameObject& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (const auto* l = o.child(i)->getComponent<Label>()) return l;
  return nullptr;
}

bool holdsSelectable(const GameObject& o) {
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (o.child(i)->getComponent<Selectable>()) return true;
  return false;
}

float labelFontSize(const GameObject& o, bool onButton) {
  if (o.name() == "Titulo") return 64.f;
  if (onButton) return 22.f;
  if (o.getComponent<RichTextLabel>()) return 30.f;
  return 26.f;
}

}  // namespace

void UiLayout::rectOf(const GameObject& o, float& w, float& h) {
  w = h = 0;
  if (live<Button>(o)) {
    const Label* label = childLabel(o);
    const float chars = label ? static_cast<float>(utf8Length(label->text())) : 6.f;
    w = std::clamp(chars * 13.f + 40.f, 110.f, 190.f);
    h = 56.f;
  } else if (live<Slider>(o)) {
    w = 320.f, h = 32.f;
  } else if (live<InputField>(o)) {
    w = 380.f, h = 52.f;
  } else if (auto* image = live<Image>(o)) {
    w = image->sprite ? static_cast<float>(image->sprite->width()) : 120.f;
    h = image->sprite ? static_cast<float>(image->sprite->height()) : 120.f;
  } else if (auto* label = live<Label>(o)) {
    const float px = labelFontSize(o, false);
    w = 1100.f;
    h = px * 1.4f * (1.f + static_cast<float>(std::count(label->text().begin(), label->text().end(), '\n')));
  }
}

void UiLayout::build(Engine& engine, int width, int height) {
  elements_.clear();
  canvases_.clear();
  if (siblingScratch_.size() < kMaxDepth) siblingScratch_.resize(kMaxDepth);
  scale_ = static_cast<float>(height) / kReferenceHeight;
  originX_ = static_cast<float>(width) * 0.5f;
  originY_ = static_cast<float>(height) * 0.5f;
  auto findCanvases = [&](auto& self, GameObject& o) -> void {
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.getComponent<Canvas>()) {
      if (c->enabled()) canvases_.push_back(&o);
      return;  // a canvas inside a canvas belongs to the outer one
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (std::size_t s = 0; s < engine.sceneCount(); ++s) {
    Scene& scene = engine.loadedScene(s);
    for (std::size_t i = 0; i < scene.rootCount(); ++i) findCanvases(findCanvases, *scene.root(i));
  }
  Scene& survivors = engine.survivorScene();
  for (std::size_t i = 0; i < survivors.rootCount(); ++i) findCanvases(findCanvases, *survivors.root(i));
  std::stable_sort(canvases_.begin(), canvases_.end(), [](GameObject* a, GameObject* b) {
    return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
  });
  for (GameObject* canvas : canvases_) walk(*canvas, 0.f, 0.f, 0);
}

void UiLayout::place(GameObject& o, float cx, float cy) {
  float w = 0, h = 0;
  rectOf(o, w, h);
  const float alpha = effectiveAlpha(o);
  auto toScreen = [&](float rw, float rh) {
    return UiRect{originX_ + (cx - rw * 0.5f) * scale_, originY_ - (cy + rh * 0.5f) * scale_, rw * scale_,
                  rh * scale_};
  };
  if (o.getComponent<CanvasGroup>() && holdsSelectable(o)) {
    elements_.push_back({UiKind::Panel, &o, o.getComponent<CanvasGroup>(),
                         UiRect{0, 0, originX_ * 2.f, originY_ * 2.f}, alpha, 0, false, false});
  }
  if (w <= 0 || h <= 0) return;
  UiElement e;
  e.object = &o;
  e.rect = toScreen(w, h);
  e.alpha = alpha;
  if (auto* b = live<Button>(o)) {
    e.kind = UiKind::Button, e.widget = b;
  } else if (auto* s = live<Slider>(o)) {
    e.kind = UiKind::Slider, e.widget = s;
  } else if (auto* f = live<InputField>(o)) {
    e.kind = UiKind::InputField, e.widget = f;
    elements_.push_back(e);
    // The field's text, drawn inside it.
    e.kind = UiKind::Label;
    e.fontPx = 22.f * scale_;
    e.onButton = true;
  } else if (auto* img = live<Image>(o)) {
    e.kind = UiKind::Image, e.widget = img;
  } else if (auto* l = live<Label>(o)) {
    e.kind = UiKind::Label, e.widget = l;
    const GameObject* parent = o.parent();
    const bool inWidget = parent && (parent->getComponent<Button>() || parent->getComponent<InputField>());
    const UiElement* host = inWidget ? find(parent) : nullptr;
    if (host && (host->kind == UiKind::Button || host->kind == UiKind::InputField)) {
      e.rect = host->rect;
      e.onButton = true;
    }
    e.fontPx = (labelSize_ > 0 && !e.onButton ? labelSize_ : labelFontSize(o, e.onButton)) * scale_;
    e.bold = o.name() == "Titulo" || e.onButton;
  }
  elements_.push_back(e);
}

void UiLayout::walk(GameObject& o, float cx, float cy, int depth) {
  if (depth > 0) place(o, cx, cy);
  if (depth >= kMaxDepth) return;
  // Active children at one position share it as a column: sort them by
  // position (stable by order), then give each group its offsets.
  auto& kids = siblingScratch_[static_cast<std::size_t>(depth)];
  kids.clear();
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject* child = o.child(i);
    if (!child->activeInHierarchy()) continue;
    float w = 0, h = 0;
    rectOf(*child, w, h);
    kids.push_back({child, child->transform().localPosition(), h > 0 ? h : 40.f, 0.f, i});
  }
  auto before = [](const Sibling& a, const Sibling& b) {
    if (a.position.x != b.position.x) return a.position.x < b.position.x;
    if (a.position.y != b.position.y) return a.position.y < b.position.y;
    if (a.position.z != b.position.z) return a.position.z < b.position.z;
    return a.order < b.order;
  };
  std::sort(kids.begin(), kids.end(), before);
  for (std::size_t first = 0; first < kids.size();) {
    std::size_t last = first + 1;
    float total = kids[first].height;
    while (last < kids.size() && kids[last].position == kids[first].position) {
      total += kStackGap + kids[last].height;
      ++last;
    }
    float top = total * 0.5f;
    for (std::size_t k = first; k < last && last - first > 1; ++k) {
      kids[k].offset = top - kids[k].height * 0.5f;
      top -= kids[k].height + kStackGap;
    }
    first = last;
  }
  // Back to scene order: that is the draw order.
  std::sort(kids.begin(), kids.end(), [](const Sibling& a, const Sibling& b) { return a.order < b.order; });
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const Sibling k = siblingScratch_[static_cast<std::size_t>(depth)][i];
    walk(*k.object, cx + k.position.x, cy + k.position.y + k.offset, depth + 1);
  }
}

const UiElement* UiLayout::hitTest(float x, float y) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const UiElement& e = *it;
    if (!e.rect.contains(x, y)) continue;
    if (e.kind == UiKind::Panel) {
      if (pointerReachable(*e.object)) return nullptr;
      continue;
    }
    if (e.kind == UiKind::Label) continue;
    if (!pointerReachable(*e.object)) continue;
    return &e;
  }
  return nullptr;
}

const UiElement* UiLayout::find(const GameObject* object) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (it->object == object && it->kind != UiKind::Label && it->kind != UiKind::Panel) return &*it;
  return nullptr;
}

}  // namespace boleia
