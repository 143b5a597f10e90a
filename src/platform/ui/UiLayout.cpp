#include "platform/ui/UiLayout.hpp"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dial.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectLayout.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/UiLayer.hpp"
#include "platform/ui/UiTheme.hpp"

namespace boleia {

namespace {

constexpr float kStackGap = 14.f;
// A control's shorter side, in reference units: a fingertip (7 mm on a
// 400 dpi phone is 110 pixels at 1080 lines, 73.3 units) and a little over.
constexpr float kTouchSide = 76.f;
// A letter's width in a row or column's estimate of a label's size, in
// font sizes (capitals of the interface's font are about this wide).
constexpr float kCharWidth = 0.68f;
constexpr int kMaxDepth = 32;

// Counts code points by skipping continuation bytes (10xxxxxx): "ção" is five bytes but counts as
// 3, so accents do not widen a button.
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

// The smallest text a label shrinks to before it wraps or is cut short, in
// reference units (about 2.5 mm on a phone held sideways).
float minFontSize() {
  return UiTheme::standard().minTextSize;
}

float labelFontSize(const GameObject& o, bool onButton, bool rich) {
  const UiTheme& theme = UiTheme::standard();
  if (o.name() == "Titulo") return theme.titleSize;
  if (onButton) return theme.buttonTextSize;
  return rich ? theme.headingSize : theme.labelSize;
}

}  // namespace

UiLayout::PartKind UiLayout::kindOf(const Component& c) {
  const std::type_info& t = typeid(c);
  if (auto it = kinds_.find(&t); it != kinds_.end()) return it->second;
  // First sight of the type: by its base class, so a game's own kinds of
  // widget count as the widget they are built on.
  PartKind k = PartKind::None;
  if (dynamic_cast<const Button*>(&c))
    k = PartKind::Button;
  else if (dynamic_cast<const Slider*>(&c))
    k = PartKind::Slider;
  else if (dynamic_cast<const InputField*>(&c))
    k = PartKind::Field;
  else if (dynamic_cast<const Image*>(&c))
    k = PartKind::Image;
  else if (dynamic_cast<const RichTextLabel*>(&c))
    k = PartKind::RichLabel;
  else if (dynamic_cast<const Label*>(&c))
    k = PartKind::Label;
  else if (dynamic_cast<const CanvasGroup*>(&c))
    k = PartKind::Group;
  else if (dynamic_cast<const LayoutGroup*>(&c))
    k = PartKind::Flow;
  else if (dynamic_cast<const Dial*>(&c))
    k = PartKind::Dial;
  kinds_.emplace(&t, k);
  return k;
}

UiLayout::Parts UiLayout::partsOf(const GameObject& o) {
  Parts p;
  for (const auto& owned : o.components()) {
    Component* c = owned.get();
    if (c->destroyed() || !c->enabled()) continue;
    switch (kindOf(*c)) {
      case PartKind::Label:
        if (!p.label) p.label = c;
        break;
      case PartKind::RichLabel:
        if (!p.label) p.label = c, p.rich = true;
        break;
      case PartKind::Button:
        if (!p.button) p.button = c;
        break;
      case PartKind::Slider:
        if (!p.slider) p.slider = c;
        break;
      case PartKind::Field:
        if (!p.field) p.field = c;
        break;
      case PartKind::Image:
        if (!p.image) p.image = c;
        break;
      case PartKind::Group:
        if (!p.group) p.group = c;
        break;
      case PartKind::Flow:
        if (!p.flow) p.flow = c;
        break;
      case PartKind::Dial:
        if (!p.dial) p.dial = c;
        break;
      case PartKind::None:
        break;
    }
  }
  return p;
}

void UiLayout::rectOf(const GameObject& o, const Parts& parts, float& w, float& h) {
  w = h = 0;
  if (parts.button) {
    const Label* label = childLabel(o);
    const float chars = label ? static_cast<float>(utf8Length(label->text())) : 6.f;
    w = std::clamp(chars * 13.f + 40.f, kTouchSide + 36.f, 190.f);
    h = kTouchSide;
  } else if (parts.slider) {
    w = 320.f, h = kTouchSide;
  } else if (parts.field) {
    w = 380.f, h = kTouchSide;
  } else if (parts.dial) {
    w = h = 220.f;
  } else if (parts.image) {
    auto* image = static_cast<Image*>(parts.image);
    w = image->sprite ? static_cast<float>(image->sprite->width()) : 120.f;
    h = image->sprite ? static_cast<float>(image->sprite->height()) : 120.f;
  } else if (parts.label) {
    auto* label = static_cast<Label*>(parts.label);
    const float px = label->fontSize > 0 ? label->fontSize : labelFontSize(o, false, parts.rich);
    w = 1100.f;
    h = px * 1.4f * (1.f + static_cast<float>(std::count(label->text().begin(), label->text().end(), '\n')));
  }
}

float UiLayout::referenceScale(int width, int height) {
  return canvasFitScale({static_cast<float>(width), static_cast<float>(height)},
                        {kReferenceWidth, kReferenceHeight});
}

void UiLayout::begin(Engine& engine, int width, int height) {
  elements_.clear();
  canvases_.clear();
  if (siblingScratch_.size() < kMaxDepth) siblingScratch_.resize(kMaxDepth);
  if (orderScratch_.size() < kMaxDepth) orderScratch_.resize(kMaxDepth);
  // The whole reference area in view: by width on screens narrower than
  // 16:9, by height on wider ones.
  // Within the window less the safe area's insets.
  const UiLayer& layer = UiLayer::of(engine);
  const SafeInsets& in = layer.safeInsets();
  width_ = static_cast<float>(width), height_ = static_cast<float>(height);
  safe_.x = std::min(in.left, std::max(0.f, width_ - 1.f));
  safe_.y = std::min(in.top, std::max(0.f, height_ - 1.f));
  safe_.w = std::max(1.f, width_ - safe_.x - in.right);
  safe_.h = std::max(1.f, height_ - safe_.y - in.bottom);
  scale_ = canvasFitScale({safe_.w, safe_.h}, {kReferenceWidth, kReferenceHeight}) * layer.scale();
  originX_ = safe_.x + safe_.w * 0.5f;
  originY_ = safe_.y + safe_.h * 0.5f;
}

void UiLayout::build(Engine& engine, int width, int height) {
  begin(engine, width, height);
  ownFlags_ = false;
  // The interface layer's canvases (they join it as they are enabled); a
  // canvas inside another belongs to the outer one.
  UiLayer::of(engine).canvases.forEach([this](Canvas& canvas) {
    GameObject& o = canvas.gameObject();
    for (GameObject* p = o.parent(); p; p = p->parent())
      if (const Canvas* outer = p->getComponent<Canvas>(); outer && !outer->destroyed()) return;
    canvases_.push_back(&o);
  });
  walkCanvases();
}

void UiLayout::buildScene(const Scene& scene, int width, int height) {
  if (scene.rootCount() == 0) {
    elements_.clear();
    return;
  }
  begin(scene.root(0)->engine(), width, height);
  ownFlags_ = true;
  // The outermost enabled canvases under objects whose own flags are on.
  auto find = [this](auto&& self, GameObject& o) -> void {
    if (!o.activeSelf()) return;
    if (const Canvas* c = o.getComponent<Canvas>(); c && !c->destroyed() && c->enabled()) {
      canvases_.push_back(&o);
      return;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  for (std::size_t i = 0; i < scene.rootCount(); ++i) find(find, *scene.root(i));
  walkCanvases();
}

void UiLayout::walkCanvases() {
  // By sorting order, equal orders in join order. Few canvases: an insertion
  // sort, which (unlike std::stable_sort's buffer) allocates nothing.
  auto order = [](const GameObject* o) { return o->getComponent<Canvas>()->sortingOrder; };
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0 && order(canvases_[j - 1]) > order(canvases_[j]); --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (GameObject* canvas : canvases_)
    walk(*canvas, Parts{}, Parts{}, 0, 0, 0.f, 0.f, effectiveAlpha(*canvas), 0);
}

void UiLayout::place(GameObject& o, const Parts& parts, const Parts& parentParts, float w, float h, float cx,
                     float cy, float alpha) {
  auto toScreen = [&](float rw, float rh) {
    return UiRect{originX_ + (cx - rw * 0.5f) * scale_, originY_ - (cy + rh * 0.5f) * scale_, rw * scale_,
                  rh * scale_};
  };
  if (parts.group && holdsSelectable(o)) {
    elements_.push_back({UiKind::Panel, &o, parts.group, UiRect{0, 0, width_, height_}, alpha, 0, false,
                         false, false, false});
  }
  // A widget whose scene gives it a layout rectangle is drawn (and hit) where
  // the rectangle says; the others keep the automatic column layout.
  const Component* first = parts.button   ? parts.button
                           : parts.slider ? parts.slider
                           : parts.field  ? parts.field
                           : parts.dial   ? parts.dial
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
    const ScreenRect r = screenRect(*widget, {width_, height_});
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
    e.minFontPx = minFontSize() * scale_;
    e.onButton = true;
    e.fieldText = true;
  } else if (parts.dial) {
    e.kind = UiKind::Dial, e.widget = parts.dial;
  } else if (parts.image) {
    e.kind = UiKind::Image, e.widget = parts.image;
  } else if (parts.label) {
    e.kind = UiKind::Label, e.widget = parts.label;
    const GameObject* parent = o.parent();
    const UiElement* host = nullptr;
    if (parent && !elements_.empty() && elements_.back().object == parent &&
        (elements_.back().kind == UiKind::Button || elements_.back().kind == UiKind::InputField))
      host = &elements_.back();
    else if (parent && (parentParts.button || parentParts.field))
      host = find(parent);
    if (host && (host->kind == UiKind::Button || host->kind == UiKind::InputField)) {
      // The button's caption fills it, unless its own rectangle puts it in
      // a part of the button (beside a picture).
      if (!placed) e.rect = host->rect;
      e.onButton = true;
    }
    const float own = static_cast<const Label*>(parts.label)->fontSize;
    e.fontPx = (own > 0                         ? own
                : labelSize_ > 0 && !e.onButton ? labelSize_
                                                : labelFontSize(o, e.onButton, parts.rich)) *
               scale_;
    e.minFontPx = std::min(e.fontPx, minFontSize() * scale_);
    e.bold = e.onButton || o.name() == "Titulo";
    e.rich = parts.rich;
  }
  elements_.push_back(e);
}

void UiLayout::walk(GameObject& o, const Parts& parts, const Parts& parentParts, float w, float h, float cx,
                    float cy, float alpha, int depth) {
  const std::size_t mine = elements_.size();
  if (depth > 0) {
    if (parts.group) alpha *= static_cast<CanvasGroup*>(parts.group)->alpha();
    place(o, parts, parentParts, w, h, cx, cy, alpha);
  }
  // A layout group on a plate: the plate goes under its children, fitted
  // round them once they are placed.
  std::size_t plate = elements_.size();
  if (parts.flow && static_cast<const LayoutGroup*>(parts.flow)->plate) {
    UiElement e;
    e.kind = UiKind::Plate, e.object = &o, e.widget = parts.flow, e.alpha = alpha;
    elements_.push_back(e);
  } else {
    plate = ~std::size_t{0};
  }
  if (depth >= kMaxDepth) return;
  // Active children at one position share it as a column: order them by
  // position (by scene order among equals), then give each group its
  // offsets. The children are walked in scene order: that is the draw order.
  auto& kids = siblingScratch_[static_cast<std::size_t>(depth)];
  auto& byPosition = orderScratch_[static_cast<std::size_t>(depth)];
  kids.clear();
  byPosition.clear();
  const std::size_t count = o.childCount();
  for (std::size_t i = 0; i < count; ++i) {
    // The children live apart in memory: ask for the next ones' objects,
    // and for the parts of those asked for before, while this one is read.
    if (i + 8 < count) {
      const GameObject* ahead = o.child(i + 8);
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->transform());
    }
    if (i + 4 < count) {
      const auto& comps = o.child(i + 4)->components();
      if (!comps.empty()) {
        __builtin_prefetch(comps.data());
        for (const auto& c : comps) __builtin_prefetch(c.get());
      }
    }
    GameObject* child = o.child(i);
    if (!(ownFlags_ ? child->activeSelf() : child->activeInHierarchy())) continue;
    const Parts childParts = partsOf(*child);
    float cw = 0, ch = 0;
    rectOf(*child, childParts, cw, ch);
    if (parts.flow && childParts.label && !childParts.button && !childParts.field) {
      // In a row or column a label takes the room of its text (an estimate
      // from its length: the renderer shrinks a text that needs more).
      const auto* label = static_cast<const Label*>(childParts.label);
      cw = static_cast<float>(utf8Length(label->text())) * labelFontSize(*child, false, childParts.rich) *
           kCharWidth;
      if (cw <= 0) ch = 0;
    }
    byPosition.push_back(static_cast<std::uint32_t>(kids.size()));
    kids.push_back({child, childParts, child->transform().localPosition(), cw, ch, 0.f});
  }
  auto before = [&kids](std::uint32_t ia, std::uint32_t ib) {
    const glm::vec3& a = kids[ia].position;
    const glm::vec3& b = kids[ib].position;
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return ia < ib;
  };
  // Most siblings stand apart: then there is no column to make.
  if (kids.size() > 1 && anySharedPosition(kids)) std::sort(byPosition.begin(), byPosition.end(), before);
  // A holder that draws nothing itself (a group of widgets placed on their
  // own) takes no place in such a column: it would shift all it holds.
  auto stacks = [](const Sibling& k) { return k.width > 0 || k.height > 0; };
  for (std::size_t first = 0; first < byPosition.size();) {
    std::size_t last = first;
    const glm::vec3& at = kids[byPosition[first]].position;
    float total = 0;
    std::size_t stacked = 0;
    for (; last < byPosition.size() && kids[byPosition[last]].position == at; ++last) {
      const Sibling& k = kids[byPosition[last]];
      if (!stacks(k)) continue;
      total += (stacked ? kStackGap : 0.f) + k.stackHeight();
      ++stacked;
    }
    float top = total * 0.5f;
    for (std::size_t k = first; k < last && stacked > 1; ++k) {
      Sibling& s = kids[byPosition[k]];
      if (!stacks(s)) continue;
      s.offset = top - s.stackHeight() * 0.5f;
      top -= s.stackHeight() + kStackGap;
    }
    first = last;
  }
  if (parts.flow) arrange(*parts.flow, kids);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const Sibling& k = kids[i];  // deeper walks use the next depth's lists, not this one
    walk(*k.object, k.parts, parts, k.width, k.height, cx + k.position.x, cy + k.position.y + k.offset, alpha,
         depth + 1);
  }
  if (mine < elements_.size() && elements_[mine].kind == UiKind::Panel && elements_[mine].object == &o)
    fitCard(mine, UiTheme::standard().cardPadding, false);
  if (plate < elements_.size()) {
    fitCard(plate, UiTheme::standard().platePadding, true);
    elements_[plate].rect = elements_[plate].card;
  }
}

void UiLayout::fitCard(std::size_t panel, float padding, bool laidOutOnly) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (std::size_t i = panel + 1; i < elements_.size(); ++i) {
    const UiElement& e = elements_[i];
    if (e.kind == UiKind::Panel || e.kind == UiKind::Plate || e.onButton) continue;
    // A plate holds what its group lays out, not the widgets placed by
    // rectangles of their own.
    if (laidOutOnly && e.widget && !(static_cast<const Widget*>(e.widget)->layout == RectLayout{})) continue;
    UiRect r = e.rect;
    if (e.kind == UiKind::Label) {
      // A free label's box is as wide as the screen allows: the card holds
      // its text (an estimate from its length), not its box.
      const auto* label = static_cast<const Label*>(e.widget);
      if (label->text().empty()) continue;
      const float w = std::min(r.w, static_cast<float>(utf8Length(label->text())) * e.fontPx * 0.62f);
      r.x += (r.w - w) * 0.5f, r.w = w;
    }
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
  }
  if (x1 <= x0 || y1 <= y0) return;
  const float pad = padding * scale_;
  const float w = width_, h = height_;
  UiRect& card = elements_[panel].card;
  card.x = std::max(0.f, x0 - pad), card.y = std::max(0.f, y0 - pad);
  card.w = std::min(w, x1 + pad) - card.x, card.h = std::min(h, y1 + pad) - card.y;
}

void UiLayout::arrange(const Component& component, std::vector<Sibling>& kids) {
  const auto& group = static_cast<const LayoutGroup&>(component);
  const float spacing = std::max(0.f, group.spacing);
  auto laidOut = [](const Sibling& k) {
    if (k.width <= 0 || k.height <= 0) return false;
    const Parts& p = k.parts;
    const Component* first = p.button   ? p.button
                             : p.slider ? p.slider
                             : p.field  ? p.field
                             : p.image  ? p.image
                                        : p.label;
    return !first || static_cast<const Widget*>(first)->layout == RectLayout{};
  };
  if (group.column) {
    float total = 0;
    bool any = false;
    for (const Sibling& k : kids)
      if (laidOut(k)) total += (any ? spacing : 0.f) + k.height, any = true;
    float top = total * 0.5f;
    for (Sibling& k : kids) {
      if (!laidOut(k)) continue;
      k.position.x = 0, k.position.y = top - k.height * 0.5f, k.offset = 0;
      top -= k.height + spacing;
    }
    return;
  }
  // Rows: first where each row breaks and how tall it is, then the places.
  const float room =
      group.wrapWidth > 0 ? std::max(0.f, group.wrapWidth - 2.f * std::max(0.f, group.padding)) : 0.f;
  auto rows = [&](auto&& row) {  // row(first, last, width, height) for each row, top down
    std::size_t first = 0;
    while (first < kids.size()) {
      float width = 0, height = 0;
      std::size_t last = first, count = 0;
      for (; last < kids.size(); ++last) {
        const Sibling& k = kids[last];
        if (!laidOut(k)) continue;
        const float wider = width + (count ? spacing : 0.f) + k.width;
        if (room > 0 && count > 0 && wider > room) break;
        width = wider, height = std::max(height, k.height), ++count;
      }
      if (count) row(first, last, width, height);
      first = last;
    }
  };
  float total = 0;
  bool any = false;
  rows([&](std::size_t, std::size_t, float, float height) {
    total += (any ? spacing : 0.f) + height, any = true;
  });
  float top = total * 0.5f;
  rows([&](std::size_t first, std::size_t last, float width, float height) {
    float left = -width * 0.5f;
    for (std::size_t i = first; i < last; ++i) {
      Sibling& k = kids[i];
      if (!laidOut(k)) continue;
      k.position.x = left + k.width * 0.5f, k.position.y = top - height * 0.5f, k.offset = 0;
      left += k.width + spacing;
    }
    top -= height + spacing;
  });
}

bool UiLayout::anySharedPosition(const std::vector<Sibling>& kids) {
  // A power of two at least twice the count (9 siblings give 32), so the mask below works and a
  // free slot always ends the probing.
  std::size_t size = 16;
  while (size < kids.size() * 2) size *= 2;
  constexpr std::uint32_t kEmpty = ~0u;
  positionTable_.assign(size, kEmpty);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const glm::vec3& p = kids[i].position;
    const float coords[3] = {p.x + 0.f, p.y + 0.f, p.z + 0.f};  // -0 hashes as 0, as it compares
    std::uint32_t bits[3];
    std::memcpy(bits, coords, sizeof bits);
    // Grid positions differ in few bits: mix them all into the low ones.
    std::uint64_t m = (static_cast<std::uint64_t>(bits[0]) << 32 | bits[1]) ^
                      (std::uint64_t{bits[2]} * 0x9e3779b97f4a7c15u);
    m ^= m >> 33;
    m *= 0xff51afd7ed558ccdu;
    m ^= m >> 33;
    m *= 0xc4ceb9fe1a85ec53u;
    m ^= m >> 33;
    auto h = static_cast<std::size_t>(m);
    for (;; ++h) {
      std::uint32_t& slot = positionTable_[h & (size - 1)];
      if (slot == kEmpty) {
        slot = static_cast<std::uint32_t>(i);
        break;
      }
      if (kids[slot].position == p) return true;
    }
  }
  return false;
}

const UiElement* UiLayout::hitTest(float x, float y) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const UiElement& e = *it;
    if (!e.rect.contains(x, y)) continue;
    if (e.kind == UiKind::Panel) {
      if (pointerReachable(*e.object)) return nullptr;
      continue;
    }
    if (e.kind == UiKind::Label || e.kind == UiKind::Dial || e.kind == UiKind::Plate) continue;
    if (e.kind == UiKind::Image && !static_cast<const Image*>(e.widget)->raycastTarget) continue;
    if (!pointerReachable(*e.object)) continue;
    return &e;
  }
  return nullptr;
}

glm::vec2 UiLayout::fromReference(float x, float y) const {
  return {originX_ + (x - kReferenceWidth * 0.5f) * scale_,
          originY_ + (y - kReferenceHeight * 0.5f) * scale_};
}

float UiLayout::minTextPx() const {
  return minFontSize() * scale_;
}

const std::string* elementText(const UiElement& e) {
  if (e.kind != UiKind::Label || !e.widget) return nullptr;
  if (e.fieldText) {
    // An empty field shows its placeholder, which has to fit as well.
    const auto* field = static_cast<const InputField*>(e.widget);
    return field->text().empty() ? &field->placeholder : &field->text();
  }
  return &static_cast<const Label*>(e.widget)->text();
}

TextRoom textRoom(const UiElement& e) {
  TextRoom room;
  room.width = std::max(0.f, e.onButton ? e.rect.w - e.rect.h * 0.3f : e.rect.w);
  room.height = std::max(0.f, e.rect.h);
  room.wrap = e.onButton || e.fieldText ? 0.f : e.rect.w;
  return room;
}

const UiElement* UiLayout::find(const GameObject* object) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (it->object == object && it->kind != UiKind::Label && it->kind != UiKind::Panel &&
        it->kind != UiKind::Plate)
      return &*it;
  return nullptr;
}

}  // namespace boleia
