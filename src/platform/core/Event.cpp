/*
 * Runs a scene event's bindings in list order, then the listeners added by code. The overloads
 * differ only in the Arg they wrap, and share one path that catches what an operation throws and
 * reports it against the target.
 */
#include "platform/core/Event.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

namespace {
void call(const Binding& b, const Arg& arg) {
  Component* target = b.target.get();
  if (!target || !b.op) return;
  try {
    b.op->call(*target, arg);
  } catch (...) {
    target->engine().reportHookError(*target, b.op->name, std::current_exception());
  }
}
}  // namespace

void invokeBinding(const Binding& b) {
  call(b, b.arg);
}
void invokeBinding(const Binding& b, float value) {
  call(b, Arg::number(value));
}
void invokeBinding(const Binding& b, std::int32_t value) {
  call(b, Arg::integer(value));
}
void invokeBinding(const Binding& b, bool value) {
  call(b, Arg::boolean(value));
}
void invokeBinding(const Binding& b, const std::string& value) {
  call(b, Arg::string(value));
}

void SceneEvent::invoke() const {
  bindings_.forEach([](const Binding& b) { invokeBinding(b); });
  // An exception from a listener is not caught here and reaches the caller.
  listeners_.call();
}

}  // namespace boleia
