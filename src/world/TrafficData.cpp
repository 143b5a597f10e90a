/*
 * Registers a component type that exposes no fields to scenes.
 */
#include "world/TrafficData.hpp"

#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(TrafficData) {}

}  // namespace boleia
