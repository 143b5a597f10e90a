#pragma once
// The runner's drive log: on a truck's object, one CSV line per physics
// step with the truck's readings, for plots of acceleration and braking
// (tools/plot_drive_log.py).
//
//   time,speed_kmh,rpm,gear,throttle,brake,steer_deg,x,y,z,drive_nm (N·m at the driven wheels)

#include <cstdio>
#include <string>

#include "platform/core/Component.hpp"

namespace boleia {

class VehicleController;

class DriveLog : public Component {
 public:
  std::string file;  // written when the log opens
  long long lines = 0;

  // False (and `error` set) when the file cannot be written.
  bool open(const std::string& path, std::string& error);
  void fixedUpdate() override;
  void onDestroy() override { close(); }
  ~DriveLog() override { close(); }

 private:
  void close();
  std::FILE* out_ = nullptr;
  double time_ = 0;
};

}  // namespace boleia
