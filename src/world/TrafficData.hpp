#pragma once
// A marker the traffic scenes put on objects; it has no fields and does
// nothing.

#include "platform/core/Component.hpp"

namespace boleia {

class TrafficData : public Component {};

}  // namespace boleia
