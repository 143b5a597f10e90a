/*
 * Switches one camera object between the chase view and the cab by changing what is shown, the
 * lens, the look limits and the listener together. toggle, setCabin or a direct write to inCabin
 * only state the wanted view; apply compares it with the view last shown and calls show when they
 * differ. lateUpdate then places the camera at the eye point every frame in the cab. start must
 * read the chase settings before the first apply, because show overwrites them.
 */
#include "vehicle/CabinCamera.hpp"

#include <glm/gtc/quaternion.hpp>

#include "packages/vehicle/ChaseCamera.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Input.hpp"
#include "platform/core/Reflection.hpp"
#include "platform/prefs/Preferences.hpp"
#include "platform/render/Camera.hpp"
#include "vehicle/CameraOrbit.hpp"
#include "vehicle/CaminhaoEscolhido.hpp"

namespace boleia {

BOLEIA_COMPONENT(CabinCamera) {
  t.field("chase", &CabinCamera::chase);
  t.field("orbit", &CabinCamera::orbit);
  t.field("camera", &CabinCamera::camera);
  t.field("listener", &CabinCamera::listener);
  t.field("models", &CabinCamera::models);
  t.field("interiors", &CabinCamera::interiors);
  t.field("hideInCabin", &CabinCamera::hideInCabin);
  t.field("fieldOfView", &CabinCamera::fieldOfView);
  t.field("nearClipPlane", &CabinCamera::nearClipPlane);
  t.field("restYaw", &CabinCamera::restYaw);
  t.field("restPitch", &CabinCamera::restPitch);
  t.field("lookYawLimit", &CabinCamera::lookYawLimit);
  t.field("lookPitchMin", &CabinCamera::lookPitchMin);
  t.field("lookPitchMax", &CabinCamera::lookPitchMax);
  t.field("inCabin", &CabinCamera::inCabin);
  t.op("toggle", &CabinCamera::toggle);
  t.op("setCabin", &CabinCamera::setCabin);
}

namespace {
constexpr const char* kCabinPref = "CameraCabine";
}  // namespace

// References already set are kept; the others are looked up on this same object. The lens and
// limits are read even when the saved view is the cab, so leaving it later restores the scene's
// own values.
void CabinCamera::start() {
  if (!chase) chase = gameObject().getComponent<ChaseCamera>();
  if (!orbit) orbit = gameObject().getComponent<CameraOrbit>();
  if (!camera) camera = gameObject().getComponent<Camera>();
  if (!listener) listener = gameObject().getComponent<AudioListener>();
  if (const Camera* c = camera.get()) {
    chaseFov_ = c->fieldOfView;
    chaseNear_ = c->nearClipPlane;
  }
  if (const CameraOrbit* o = orbit.get()) {
    chaseYawLimit_ = o->yawLimit;
    chasePitchMin_ = o->pitchMin;
    chasePitchMax_ = o->pitchMax;
  }
  // The view the player left the game in.
  if (Preferences* p = engine().prefsIfAny()) inCabin = p->getInt(kCabinPref, 0) == 1;
  started_ = true;
  apply();
}

void CabinCamera::toggle() {
  setCabin(!inCabin);
}

void CabinCamera::setCabin(bool cabin) {
  inCabin = cabin;
  if (Preferences* p = engine().prefsIfAny()) p->setInt(kCabinPref, cabin ? 1 : 0);
  apply();
}

void CabinCamera::update() {
  if (engine().input().keyDown(Key::C)) toggle();
}

// A missing chooser, an index of -1 or one past the end falls back to the first interior: index 3
// with two interiors gives entry 0. Null means the list is empty or the entry refers to nothing.
GameObject* CabinCamera::interior() const {
  const CaminhaoEscolhido* chosen = models.get();
  const int k = chosen ? chosen->modeloAtual : 0;
  if (interiors.empty()) return nullptr;
  const std::size_t i =
      k < 0 || static_cast<std::size_t>(k) >= interiors.size() ? 0 : static_cast<std::size_t>(k);
  return interiors[i].get();
}

void CabinCamera::show(bool cabin) {
  GameObject* inside = cabin ? interior() : nullptr;
  // The wanted interior is skipped here, so it is not switched off and on again. In the chase view
  // inside is null and every interior goes off.
  for (const ObjectRef<>& ref : interiors)
    if (GameObject* o = ref.get(); o && o != inside) o->setActive(false);
  if (inside) inside->setActive(true);
  for (const ObjectRef<>& ref : hideInCabin)
    if (GameObject* o = ref.get()) o->setActive(!cabin);
  // In the cab lateUpdate writes this object's position and rotation, so the chase camera is
  // disabled to leave them alone.
  if (ChaseCamera* c = chase.get()) c->setEnabled(!cabin);
  if (AudioListener* l = listener.get()) l->inside = cabin;
  if (Camera* c = camera.get()) {
    c->fieldOfView = cabin ? fieldOfView : chaseFov_;
    c->nearClipPlane = cabin ? nearClipPlane : chaseNear_;
  }
  if (CameraOrbit* o = orbit.get()) {
    // Each view starts looking ahead, within its own limits.
    o->yaw = o->pitch = 0.f;
    o->yawLimit = cabin ? lookYawLimit : chaseYawLimit_;
    o->pitchMin = cabin ? lookPitchMin : chasePitchMin_;
    o->pitchMax = cabin ? lookPitchMax : chasePitchMax_;
  }
  shownCabin_ = cabin;
  shownInterior_ = inside;
  // Looked up once per switch and kept, so lateUpdate need not search each frame. An interior
  // without this child leaves it null, and the camera is then not moved.
  eye_ = inside ? inside->find("Olhos") : nullptr;
  applied_ = true;
}

void CabinCamera::apply() {
  // onEnable may come before start, when the chase settings have not been read; showing a view
  // then would use the defaults of the private fields instead.
  if (!started_ || !isActiveAndEnabled()) return;
  // In the cab a change of the chosen model also counts, so the interior follows it without a
  // toggle.
  if (!applied_ || shownCabin_ != inCabin || (inCabin && shownInterior_ != interior())) show(inCabin);
}

void CabinCamera::onEnable() {
  apply();
}

// inCabin is left as it was and only applied_ is cleared, so enabling the component again sets up
// the same view from scratch.
void CabinCamera::onDisable() {
  // Out of the truck (the driver walks): the cab as the world sees it.
  if (!applied_) return;
  for (const ObjectRef<>& ref : interiors)
    if (GameObject* o = ref.get()) o->setActive(false);
  for (const ObjectRef<>& ref : hideInCabin)
    if (GameObject* o = ref.get()) o->setActive(true);
  if (AudioListener* l = listener.get()) l->inside = false;
  applied_ = false;
}

void CabinCamera::lateUpdate() {
  // Comes first so that eye_ belongs to the current view and model before it is used below.
  apply();
  if (!inCabin) return;
  const GameObject* eye = eye_;
  if (!eye) return;
  const Transform& at = eye->transform();
  // The look is added to the rest direction: a rest pitch of -10 and a look of 4 give -6, still
  // below level. The orbit's limits bound only the look, so with the defaults the yaw can reach 6
  // + 140 = 146.
  float yaw = restYaw, pitch = restPitch;
  if (const CameraOrbit* o = orbit.get()) {
    yaw += o->yaw;
    pitch += o->pitch;
  }
  // The head turns about the cab's up, then tilts about its own right.
  const glm::quat head = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
  Transform& me = transform();
  me.setPosition(at.position());
  me.setRotation(at.rotation() * head);
}

}  // namespace boleia
