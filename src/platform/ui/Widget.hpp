#pragma once
// Interface widgets: the common base, the press and release events of the
// touch interface, and the checks that decide whether the player can reach
// a widget at all.
//
// A widget is reachable when its object is active and no canvas on it or on
// a parent is disabled, and no enabled canvas group on the way up blocks
// raycasts. A selectable widget (button, slider, input field) also needs its
// own interactable setting and every enclosing enabled canvas group's.

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/ui/RectLayout.hpp"

namespace boleia {

// Implemented by components that want the press and release of the widget
// on their object (or of a widget they registered with), and by anything
// else that registers with a widget. A widget holds its registered handlers
// weakly: a handler destroyed while registered is never called again.
class PointerHandler {
 public:
  PointerHandler() : liveness_(this) {}
  PointerHandler(const PointerHandler&) : liveness_(this) {}
  PointerHandler& operator=(const PointerHandler&) { return *this; }
  virtual ~PointerHandler() = default;
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}

  const Liveness<PointerHandler>& handlerLiveness() const { return liveness_; }

 private:
  Liveness<PointerHandler> liveness_;
};

// An event held through a shared pointer, so that it can be replaced by a
// fresh one while it runs: the running call finishes on the old event.
template <class E>
class EventSlot {
 public:
  EventSlot() : event_(std::make_shared<E>()) {}
  EventSlot(const EventSlot&) = delete;
  EventSlot& operator=(const EventSlot&) = delete;

  E& get() const { return *event_; }
  void replace() { event_ = std::make_shared<E>(); }
  const std::shared_ptr<E>& shared() const { return event_; }

 private:
  std::shared_ptr<E> event_;
};

template <class E>
struct FieldCodec<EventSlot<E>> {
  static constexpr const char* name = FieldCodec<E>::name;
  static void read(EventSlot<E>& v, const FieldReader& r) { FieldCodec<E>::read(v.get(), r); }
  static void write(const EventSlot<E>& v, FieldWriter& w) { FieldCodec<E>::write(v.get(), w); }
};

class Widget : public Component {
 public:
  // Its rectangle relative to its parent's (scene field "rect"); see
  // RectLayout.hpp and screenRect().
  RectLayout layout;

  // `handler` also gets this widget's press and release events (while this
  // widget is enabled). A handler on this widget's own object gets them
  // anyway and is not added twice. A handler that is a component is skipped
  // while it is not active and enabled, and dropped once it is destroyed.
  void addPressHandler(PointerHandler& handler);
  void removePressHandler(PointerHandler& handler);
  std::size_t pressHandlerCount() const { return handlers_.size(); }

  // Active, enabled and reachable by the player's finger.
  bool reachable() const;

 protected:
  // Runs an event of this widget; a listener that throws is reported once
  // under `name` and ends that run of the event.
  template <class E, class... A>
  void fire(const EventSlot<E>& slot, const char* name, const A&... args) {
    const std::shared_ptr<E> keep = slot.shared();
    try {
      keep->invoke(args...);
    } catch (...) {
      reportEventError(name, std::current_exception());
    }
  }
  void reportEventError(const char* name, std::exception_ptr error);

 private:
  friend std::size_t pressWidget(GameObject& object);
  friend std::size_t releaseWidget(GameObject& object);

  // Delivers a press (or release) to the registered handlers.
  std::size_t notifyRegistered(bool down);

  struct ExtraHandler {
    std::shared_ptr<PointerHandler*> handler;  // null inside once the handler is gone
    ComponentRef<> owner;                      // set when the handler is a component
    bool isComponent = false;
    PointerHandler* get() const { return handler ? *handler : nullptr; }
  };
  std::vector<ExtraHandler> handlers_;
};

// A widget the player operates: button, slider, input field.
class Selectable : public Widget {
 public:
  // The widget's own setting (canvas groups are not looked at).
  bool interactable = true;
  // The own setting and every enclosing enabled canvas group's.
  bool isInteractable() const;
};

// No disabled canvas and no raycast-blocking canvas group on the object or
// its parents, and the object is active.
bool pointerReachable(const GameObject& object);
// Every enabled canvas group on the object and its parents is interactable.
bool groupsInteractable(const GameObject& object);

// The touch interface's press and release on `object`: every active and
// enabled component of the object that implements PointerHandler, then the
// handlers registered with its widgets, each guarded against exceptions.
// Pressing arms the object's buttons; releasing an armed, still reachable
// button clicks it after the release handlers have run. An unreachable
// object gets nothing (and a release on it disarms its buttons). Both return
// how many handlers and buttons they reached.
std::size_t pressWidget(GameObject& object);
std::size_t releaseWidget(GameObject& object);
// Press, then release.
std::size_t tapWidget(GameObject& object);
// A finger lifted away from the widget it went down on: the object's own
// press handlers hear the release, and no button is clicked.
void liftWidget(GameObject& object);

}  // namespace boleia
