#pragma once
// Whatever must get ready for a scene's first frame (the renderer: its
// meshes, textures and shaders on the GPU), offered as an engine service
// and called once a scene has loaded, so the load carries that cost and not
// the first frame.

namespace boleia {

class ScenePreparer {
 public:
  virtual ~ScenePreparer() = default;
  virtual void prepareScene() = 0;
};

}  // namespace boleia
