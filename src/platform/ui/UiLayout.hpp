#pragma once
// Where the interface's widgets are on screen, in draw order: one flat list
// a frame that the UI renderer draws and the pointer hit-tests (from the
// end, so the topmost element answers first).
//
// Canvases scale from a 1280 × 720 reference to the window so that the whole
// reference area stays in view (matching the width on screens narrower than
// 16:9, the height on wider ones), times the player's interface scale. An object's centre is its
// canvas's centre plus the local positions of the objects on the way, in
// reference units with y up. Sizes come from the widget kind (rectOf is the
// one place that decides them, so a fuller rectangle model can replace it).
// Active siblings that share one position are stacked as a centred column,
// as the pause panel's buttons are; the children of a layout group
// (LayoutGroup) take their places in its rows or column instead. An object with a canvas group that holds
// widgets the player operates is a panel: it draws a backdrop over the
// whole canvas and blocks the pointer for everything under it.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace boleia {

class Engine;
class GameObject;
class Scene;
class Component;
class Label;

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // pixels, y down
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

enum class UiKind : std::uint8_t { Panel, Image, Button, Slider, InputField, Label, Dial, Plate };

struct UiElement {
  UiKind kind = UiKind::Label;
  GameObject* object = nullptr;
  Component* widget = nullptr;
  UiRect rect;
  float alpha = 1.f;
  float fontPx = 0.f;     // labels: the text size in pixels
  float minFontPx = 0.f;  // labels: the smallest size it may shrink to, to fit
  bool bold = false;
  bool onButton = false;   // a label drawn inside a button or field
  bool rich = false;       // labels: the text has markup
  bool fieldText = false;  // labels: an input field's own text (`widget` is the field)
  UiRect card;             // panels and plates: the card their widgets sit on (empty: none)
};

class UiLayout {
 public:
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;

  // Rebuilds the list for a window of `width` × `height` pixels; keeps the
  // storage between frames.
  void build(Engine& engine, int width, int height);
  // The same for a scene that is not running (the validator's scratch
  // copy): its canvases and objects count as shown by their own active
  // flags alone, and no hook has run.
  void buildScene(const Scene& scene, int width, int height);
  // The reference interface's scale in such a window (before the player's
  // interface scale).
  static float referenceScale(int width, int height);
  // The smallest text, in pixels, a label may shrink to.
  float minTextPx() const;
  // The part of the window widgets are laid out in: the window less the
  // safe area's insets (UiLayer).
  const UiRect& safeRect() const { return safe_; }
  // A point of the reference interface (1280 × 720, top left 0 0) in the
  // window, as the automatic layout places it.
  glm::vec2 fromReference(float x, float y) const;
  const std::vector<UiElement>& elements() const { return elements_; }
  float scale() const { return scale_; }
  // Text size of labels outside buttons, in reference units (0: by kind).
  void setLabelSize(float px) { labelSize_ = px; }
  // The topmost element under the point that takes the pointer (a reachable
  // button, slider, input field or image that is a raycast target), or null. A panel above stops the
  // search: what it covers cannot be reached.
  const UiElement* hitTest(float x, float y) const;
  const UiElement* find(const GameObject* object) const;

 private:
  // What an object carries, found in one pass over its enabled components.
  struct Parts {
    Component* button = nullptr;
    Component* slider = nullptr;
    Component* field = nullptr;
    Component* image = nullptr;
    Component* label = nullptr;
    Component* group = nullptr;
    Component* flow = nullptr;  // a layout group: lays the children out
    Component* dial = nullptr;
    bool rich = false;
  };
  // What a component type is to the layout, decided once per type.
  enum class PartKind : std::uint8_t {
    None,
    Label,
    RichLabel,
    Button,
    Slider,
    Field,
    Image,
    Group,
    Flow,
    Dial
  };
  Parts partsOf(const GameObject& object);
  PartKind kindOf(const Component& component);
  struct Sibling {
    GameObject* object;
    Parts parts;
    glm::vec3 position;
    float width, height;  // reference units (0 × 0: it draws nothing)
    float offset;         // down the column, when siblings share the position
    float stackHeight() const { return height > 0 ? height : 40.f; }
  };
  void begin(Engine& engine, int width, int height);
  void walkCanvases();
  void walk(GameObject& object, const Parts& parts, const Parts& parentParts, float w, float h, float cx,
            float cy, float alpha, int depth);
  void place(GameObject& object, const Parts& parts, const Parts& parentParts, float w, float h, float cx,
             float cy, float alpha);
  // The card behind the panel (or plate) at `panel`: the box round the
  // elements after it (only those without a rectangle of their own when
  // `laidOutOnly`), `padding` reference units wider on every side.
  void fitCard(std::size_t panel, float padding, bool laidOutOnly);
  // Size in reference units of what the object draws (0 × 0: nothing).
  static void rectOf(const GameObject& object, const Parts& parts, float& w, float& h);

  std::vector<UiElement> elements_;
  std::vector<GameObject*> canvases_;
  std::vector<std::vector<Sibling>> siblingScratch_;
  std::vector<std::vector<std::uint32_t>> orderScratch_;  // siblings by position, per depth
  std::unordered_map<const std::type_info*, PartKind> kinds_;
  std::vector<std::uint32_t> positionTable_;  // finds siblings that share a position
  bool anySharedPosition(const std::vector<Sibling>& kids);
  // Gives the children of a layout group their places in its row or column.
  static void arrange(const Component& group, std::vector<Sibling>& kids);
  float scale_ = 1.f, originX_ = 0, originY_ = 0;
  float width_ = 0, height_ = 0;
  UiRect safe_;
  float labelSize_ = 0.f;
  bool ownFlags_ = false;  // buildScene: shown by the objects' own active flags
};

// The text a label element draws (a label's, or an input field's own);
// null for other elements.
const std::string* elementText(const UiElement& e);

// The box a label element's text must fit in, and the width it wraps at
// (0: it does not wrap): the element's rectangle, less a button's or
// field's side margins.
struct TextRoom {
  float width = 0, height = 0, wrap = 0;
};
TextRoom textRoom(const UiElement& e);

}  // namespace boleia
