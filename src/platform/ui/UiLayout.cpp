#include "platform/ui/UiLayout.hpp"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Engine.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RectLayout.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayer.hpp"

namespace boleia {

namespace {

constexpr float kStackGap = 14.f;
constexpr int kMaxDepth = 32;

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

float labelFontSize(const GameObject& o, bool onButton, bool rich) {
  if (o.name() == "Titulo") return 64.f;
  if (onButton) return 22.f;
  return rich ? 30.f : 26.f;
}

}  // namespace

UiLayout::Parts UiLayout::partsOf(const GameObject& o) {
  Parts p;
  for (const auto& owned : o.components()) {
    Component* c = owned.get();
    if (c->destroyed() || !c->enabled()) continue;
    // The exact types first: a type compare, not a search of the hierarchy.
    const std::type_info& t = typeid(*c);
    if (t == typeid(TextLabel)) {
      if (!p.label) p.label = c;
    } else if (t == typeid(RichTextLabel)) {
      if (!p.label) p.label = c, p.rich = true;
    } else if (t == typeid(Button)) {
      if (!p.button) p.button = c;
    } else if (t == typeid(Image)) {
      if (!p.image) p.image = c;
    } else if (t == typeid(Slider)) {
      if (!p.slider) p.slider = c;
    } else if (t == typeid(InputField)) {
      if (!p.field) p.field = c;
    } else if (t == typeid(CanvasGroup)) {
      if (!p.group) p.group = c;
    } else if (dynamic_cast<Widget*>(c)) {
      // A game's own kind of widget.
      if (!p.button && dynamic_cast<Button*>(c))
        p.button = c;
      else if (!p.slider && dynamic_cast<Slider*>(c))
        p.slider = c;
      else if (!p.field && dynamic_cast<InputField*>(c))
        p.field = c;
      else if (!p.image && dynamic_cast<Image*>(c))
        p.image = c;
      else if (!p.label && dynamic_cast<Label*>(c))
        p.label = c, p.rich = dynamic_cast<RichTextLabel*>(c) != nullptr;
    } else if (!p.group && dynamic_cast<CanvasGroup*>(c)) {
      p.group = c;
    }
  }
  return p;
}

void UiLayout::rectOf(const GameObject& o, const Parts& parts, float& w, float& h) {
  w = h = 0;
  if (parts.button) {
    const Label* label = childLabel(o);
    const float chars = label ? static_cast<float>(utf8Length(label->text())) : 6.f;
    w = std::clamp(chars * 13.f + 40.f, 110.f, 190.f);
    h = 56.f;
  } else if (parts.slider) {
    w = 320.f, h = 32.f;
  } else if (parts.field) {
    w = 380.f, h = 52.f;
  } else if (parts.image) {
    auto* image = static_cast<Image*>(parts.image);
    w = image->sprite ? static_cast<float>(image->sprite->width()) : 120.f;
    h = image->sprite ? static_cast<float>(image->sprite->height()) : 120.f;
  } else if (parts.label) {
    auto* label = static_cast<Label*>(parts.label);
    const float px = labelFontSize(o, false, parts.rich);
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
  // The interface layer's canvases (they join it as they are enabled); a
  // canvas inside another belongs to the outer one.
  UiLayer::of(engine).canvases.forEach([this](Canvas& canvas) {
    GameObject& o = canvas.gameObject();
    for (GameObject* p = o.parent(); p; p = p->parent())
      if (const Canvas* outer = p->getComponent<Canvas>(); outer && !outer->destroyed()) return;
    canvases_.push_back(&o);
  });
  std::stable_sort(canvases_.begin(), canvases_.end(), [](GameObject* a, GameObject* b) {
    return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
  });
  for (GameObject* canvas : canvases_) walk(*canvas, Parts{}, 0.f, 0.f, effectiveAlpha(*canvas), 0);
}

void UiLayout::place(GameObject& o, const Parts& parts, float cx, float cy, float alpha) {
  float w = 0, h = 0;
  rectOf(o, parts, w, h);
  auto toScreen = [&](float rw, float rh) {
    return UiRect{originX_ + (cx - rw * 0.5f) * scale_, originY_ - (cy + rh * 0.5f) * scale_, rw * scale_,
                  rh * scale_};
  };
  if (parts.group && holdsSelectable(o)) {
    elements_.push_back({UiKind::Panel, &o, parts.group, UiRect{0, 0, originX_ * 2.f, originY_ * 2.f}, alpha,
                         0, false, false});
  }
  // A widget whose scene gives it a layout rectangle is drawn (and hit) where
  // the rectangle says; the others keep the automatic column layout.
  const Component* first = parts.button   ? parts.button
                           : parts.slider ? parts.slider
                           : parts.field  ? parts.field
                           : parts.image  ? parts.image
                                          : parts.label;
  // Every part is a widget type (partsOf picks them by exact type).
  const auto* widget = static_cast<const Widget*>(first);
  const bool placed = widget && !(widget->layout == RectLayout{});
  if (!placed && (w <= 0 || h <= 0)) return;
  UiElement e;
  e.object = &o;
  e.rect = toScreen(w, h);
  if (placed) {
    const ScreenRect r = screenRect(*widget, {originX_ * 2.f, originY_ * 2.f});
    e.rect = UiRect{r.min.x, r.min.y, r.size.x, r.size.y};
  }
  e.alpha = alpha;
  if (parts.button) {
    e.kind = UiKind::Button, e.widget = parts.button;
  } else if (parts.slider) {
    e.kind = UiKind::Slider, e.widget = parts.slider;
  } else if (parts.field) {
    e.kind = UiKind::InputField, e.widget = parts.field;
    elements_.push_back(e);
    // The field's text, drawn inside it.
    e.kind = UiKind::Label;
    e.fontPx = 22.f * scale_;
    e.onButton = true;
  } else if (parts.image) {
    e.kind = UiKind::Image, e.widget = parts.image;
  } else if (parts.label) {
    e.kind = UiKind::Label, e.widget = parts.label;
    const GameObject* parent = o.parent();
    const UiElement* host = nullptr;
    if (parent && !elements_.empty() && elements_.back().object == parent &&
        (elements_.back().kind == UiKind::Button || elements_.back().kind == UiKind::InputField))
      host = &elements_.back();
    else if (parent && (parent->getComponent<Button>() || parent->getComponent<InputField>()))
      host = find(parent);
    if (host && (host->kind == UiKind::Button || host->kind == UiKind::InputField)) {
      e.rect = host->rect;
      e.onButton = true;
    }
    e.fontPx =
        (labelSize_ > 0 && !e.onButton ? labelSize_ : labelFontSize(o, e.onButton, parts.rich)) * scale_;
    e.bold = o.name() == "Titulo" || e.onButton;
  }
  elements_.push_back(e);
}

void UiLayout::walk(GameObject& o, const Parts& parts, float cx, float cy, float alpha, int depth) {
  if (depth > 0) {
    if (parts.group) alpha *= static_cast<CanvasGroup*>(parts.group)->alpha();
    place(o, parts, cx, cy, alpha);
  }
  if (depth >= kMaxDepth) return;
  // Active children at one position share it as a column: sort them by
  // position (stable by order), then give each group its offsets.
  auto& kids = siblingScratch_[static_cast<std::size_t>(depth)];
  kids.clear();
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject* child = o.child(i);
    if (!child->activeInHierarchy()) continue;
    const Parts childParts = partsOf(*child);
    float w = 0, h = 0;
    rectOf(*child, childParts, w, h);
    kids.push_back({child, childParts, child->transform().localPosition(), h > 0 ? h : 40.f, 0.f, i});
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
    walk(*k.object, k.parts, cx + k.position.x, cy + k.position.y + k.offset, alpha, depth + 1);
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
