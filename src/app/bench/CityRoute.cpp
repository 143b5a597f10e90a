#include "app/bench/CityRoute.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <queue>
#include <string>

#include <nlohmann/json.hpp>

namespace boleia {

namespace {

using nlohmann::json;

struct Lane {
  int id = 0;
  int to = -1;  // the junction it ends at
  float speedKmh = 40;
  bool expressway = false;  // the expressway or one of its ramps
  std::string road;
  std::vector<glm::vec2> points;
  double length = 0;
};

struct District {
  std::string name;
  int lane = -1;
  glm::vec2 position{0.f};
};

glm::vec2 xz(const json& p) {
  return {p.at(0).get<float>(), p.at(2).get<float>()};
}

float turnAngle(glm::vec2 a, glm::vec2 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-3f || lb < 1e-3f) return 0.f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f));
}

// What a turn from lane `a` onto lane `b` costs a truck, in seconds: a
// square turn is slow, a right turn (the tight one, from the right-hand
// lane) slower still.
double turnCost(const Lane& a, const Lane& b) {
  if (a.points.size() < 2 || b.points.size() < 2) return 0;
  const glm::vec2 in = a.points.back() - a.points[a.points.size() - 2];
  const glm::vec2 out = b.points[1] - b.points[0];
  const float turn = turnAngle(in, out);
  if (turn < 0.6f) return 0;
  const bool right = in.y * out.x - in.x * out.y > 0;
  return right ? 40 : 15;
}

// The quickest way by the lanes' limits from the end of lane `from` to the
// end of lane `to`, turns counted: the lanes after `from`, `to` last. Empty
// when there is none.
std::vector<int> quickest(const std::map<int, Lane>& lanes, const std::map<int, std::vector<int>>& next,
                          int from, int to) {
  std::map<int, double> cost;
  std::map<int, int> previous;
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[from] = 0;
  open.push({0, from});
  while (!open.empty()) {
    const auto [c, lane] = open.top();
    open.pop();
    if (c > cost[lane]) continue;
    if (lane == to && lane != from) break;
    const auto out = next.find(lane);
    if (out == next.end()) continue;
    for (int n : out->second) {
      const auto it = lanes.find(n);
      if (it == lanes.end()) continue;
      const double step =
          it->second.length / std::max(1.0, it->second.speedKmh / 3.6) + turnCost(lanes.at(lane), it->second);
      const auto known = cost.find(n);
      if (known == cost.end() || c + step < known->second) {
        cost[n] = c + step;
        previous[n] = lane;
        open.push({c + step, n});
      }
    }
  }
  if (!previous.count(to)) return {};
  std::vector<int> path;
  for (int l = to; l != from; l = previous.at(l)) path.push_back(l);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

std::optional<CityRoute> CityRoute::planLong(const std::filesystem::path& graphFile, double minLength,
                                             std::string& error) {
  std::ifstream in(graphFile);
  if (!in) {
    error = "no road graph at " + graphFile.string();
    return std::nullopt;
  }
  std::map<int, Lane> lanes;
  std::map<int, std::vector<int>> next;
  std::vector<District> districts;
  glm::vec2 start{0.f};
  int startLane = -1;
  try {
    const json graph = json::parse(in);
    for (const json& l : graph.at("lanes")) {
      Lane lane;
      lane.id = l.at("id").get<int>();
      lane.to = l.at("to").get<int>();
      lane.speedKmh = l.value("speedKmh", 40.f);
      lane.road = l.value("road", "");
      lane.expressway = lane.road == "Expressa" || lane.road == "Rampa";
      for (const json& p : l.at("points")) lane.points.push_back(xz(p));
      for (std::size_t k = 1; k < lane.points.size(); ++k)
        lane.length += glm::length(lane.points[k] - lane.points[k - 1]);
      lanes[lane.id] = std::move(lane);
    }
    for (const json& j : graph.at("junctions"))
      for (const json& c : j.at("connections"))
        for (const json& t : c.at("to")) next[c.at("from").get<int>()].push_back(t.get<int>());
    for (const json& p : graph.at("places")) {
      const std::string kind = p.value("kind", "");
      if (kind == "bairro")
        districts.push_back({p.value("name", ""), p.at("lane").get<int>(), xz(p.at("position"))});
      if (kind == "inicio" && p.value("district", -1) == 0) {
        startLane = p.at("lane").get<int>();
        start = xz(p.at("position"));
      }
    }
  } catch (const std::exception& e) {
    error = graphFile.string() + ": " + e.what();
    return std::nullopt;
  }
  if (!lanes.count(startLane)) {
    error = "the road graph has no start marker of district 0 on a lane";
    return std::nullopt;
  }

  CityRoute route;
  const auto add = [&route](glm::vec2 p, float speed) {
    if (!route.points.empty() && glm::length(p - route.points.back()) < 0.5f) return;
    if (!route.points.empty()) route.length += glm::length(p - route.points.back());
    route.points.push_back(p);
    route.speedKmh.push_back(speed);
    route.cumulative.push_back(static_cast<float>(route.length));
  };
  const auto addLane = [&](const Lane& lane, std::size_t from) {
    const double before = route.length;
    for (std::size_t k = from; k < lane.points.size(); ++k) add(lane.points[k], lane.speedKmh);
    if (lane.expressway) route.expresswayM += route.length - before;
  };
  // From the marker on along its lane: the points past the one nearest it.
  const Lane& first = lanes.at(startLane);
  std::size_t ahead = 0;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t k = 0; k < first.points.size(); ++k)
    if (const float d = glm::length(first.points[k] - start); d < nearest) nearest = d, ahead = k;
  add(start, first.speedKmh);
  addLane(first, ahead + 1);

  int lane = startLane;
  // First along the expressway to the end of it farthest from the start.
  int farEnd = -1;
  float farthest = -1;
  for (const auto& [id, l] : lanes)
    if (l.road == "Expressa" && !l.points.empty())
      if (const float d = glm::length(l.points.back() - start); d > farthest) farthest = d, farEnd = id;
  if (farEnd < 0) {
    error = "the road graph has no expressway";
    return std::nullopt;
  }
  const std::vector<int> out = quickest(lanes, next, lane, farEnd);
  if (out.empty()) {
    error = "the expressway cannot be reached from the first start marker";
    return std::nullopt;
  }
  for (int l : out) addLane(lanes.at(l), 0);
  route.junctions += static_cast<int>(out.size());
  lane = farEnd;
  // Then on to the nearest district not yet visited, until it is long enough.
  std::vector<bool> visited(districts.size(), false);
  for (std::size_t k = 0; k < districts.size(); ++k)
    if (districts[k].lane == startLane) visited[k] = true;
  while (route.length < minLength) {
    const glm::vec2 here = route.points.back();
    int target = -1;
    for (std::size_t k = 0; k < districts.size(); ++k)
      if (!visited[k] &&
          (target < 0 || glm::length(districts[k].position - here) <
                             glm::length(districts[static_cast<std::size_t>(target)].position - here)))
        target = static_cast<int>(k);
    if (target < 0) break;
    visited[static_cast<std::size_t>(target)] = true;
    const std::vector<int> path =
        quickest(lanes, next, lane, districts[static_cast<std::size_t>(target)].lane);
    if (path.empty()) continue;
    for (int l : path) addLane(lanes.at(l), 0);
    route.junctions += static_cast<int>(path.size());
    route.districts.push_back(districts[static_cast<std::size_t>(target)].name);
    lane = path.back();
  }
  if (route.length < minLength) {
    error = "the road graph gives no route of " + std::to_string(static_cast<int>(minLength)) + " m";
    return std::nullopt;
  }
  return route;
}

glm::vec2 RouteDriver::pointAt(double distance) const {
  const auto& c = route_.cumulative;
  if (distance <= 0) return route_.points.front();
  if (distance >= route_.length) return route_.points.back();
  const auto it = std::upper_bound(c.begin(), c.end(), static_cast<float>(distance));
  const std::size_t k = static_cast<std::size_t>(it - c.begin());  // c[k-1] <= d < c[k]
  const float span = c[k] - c[k - 1];
  const float t = span > 0 ? (static_cast<float>(distance) - c[k - 1]) / span : 0.f;
  return glm::mix(route_.points[k - 1], route_.points[k], t);
}

float RouteDriver::limitAt(double distance) const {
  const auto& c = route_.cumulative;
  const auto it = std::upper_bound(c.begin(), c.end(), static_cast<float>(distance));
  const std::size_t k = it == c.begin() ? 0 : static_cast<std::size_t>(it - c.begin()) - 1;
  return route_.speedKmh[std::min(k, route_.speedKmh.size() - 1)];
}

RouteDriver::Controls RouteDriver::drive(glm::vec2 position, glm::vec2 forward, float speedMs) {
  const auto& pts = route_.points;
  // The truck's place on the route: the nearest of the next segments.
  float best = std::numeric_limits<float>::max();
  std::size_t bestSegment = segment_;
  double bestAlong = along_;
  for (std::size_t k = segment_; k + 1 < pts.size() && k < segment_ + 40; ++k) {
    const glm::vec2 a = pts[k], b = pts[k + 1];
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(position - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float d = glm::length(position - (a + ab * t));
    if (d < best - 0.01f) {
      best = d;
      bestSegment = k;
      bestAlong = route_.cumulative[k] + std::sqrt(len2) * t;
    }
  }
  segment_ = bestSegment;
  along_ = std::max(along_, bestAlong);
  offRoute_ = best;
  if (best > worstOffRoute_) {
    worstOffRoute_ = best;
    worstOffRouteAt_ = along_;
  }
  Controls out;
  // Held by a kerb or a post in a tight turn: back up a little with the
  // wheel the other way, as a driver does, then go on.
  if (backing_ > 0) {
    --backing_;
    out.steer = -backingSteer_;
    out.brake = 1;  // at a standstill the pedal backs the truck up
    return out;
  }
  held_ = speedMs < 0.3f && lastThrottle_ > 0.5f ? held_ + 1 : 0;
  if (held_ > kHeldFrames) {
    held_ = 0;
    backing_ = kBackingFrames;
    backingSteer_ = lastSteer_;
    ++backups_;
  }
  if (along_ >= route_.length - 5.0) {
    finished_ = true;
    out.brake = 1;
    return out;
  }

  // Steer for a point ahead, further at speed.
  const double look = std::clamp(3.0 + 0.6 * speedMs, 5.0, 28.0);
  const glm::vec2 aim = pointAt(along_ + look) - position;
  const float f = std::atan2(forward.y * aim.x - forward.x * aim.y, glm::dot(forward, aim));
  out.steer = std::clamp(f * 2.2f, -1.f, 1.f);

  // The limit here, and slower ahead of a turn: for each point ahead within
  // braking distance, the speed its turn allows, braked down to at 1.5 m/s².
  // A loaded truck brakes late and turns wide: plan on 1 m/s², take a square
  // corner at walking pace.
  constexpr float kBrake = 1.0f;
  const auto turnSpeed = [](float turn, float limit) {
    return turn > 1.2f ? 9.f / 3.6f : turn > 0.7f ? 14.f / 3.6f : turn > 0.35f ? 25.f / 3.6f : limit;
  };
  float target = std::min(limitAt(along_), 85.f) / 3.6f;
  // Still turning: no faster than the turn it is in.
  target = std::min(target, turnSpeed(std::fabs(f) * 1.5f, target));
  const double reach = speedMs * speedMs / (2 * kBrake) + 40.0;
  // At each corner of the route ahead (and the one just passed): the turn
  // over 12 m either side.
  for (std::size_t k = segment_; k + 1 < pts.size() && k < segment_ + 400; ++k) {
    const double at = route_.cumulative[k];
    const double d = at - along_;
    if (d < -8) continue;
    if (d > reach) break;
    const float turn = turnAngle(pointAt(at) - pointAt(at - 12), pointAt(at + 12) - pointAt(at));
    const float allowed = turnSpeed(turn, std::min(limitAt(at), 85.f) / 3.6f);
    target =
        std::min(target, std::sqrt(allowed * allowed + 2 * kBrake * static_cast<float>(std::max(0.0, d))));
  }
  const float gap = target - speedMs;
  out.throttle = std::clamp(gap * 0.5f, 0.f, 1.f);
  out.brake = gap < -0.3f ? std::clamp(-gap * 0.8f, 0.f, 1.f) : 0.f;
  lastThrottle_ = out.throttle;
  lastSteer_ = out.steer;
  return out;
}

}  // namespace boleia
