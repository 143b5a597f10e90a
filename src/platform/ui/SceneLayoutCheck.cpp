/*
 * Runs the layout check on a scene at each screen size, first as it stands and then with each
 * hidden panel switched on by itself. The panels are gathered once, before any flag is changed,
 * because the search recognises them by being off. One layout and one fault list serve every pass,
 * so report empties the list before the next check fills it.
 */
#include "platform/ui/SceneLayoutCheck.hpp"

#include <functional>
#include <set>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Widget.hpp"

namespace boleia {

namespace {

bool holdsWidgets(const GameObject& o) {
  if (o.getComponent<Widget>()) return true;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (holdsWidgets(*o.child(i))) return true;
  return false;
}

// Objects off in the file, under a canvas, whose parents are all on.
void hiddenPanels(GameObject& o, bool underCanvas, std::vector<GameObject*>& out) {
  // The search ends at an object that is off, so a panel nested inside another hidden one is not
  // listed separately.
  if (!o.activeSelf()) {
    if (underCanvas && holdsWidgets(o)) out.push_back(&o);
    return;
  }
  underCanvas = underCanvas || o.getComponent<Canvas>() != nullptr;
  for (std::size_t i = 0; i < o.childCount(); ++i) hiddenPanels(*o.child(i), underCanvas, out);
}

}  // namespace

std::vector<std::string> checkSceneLayout(Scene& scene, TextMeasure* text) {
  std::vector<GameObject*> panels;
  for (std::size_t i = 0; i < scene.rootCount(); ++i) hiddenPanels(*scene.root(i), false, panels);
  std::vector<std::string> lines;
  std::set<std::string> seen;
  UiLayout layout;
  LayoutCheck check(text);
  std::vector<LayoutFault> faults;
  for (const ScreenSize& size : kLayoutCheckSizes) {
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    auto report = [&](const std::string& prefix) {
      for (const LayoutFault& f : faults) {
        std::string line = prefix + ": " + f.text();
        // The prefix is part of the key, so a fault seen again at another size or with another
        // panel shown gets its own line.
        if (seen.insert(line).second) lines.push_back(std::move(line));
      }
      faults.clear();
    };
    layout.buildScene(scene, size.width, size.height);
    check.check(layout, size.width, size.height, faults);
    report(at);
    for (GameObject* panel : panels) {
      panel->setActive(true);
      layout.buildScene(scene, size.width, size.height);
      check.check(layout, size.width, size.height, faults, panel);
      // Switched off again before the next panel, so that panels never show together and the scene
      // ends as it began.
      panel->setActive(false);
      report(at + ", " + panel->path() + " shown");
    }
  }
  return lines;
}

}  // namespace boleia
