#pragma once
// The city bench's long route: planned on the city's road graph
// (assets/scenes/Cidade.estradas.json, written by the city's generator:
// lanes with their points, road kind and speed limit, junctions with the
// lanes out each lane in may go on to, the places with their lanes) and
// driven by a simple driver that steers for a point ahead on the route and
// holds the lanes' speed, slowing for the turns ahead (and backing up a
// little when a tight turn holds the truck).
//
// The plan starts on the lane of the first start marker, goes first along
// the expressway to the end of it farthest from the start, then on to the
// nearest district not yet visited, again and again until it is at least
// `minLength` long; each leg is the quickest way by the lanes' limits.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace boleia {

struct CityRoute {
  std::vector<glm::vec2> points;  // x, z
  std::vector<float> speedKmh;    // the limit from each point to the next
  std::vector<float> cumulative;  // metres from the start to each point
  double length = 0;
  double expresswayM = 0;              // on the lanes of the expressway and its ramps
  int junctions = 0;                   // passed through (ends of lanes)
  std::vector<std::string> districts;  // the legs' ends, in order

  static std::optional<CityRoute> planLong(const std::filesystem::path& graphFile, double minLength,
                                           std::string& error);
};

// The stick and pedals for each frame, from the truck's pose and speed.
class RouteDriver {
 public:
  struct Controls {
    float steer = 0, throttle = 0, brake = 0;
  };

  explicit RouteDriver(const CityRoute& route) : route_(route) {}
  // `forward` is the truck's heading on the ground (x, z).
  Controls drive(glm::vec2 position, glm::vec2 forward, float speedMs);
  bool finished() const { return finished_; }
  // Along the route to the truck's place on it, and the truck's distance
  // from the route's line there (how well it kept to its lane).
  double along() const { return along_; }
  float offRoute() const { return offRoute_; }
  float worstOffRoute() const { return worstOffRoute_; }
  // Where along the route the truck was farthest from it.
  double worstOffRouteAt() const { return worstOffRouteAt_; }
  // Times it backed up to get out of a turn it could not take.
  int backups() const { return backups_; }

 private:
  glm::vec2 pointAt(double distance) const;
  float limitAt(double distance) const;

  const CityRoute& route_;
  std::size_t segment_ = 0;
  double along_ = 0;
  float offRoute_ = 0, worstOffRoute_ = 0;
  double worstOffRouteAt_ = 0;
  bool finished_ = false;
  // Held still with the throttle down for this long, it backs up for that long.
  static constexpr int kHeldFrames = 90, kBackingFrames = 150;
  int held_ = 0, backing_ = 0, backups_ = 0;
  float lastThrottle_ = 0, lastSteer_ = 0, backingSteer_ = 0;
};

}  // namespace boleia
