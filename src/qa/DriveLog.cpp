/*
 * Writes a vehicle's readings to a CSV file as the physics runs. open() starts a file and resets
 * the counters, fixedUpdate() adds a row per step, and both it and close() do nothing while out_
 * is null.
 */
#include "qa/DriveLog.hpp"

#include "packages/vehicle/VehicleController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Reflection.hpp"

namespace boleia {

BOLEIA_COMPONENT(DriveLog) {
  t.field("file", &DriveLog::file);
  t.field("lines", &DriveLog::lines);
}

bool DriveLog::open(const std::string& path, std::string& error) {
  close();
  out_ = std::fopen(path.c_str(), "w");
  if (!out_) {
    error = "cannot write '" + path + "'";
    return false;
  }
  file = path;
  lines = 0;
  time_ = 0;
  std::fputs("time,speed_kmh,rpm,gear,throttle,brake,steer_deg,x,y,z,drive_nm\n", out_);
  return true;
}

void DriveLog::close() {
  if (out_) std::fclose(out_);
  // Null again, so that onDestroy() followed by the destructor does not close the file twice.
  out_ = nullptr;
}

void DriveLog::fixedUpdate() {
  if (!out_) return;
  const auto* v = gameObject().getComponent<VehicleController>();
  if (!v) return;
  time_ += engine().time().fixedDeltaTime();
  const glm::vec3 p = transform().position();
  std::fprintf(out_, "%.4f,%.3f,%.1f,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f\n", time_, v->speedKmh,
               v->engineRpm, v->gear, v->throttle, v->brake, v->steerAngle, p.x, p.y, p.z, v->driveTorque);
  ++lines;
  // Pushes the rows out at 64, 128 and so on, so a crash loses few of them without a flush on each
  // step.
  if (lines % 64 == 0) std::fflush(out_);
}

}  // namespace boleia
