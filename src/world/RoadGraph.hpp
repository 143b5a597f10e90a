#pragma once
// The city's road network as the city generator writes it beside the scene
// (scenes/Cidade.estradas.json): one-way lanes between junctions, what each
// lane may go on to at the junction it ends in, and the places on the map
// (districts, start points, stations, depots, bays). Route guidance and the
// traffic read it; nothing here touches the scene.
//
// A lane runs from junction `from` to junction `to` along `points` (world
// metres, y the road surface), `width` metres wide, at most `speedKmh`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Reflection.hpp"
#include "platform/scene/SceneError.hpp"

namespace boleia {

struct RoadLane {
  std::int32_t id = 0;
  std::string road;  // "Rua", "Avenida", "Anel", "Expressa", "Rampa", "Rotatoria"
  std::int32_t from = 0, to = 0;
  float width = 3.5f;
  float speedKmh = 50.f;
  std::vector<glm::vec3> points;
  static void describe(RecordBuilder<RoadLane>& r);
};

// At a junction: the lanes out that lane `from` (which ends here) may take.
struct RoadConnection {
  std::int32_t from = 0;
  std::vector<std::int32_t> to;
  static void describe(RecordBuilder<RoadConnection>& r);
};

struct RoadJunction {
  std::int32_t id = 0;
  std::string kind;  // "cruzamento", "rotatoria", "retorno" (a dead end's turning circle), "rampa"
  glm::vec3 position{0.f};
  std::vector<RoadConnection> connections;
  static void describe(RecordBuilder<RoadJunction>& r);
};

struct RoadPlace {
  std::string kind;  // "bairro", "inicio", "posto", "lama", "pedagio", "lavarodas", "deposito", "baia"
  std::string name;  // the district's name, or the scene object of the place
  std::int32_t district = 0;
  glm::vec3 position{0.f};
  std::int32_t lane = 0;  // the lane that passes it
  static void describe(RecordBuilder<RoadPlace>& r);
};

// How the map is cut into cells (the prefabs <prefix><i>_<j>).
struct RoadCells {
  std::string prefix;
  glm::vec2 origin{0.f};  // x, z of cell (0, 0)'s corner
  float size = 250.f;
  std::int32_t columns = 0, rows = 0;
  static void describe(RecordBuilder<RoadCells>& r);
};

class RoadGraph {
 public:
  struct Data {
    RoadCells cells;
    std::vector<RoadJunction> junctions;
    std::vector<RoadLane> lanes;
    std::vector<RoadPlace> places;
    static void describe(RecordBuilder<Data>& r);
  };

  // The graph in `file`; nothing (the reasons in `errors`) when the file
  // cannot be read or the graph does not hold together (see problems()).
  static std::optional<RoadGraph> load(const std::filesystem::path& file, SceneErrors& errors);
  // From data already read; its problems() say whether it is sound.
  explicit RoadGraph(Data data);

  const std::vector<RoadLane>& lanes() const { return data_.lanes; }
  const std::vector<RoadJunction>& junctions() const { return data_.junctions; }
  const std::vector<RoadPlace>& places() const { return data_.places; }
  const RoadCells& cells() const { return data_.cells; }

  // What is wrong with the graph, one line each (none when sound): ids out
  // of order, lanes or junctions that do not exist, a connection at a
  // junction its lanes do not meet, a lane of fewer than two points.
  const std::vector<std::string>& problems() const { return problems_; }

  // The lanes `lane` may go on to where it ends.
  std::span<const std::int32_t> next(std::int32_t lane) const;
  // Every lane a driver on `lane` can reach by going on from lane to lane
  // (the lane itself included).
  std::vector<bool> reachableFrom(std::int32_t lane) const;
  // The lane whose centre line passes nearest `point` (-1 with no lanes).
  std::int32_t nearestLane(const glm::vec3& point) const;
  // Along the lane's points, in metres.
  float length(std::int32_t lane) const;

 private:
  void check();

  Data data_;
  std::vector<std::vector<std::int32_t>> next_;
  std::vector<std::string> problems_;
};

}  // namespace boleia
