// Every part sits where its truck model has its mount: each piece of every
// alternative of every part, and of every accessory, touches the truck's
// body or wheels, or another piece of the same alternative that does. Read
// from the shipped truck prefabs and workshop, with the meshes built as the
// game builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/ProceduralMesh.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace boleia {
namespace {

struct Piece {
  std::string path;
  glm::vec3 min{1e9f}, max{-1e9f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
};

// Two boxes meet, or come within `gap` metres of each other.
bool touch(const Piece& a, const Piece& b, float gap = 0.02f) {
  for (int k = 0; k < 3; ++k)
    if (a.min[k] > b.max[k] + gap || b.min[k] > a.max[k] + gap) return false;
  return true;
}

// The world box of `b` in `o`'s space.
Piece worldPiece(const GameObject& o, const Bounds& b) {
  Piece p{o.path()};
  const glm::mat4 m = o.transform().localToWorldMatrix();
  for (int c = 0; c < 8; ++c) {
    const glm::vec3 corner{c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y, c & 4 ? b.max.z : b.min.z};
    const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.f));
    p.min = glm::min(p.min, w);
    p.max = glm::max(p.max, w);
  }
  return p;
}

// The world box of every mesh under `o`, active or not; each box of a
// merged-boxes mesh on its own.
void piecesUnder(const GameObject& o, std::vector<Piece>& out) {
  if (const auto* gen = o.getComponent<ProceduralMesh>()) {
    if (gen->generator == "boxes") {
      for (std::size_t i = 0; i + 1 < gen->boxes.size(); i += 2) {
        const glm::vec3 h = 0.5f * glm::abs(gen->boxes[i + 1]);
        out.push_back(worldPiece(o, Bounds{gen->boxes[i] - h, gen->boxes[i] + h}));
      }
    } else {
      out.push_back(worldPiece(o, gen->build()->bounds()));
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) piecesUnder(*o.child(i), out);
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The alternatives of a part: every "Modelo<i>" below it, and each
// accessory; a part without alternatives is one piece of the truck.
void alternativesOf(const GameObject& part, std::vector<const GameObject*>& out) {
  const bool accessories = part.name() == "Acessorios";
  for (std::size_t i = 0; i < part.childCount(); ++i) {
    const GameObject& c = *part.child(i);
    if (accessories || startsWith(c.name(), "Modelo"))
      out.push_back(&c);
    else
      alternativesOf(c, out);
  }
}

// The pieces of `alternative` that reach the truck, through each other.
std::string floating(const GameObject& alternative, const std::vector<Piece>& truck) {
  std::vector<Piece> pieces;
  piecesUnder(alternative, pieces);
  std::vector<bool> held(pieces.size(), false);
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (held[i]) continue;
      bool on = std::any_of(truck.begin(), truck.end(), [&](const Piece& t) { return touch(pieces[i], t); });
      for (std::size_t j = 0; !on && j < pieces.size(); ++j) on = held[j] && touch(pieces[i], pieces[j]);
      if (on) held[i] = grew = true;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (held[i]) continue;
    char where[160];
    std::snprintf(where, sizeof where, " at (%.2f %.2f %.2f)-(%.2f %.2f %.2f)", pieces[i].min.x,
                  pieces[i].min.y, pieces[i].min.z, pieces[i].max.x, pieces[i].max.y, pieces[i].max.z);
    out += pieces[i].path + where + "\n";
  }
  return out;
}

// A truck (or trailer): its body "Corpo" and its wheels hold the parts.
std::string floatingParts(const GameObject& truck) {
  std::vector<Piece> holds;
  std::vector<const GameObject*> parts;
  for (std::size_t i = 0; i < truck.childCount(); ++i) {
    const GameObject& c = *truck.child(i);
    if (c.name() == "Corpo" || startsWith(c.name(), "Rodas")) piecesUnder(c, holds);
    if (c.name() != "Corpo") parts.push_back(&c);
  }
  std::string out;
  if (holds.empty()) return truck.path() + ": no body\n";
  for (const GameObject* part : parts) {
    std::vector<const GameObject*> alternatives;
    alternativesOf(*part, alternatives);
    if (alternatives.empty()) alternatives.push_back(part);
    for (const GameObject* a : alternatives) out += floating(*a, holds);
  }
  return out;
}

class PartMounts : public ::testing::Test {
 protected:
  Scene& load(const std::string& file) {
    Scene& scene = engine.createScene(file);
    SceneErrors errors;
    EXPECT_TRUE(SceneLoader::load(std::string(BOLEIA_SOURCE_DIR) + "/assets/" + file, engine, scene, errors))
        << file;
    return scene;
  }
  static GameObject* root(Scene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
      if (scene.root(i)->name() == name) return scene.root(i);
    return nullptr;
  }

  Engine engine;
};

TEST_F(PartMounts, EveryPartOfTheGarageTrucksTouchesItsTruck) {
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "Caminhao" + std::to_string(n);
    Scene& prefab = load("prefabs/" + name + ".json");
    GameObject* truck = root(prefab, name);
    ASSERT_NE(truck, nullptr) << name;
    EXPECT_EQ(floatingParts(*truck), "") << name;
  }
}

TEST_F(PartMounts, EveryAlternativeAndAccessoryInTheWorkshopTouchesItsTruck) {
  Scene& workshop = load("scenes/Oficina.json");
  GameObject* trucks = root(workshop, "Caminhoes");
  ASSERT_NE(trucks, nullptr);
  ASSERT_EQ(trucks->childCount(), 5u);
  for (std::size_t n = 0; n < trucks->childCount(); ++n) EXPECT_EQ(floatingParts(*trucks->child(n)), "");
  // The trailer's hub caps sit on the trailer's wheels.
  GameObject* trailer = root(workshop, "Reboque");
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(floatingParts(*trailer), "");
}

// The delivery trailer coupled to each truck, standing straight behind it:
// its king pin ("Engate") on the fifth wheel's top, its wheels on the
// ground, and nothing of it inside the truck with any part or accessory
// the workshop sells.
TEST_F(PartMounts, TheTrailerCouplesToEveryTruckWithoutTouchingItsParts) {
  Scene& prefab = load("prefabs/Carreta.json");
  GameObject* trailer = root(prefab, "Carreta");
  ASSERT_NE(trailer, nullptr);
  GameObject* pin = trailer->find("Engate");
  ASSERT_NE(pin, nullptr);
  std::vector<Piece> carreta;
  piecesUnder(*trailer, carreta);
  float lowest = 1e9f;
  for (const Piece& p : carreta) lowest = std::min(lowest, p.min.y);
  EXPECT_NEAR(lowest, 0.f, 0.03f) << "the wheels stand on the ground";
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "Caminhao" + std::to_string(n);
    Scene& truckPrefab = load("prefabs/" + name + ".json");
    GameObject* truck = root(truckPrefab, name);
    ASSERT_NE(truck, nullptr) << name;
    std::vector<Piece> pieces;
    piecesUnder(*truck, pieces);
    const auto fifth = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) {
      return p.path.size() >= 7 && p.path.compare(p.path.size() - 7, 7, "/Quinta") == 0;
    });
    ASSERT_NE(fifth, pieces.end()) << name;
    const glm::vec3 pinAt = pin->transform().position();
    EXPECT_NEAR(pinAt.y, fifth->max.y, 0.02f) << name;
    const glm::vec3 shift{0.f, 0.f, fifth->center().z - pinAt.z};
    for (const Piece& t : pieces) {
      if (&t == &*fifth) continue;
      for (Piece c : carreta) {
        c.min += shift, c.max += shift;
        EXPECT_FALSE(touch(c, t, -0.01f)) << c.path << " inside " << t.path;
      }
    }
  }
}

}  // namespace
}  // namespace boleia
