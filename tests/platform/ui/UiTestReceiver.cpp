/*
 * Registers the receiver's methods as named operations, so that a scene binding can find them by
 * their text name.
 */
#include "UiTestSupport.hpp"

namespace boleia::uitest {

BOLEIA_COMPONENT(UiTestReceiver) {
  t.op("Ping", &UiTestReceiver::Ping);
  t.op("SetName", &UiTestReceiver::SetName);
  t.op("SetCount", &UiTestReceiver::SetCount);
  t.op("SetAmount", &UiTestReceiver::SetAmount);
  t.op("SetOn", &UiTestReceiver::SetOn);
}

}  // namespace boleia::uitest
