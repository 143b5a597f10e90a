/*
 * Ties members of the test components to the text names scene data uses for them: operations on
 * the target, fields on the probe and the accented type. Each name is a plain string apart from
 * the member pointer beside it, so renaming a member leaves the string as it was.
 */
#include "SceneTestTypes.hpp"

namespace boleia::scenetest {

BOLEIA_COMPONENT(SceneTestTarget) {
  t.op("ping", &SceneTestTarget::ping);
  t.op("say", &SceneTestTarget::say);
  t.op("count", &SceneTestTarget::count);
  t.op("level", &SceneTestTarget::level);
  t.op("toggle", &SceneTestTarget::toggle);
}

BOLEIA_COMPONENT(SceneTestProbe) {
  t.field("speed", &SceneTestProbe::speed);
  t.field("count", &SceneTestProbe::count);
  t.field("flag", &SceneTestProbe::flag);
  t.field("label", &SceneTestProbe::label);
  t.field("other", &SceneTestProbe::other);
  t.field("pivot", &SceneTestProbe::pivot);
  t.field("target", &SceneTestProbe::target);
  t.field("list", &SceneTestProbe::list);
  t.field("offset", &SceneTestProbe::offset);
  t.field("tint", &SceneTestProbe::tint);
  t.field("curve", &SceneTestProbe::curve);
  t.field("onClick", &SceneTestProbe::onClick);
  t.field("onValue", &SceneTestProbe::onValue);
}

void SceneTestSurvivor::awake() {
  engine().dontDestroyOnLoad(gameObject());
}

// The body is empty because the type has no fields or operations to list; what it does happens in
// awake.
BOLEIA_COMPONENT(SceneTestSurvivor) {}

BOLEIA_COMPONENT(AlvoAção) {
  t.field("nome", &AlvoAção::nome);
}

}  // namespace boleia::scenetest
