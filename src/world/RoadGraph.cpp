/*
 * Loads a road network from a data file and answers questions about its lanes. The file lists
 * connections per junction; check verifies them and turns them into next_, a list of onward lanes
 * per lane, which next and reachableFrom then read. Lanes and junctions refer to each other by
 * position in their lists, so load refuses a graph with any problem found. nearestLane and length
 * work on the lanes' points alone.
 */
#include "world/RoadGraph.hpp"

#include <deque>
#include <limits>

#include "platform/scene/DataFile.hpp"

namespace boleia {

// The quoted names are the record's keys for the data file, so renaming one also means changing
// the files that use it.
void RoadLane::describe(RecordBuilder<RoadLane>& r) {
  r.field("id", &RoadLane::id)
      .field("road", &RoadLane::road)
      .field("from", &RoadLane::from)
      .field("to", &RoadLane::to)
      .field("width", &RoadLane::width)
      .field("speedKmh", &RoadLane::speedKmh)
      .field("points", &RoadLane::points);
}

void RoadConnection::describe(RecordBuilder<RoadConnection>& r) {
  r.field("from", &RoadConnection::from).field("to", &RoadConnection::to);
}

void RoadJunction::describe(RecordBuilder<RoadJunction>& r) {
  r.field("id", &RoadJunction::id)
      .field("kind", &RoadJunction::kind)
      .field("position", &RoadJunction::position)
      .field("connections", &RoadJunction::connections);
}

void RoadPlace::describe(RecordBuilder<RoadPlace>& r) {
  r.field("kind", &RoadPlace::kind)
      .field("name", &RoadPlace::name)
      .field("district", &RoadPlace::district)
      .field("position", &RoadPlace::position)
      .field("lane", &RoadPlace::lane);
}

void RoadCells::describe(RecordBuilder<RoadCells>& r) {
  r.field("prefix", &RoadCells::prefix)
      .field("origin", &RoadCells::origin)
      .field("size", &RoadCells::size)
      .field("columns", &RoadCells::columns)
      .field("rows", &RoadCells::rows);
}

void RoadGraph::Data::describe(RecordBuilder<Data>& r) {
  r.field("cells", &Data::cells)
      .field("junctions", &Data::junctions)
      .field("lanes", &Data::lanes)
      .field("places", &Data::places);
}

std::optional<RoadGraph> RoadGraph::load(const std::filesystem::path& file, SceneErrors& errors) {
  auto data = DataFile::readRecord<Data>(file, errors);
  if (!data) return std::nullopt;
  RoadGraph graph(std::move(*data));
  // The check gathers its findings instead of stopping at the first, so one load reports them all
  // against the file.
  if (!graph.problems().empty()) {
    for (const std::string& p : graph.problems()) errors.add(file.string(), "", p);
    return std::nullopt;
  }
  return graph;
}

// Construction succeeds even with bad data; a caller that does not go through load has to look at
// problems() itself.
RoadGraph::RoadGraph(Data data) : data_(std::move(data)) {
  check();
}

void RoadGraph::check() {
  const auto lanes = static_cast<std::int32_t>(data_.lanes.size());
  const auto junctions = static_cast<std::int32_t>(data_.junctions.size());
  // A slot for each lane, so a lane without connections gets an empty list.
  next_.assign(data_.lanes.size(), {});
  const auto problem = [this](std::string text) { problems_.push_back(std::move(text)); };
  const auto laneOk = [&](std::int32_t l) { return l >= 0 && l < lanes; };
  for (std::int32_t i = 0; i < lanes; ++i) {
    const RoadLane& l = data_.lanes[static_cast<std::size_t>(i)];
    const std::string name = "lane " + std::to_string(i);
    // An id has to equal the position in the list: the lane at index 3 must carry id 3, since
    // other records name it by that number.
    if (l.id != i) problem(name + ": its id is " + std::to_string(l.id));
    if (l.from < 0 || l.from >= junctions || l.to < 0 || l.to >= junctions)
      problem(name + ": runs between junctions that do not exist");
    if (l.points.size() < 2) problem(name + ": needs at least two points");
  }
  for (std::int32_t j = 0; j < junctions; ++j) {
    const RoadJunction& junction = data_.junctions[static_cast<std::size_t>(j)];
    const std::string name = "junction " + std::to_string(j);
    if (junction.id != j) problem(name + ": its id is " + std::to_string(junction.id));
    for (const RoadConnection& c : junction.connections) {
      // laneOk comes first and guards the index after it. For junction 2, a connection from lane 5
      // is accepted only if lane 5 has its to set to 2.
      if (!laneOk(c.from) || data_.lanes[static_cast<std::size_t>(c.from)].to != j) {
        problem(name + ": lane " + std::to_string(c.from) + " does not end here");
        continue;
      }
      // Several connections from the same lane add to one list, in file order.
      auto& onward = next_[static_cast<std::size_t>(c.from)];
      for (std::int32_t t : c.to) {
        if (!laneOk(t) || data_.lanes[static_cast<std::size_t>(t)].from != j) {
          problem(name + ": lane " + std::to_string(t) + " does not start here");
          continue;
        }
        // Only indexes that passed the test get in, so reachableFrom can use them without checking
        // the range again.
        onward.push_back(t);
      }
    }
  }
  for (const RoadPlace& p : data_.places)
    if (!laneOk(p.lane)) problem("place " + p.name + ": no lane " + std::to_string(p.lane));
}

std::span<const std::int32_t> RoadGraph::next(std::int32_t lane) const {
  // An unknown lane looks like a dead end. The span points into next_, so it must not outlive the
  // graph.
  if (lane < 0 || static_cast<std::size_t>(lane) >= next_.size()) return {};
  return next_[static_cast<std::size_t>(lane)];
}

// Breadth-first walk over the onward lanes; the starting lane counts as reached. With 0 leading to
// 1 and 1 back to 0, starting at 0 marks both and ends.
std::vector<bool> RoadGraph::reachableFrom(std::int32_t lane) const {
  std::vector<bool> seen(data_.lanes.size(), false);
  if (lane < 0 || static_cast<std::size_t>(lane) >= seen.size()) return seen;
  std::deque<std::int32_t> todo{lane};
  seen[static_cast<std::size_t>(lane)] = true;
  while (!todo.empty()) {
    const std::int32_t l = todo.front();
    todo.pop_front();
    for (std::int32_t n : next(l))
      if (!seen[static_cast<std::size_t>(n)]) {
        // Marked when queued, not when taken out, so a lane enters the queue at most once and
        // loops in the road end.
        seen[static_cast<std::size_t>(n)] = true;
        todo.push_back(n);
      }
  }
  return seen;
}

std::int32_t RoadGraph::nearestLane(const glm::vec3& point) const {
  // Stays -1 when no lane has a segment to measure.
  std::int32_t best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < data_.lanes.size(); ++i) {
    const auto& pts = data_.lanes[i].points;
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
      const glm::vec3 a = pts[k], ab = pts[k + 1] - pts[k];
      const float ll = glm::dot(ab, ab);
      // Position of the closest point along the segment, clamped to its ends. From (0,0,0) to
      // (10,0,0), the point (14,3,0) gives 1.4, clamped to 1, so the distance is 5. Two equal
      // points would divide by zero, hence the 0.
      const float t = ll > 0.f ? glm::clamp(glm::dot(point - a, ab) / ll, 0.f, 1.f) : 0.f;
      const float d = glm::length(point - (a + ab * t));
      // The strict comparison lets the earlier lane win a tie.
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<std::int32_t>(i);
      }
    }
  }
  return best;
}

float RoadGraph::length(std::int32_t lane) const {
  // An unknown lane has length 0, the same as a lane with fewer than two points.
  if (lane < 0 || static_cast<std::size_t>(lane) >= data_.lanes.size()) return 0.f;
  const auto& pts = data_.lanes[static_cast<std::size_t>(lane)].points;
  float sum = 0.f;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) sum += glm::length(pts[k + 1] - pts[k]);
  return sum;
}

}  // namespace boleia
