#include "packages/vehicle/TruckConfig.hpp"

#include <algorithm>

namespace boleia::vehicle {

float TruckConfig::wheelbase() const {
  if (axles.size() < 2) return 0.f;
  float front = axles.front().z, rearSum = 0.f;
  int rear = 0;
  for (std::size_t i = 1; i < axles.size(); ++i) {
    rearSum += axles[i].z;
    ++rear;
  }
  return front - rearSum / static_cast<float>(rear);
}

const TruckConfig& tractor4x2() {
  static const TruckConfig c = [] {
    TruckConfig t;
    t.name = "4x2";
    t.mass = 8200.f;
    // 3.70 m wheelbase; unladen about 5.5 t on the front axle.
    t.axles = {{1.85f, 1.02f, true, false, false}, {-1.85f, 0.93f, false, true, true}};
    t.centerOfMass = {0.f, 0.f, 1.85f - 3.7f * (2700.f / 8200.f)};
    t.bodySize = {2.5f, 1.2f, 6.f};
    // An exhaust brake in two stages: about 0.6 m/s² at the second, unladen.
    t.retarderStages = 2;
    t.retarderTorquePerStage = 1200.f;
    // The 400 hp version of the engine: 1,800 N·m from 1,000 to 1,400 rpm.
    t.engine.curve = {{{600, 950},
                       {800, 1350},
                       {1000, 1800},
                       {1400, 1800},
                       {1700, 1650},
                       {1900, 1500},
                       {2100, 1250},
                       {2200, 850}}};
    return t;
  }();
  return c;
}

const TruckConfig& tractor6x2() {
  static const TruckConfig c = [] {
    TruckConfig t;
    t.name = "6x2";
    t.mass = 9900.f;
    // Driven axle and a tag axle behind it; 3.90 m to the middle of the pair.
    t.axles = {{1.95f, 1.02f, true, false, false},
               {-1.3f, 0.93f, false, true, true},
               {-2.6f, 0.93f, false, false, false}};
    t.centerOfMass = {0.f, 0.f, 1.95f - 3.9f * (3900.f / 9900.f)};
    t.bodySize = {2.5f, 1.2f, 6.8f};
    t.gearbox.startGear = 3;
    // The heavier tractor carries a three-stage retarder: about 1.5 m/s²
    // at its last stage, unladen.
    t.retarderStages = 3;
    t.retarderTorquePerStage = 2500.f;
    return t;
  }();
  return c;
}

const TruckConfig& light6x4() {
  static const TruckConfig c = [] {
    TruckConfig t;
    t.name = "6x4-light";
    t.mass = 4000.f;
    // Steered front axle, two driven rear axles; the mass sits at the
    // origin, 0.6 m above the road, under a tall 8 m body.
    t.originHeight = 0.6f;
    t.axles = {
        {2.8f, 1.1f, true, false, false}, {-1.2f, 1.1f, false, true, true}, {-2.8f, 1.1f, false, true, true}};
    t.centerOfMass = {0.f, 0.f, 0.f};
    t.bodySize = {2.4f, 1.4f, 8.f};
    t.bodyCenter = {0.f, 1.2f, 0.f};
    t.wheelRadius = 0.5f;
    t.wheelMass = 80.f;
    t.spring = 120000.f;
    t.damper = 10000.f;
    t.antiRoll = 60000.f;
    return t;
  }();
  return c;
}

const TruckConfig* truckConfig(std::string_view name) {
  if (name == "4x2") return &tractor4x2();
  if (name == "6x2") return &tractor6x2();
  if (name == "6x4-light") return &light6x4();
  return nullptr;
}

}  // namespace boleia::vehicle
