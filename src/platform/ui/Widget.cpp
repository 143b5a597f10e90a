/*
 * Delivers presses and releases to an object's pointer handlers and decides what the pointer may
 * reach. pressWidget and releaseWidget check reachability, then call the handlers among the
 * object's own components, then those registered on its widgets through addPressHandler. A press
 * marks active buttons with pressed_ and a release turns that mark into a click, so a release
 * without a press clicks nothing. The counts they return are the handlers called plus the buttons
 * pressed or clicked.
 */
#include "platform/ui/Widget.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"

namespace boleia {

namespace {

enum class Edge { Down, Up };

// An exception from the handler is reported against reportAs and goes no further, so the caller's
// loop carries on with the remaining handlers.
void callHandler(Component& reportAs, PointerHandler& handler, Edge edge) {
  try {
    if (edge == Edge::Down) {
      handler.onPointerDown();
    } else {
      handler.onPointerUp();
    }
  } catch (...) {
    reportAs.engine().reportHookError(reportAs, edge == Edge::Down ? "onPointerDown" : "onPointerUp",
                                      std::current_exception());
  }
}

}  // namespace

// ---- Widget ------------------------------------------------------------------

void Widget::addPressHandler(PointerHandler& handler) {
  auto* component = dynamic_cast<Component*>(&handler);
  // deliver already calls handlers that are components of this object, so registering one here too
  // would call it twice for each event.
  if (component && &component->gameObject() == &gameObject()) return;  // reached through the object
  for (const auto& h : handlers_)
    if (h.get() == &handler) return;
  ExtraHandler entry;
  entry.handler = handler.handlerLiveness().cell();
  entry.owner = component;
  // Kept apart from owner because a null owner alone could mean either a handler that was no
  // component or a component that has since gone.
  entry.isComponent = component != nullptr;
  handlers_.push_back(std::move(entry));
}

void Widget::removePressHandler(PointerHandler& handler) {
  std::erase_if(handlers_, [&](const ExtraHandler& h) { return h.get() == &handler; });
}

bool Widget::reachable() const {
  return isActiveAndEnabled() && pointerReachable(gameObject());
}

void Widget::reportEventError(const char* name, std::exception_ptr error) {
  engine().reportHookError(*this, name, std::move(error));
}

bool Selectable::isInteractable() const {
  return interactable && groupsInteractable(gameObject());
}

// ---- reachability --------------------------------------------------------------

bool pointerReachable(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // Walks from the object to the root, and one obstacle anywhere on the way is enough: a disabled
  // canvas, or an enabled group with blocksRaycasts off. A disabled group has no say, and an
  // object under no canvas at all counts as reachable.
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->destroyed()) continue;
      if (const auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
        if (!canvas->enabled()) return false;
      } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
        if (group->enabled() && !group->blocksRaycasts) return false;
      }
    }
  }
  return true;
}

// One enabled group with interactable off, on the object or above it, switches off everything
// beneath; a group further down cannot turn it back on.
bool groupsInteractable(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()))
        if (!c->destroyed() && group->enabled() && !group->interactable) return false;
  return true;
}

// ---- press and release -------------------------------------------------------------

// Index loops with the count taken at the start: a handler may add
// components or handlers; those take part from the next event.

std::size_t Widget::notifyRegistered(bool down) {
  std::size_t reached = 0;
  const std::size_t n = handlers_.size();
  for (std::size_t i = 0; i < n && i < handlers_.size(); ++i) {
    // A copy, because the handler may add or remove entries in handlers_ and so move or erase the
    // element being read.
    const ExtraHandler h = handlers_[i];
    PointerHandler* handler = h.get();
    if (!handler) continue;
    Component* owner = h.owner.get();
    if (h.isComponent && (!owner || !owner->isActiveAndEnabled())) continue;
    callHandler(owner ? *owner : *this, *handler, down ? Edge::Down : Edge::Up);
    ++reached;
  }
  // Dead entries go only after the loop, so this cleanup does not shift the indices while it runs.
  // Entries whose component is just disabled stay for later events.
  std::erase_if(handlers_, [](const ExtraHandler& h) { return !h.get() || (h.isComponent && !h.owner); });
  return reached;
}

namespace {

std::size_t deliver(GameObject& object, Edge edge) {
  std::size_t reached = 0;
  const auto& components = object.components();
  const std::size_t n = components.size();
  for (std::size_t i = 0; i < n && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<PointerHandler*>(c)) {
      callHandler(*c, *handler, edge);
      ++reached;
    }
  }
  return reached;
}

}  // namespace

std::size_t pressWidget(GameObject& object) {
  InputTapScope tap(object.engine().input().tap(), {.kind = InputEvent::Kind::Press, .target = &object});
  if (!pointerReachable(object)) return 0;
  std::size_t reached = deliver(object, Edge::Down);
  const auto& components = object.components();
  const std::size_t n = components.size();
  for (std::size_t i = 0; i < n && i < components.size(); ++i) {
    auto* widget = dynamic_cast<Widget*>(components[i].get());
    if (!widget || !widget->isActiveAndEnabled()) continue;
    reached += widget->notifyRegistered(true);
    // Checked again because the registered handlers have just run and may have disabled the
    // button.
    if (auto* button = dynamic_cast<Button*>(widget); button && button->isActiveAndEnabled()) {
      button->pressed_ = true;
      ++reached;
    }
  }
  return reached;
}

std::size_t releaseWidget(GameObject& object) {
  InputTapScope tap(object.engine().input().tap(), {.kind = InputEvent::Kind::Release, .target = &object});
  const auto& components = object.components();
  if (!pointerReachable(object)) {
    // Clears the mark although nothing is delivered, so a press whose button was hidden meanwhile
    // cannot become a click at a later release.
    for (const auto& c : components)
      if (auto* button = dynamic_cast<Button*>(c.get())) button->pressed_ = false;
    return 0;
  }
  std::size_t reached = deliver(object, Edge::Up);
  const std::size_t n = components.size();
  for (std::size_t i = 0; i < n && i < components.size(); ++i) {
    auto* widget = dynamic_cast<Widget*>(components[i].get());
    if (widget && widget->isActiveAndEnabled()) reached += widget->notifyRegistered(false);
  }
  // The click comes after every release handler, as a lifting finger's does.
  for (std::size_t i = 0; i < n && i < components.size(); ++i) {
    auto* button = dynamic_cast<Button*>(components[i].get());
    if (!button || !button->pressed_) continue;
    // Cleared before the click, so if the click leads to another release of this object, the
    // button does not click a second time.
    button->pressed_ = false;
    if (button->click()) ++reached;
  }
  return reached;
}

void liftWidget(GameObject& object) {
  InputTapScope tap(object.engine().input().tap(), {.kind = InputEvent::Kind::Lift, .target = &object});
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) h->onPointerUp();
}

std::size_t tapWidget(GameObject& object) {
  // A separate statement because the operands of + have no fixed order, and the press must come
  // first to set pressed_. With no handlers present, an active button gives 1 for the press and 1
  // more if click() returns true.
  const std::size_t down = pressWidget(object);
  return down + releaseWidget(object);
}

}  // namespace boleia
