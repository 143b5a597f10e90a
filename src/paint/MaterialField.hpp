#pragma once
// A material named by the scene: the scene field holds the name, looked up
// in the resource library at creation unless code set the material first.

#include <memory>
#include <string>

namespace boleia {

class Component;
class Material;

struct MaterialField {
  std::shared_ptr<Material> material;
  std::string name;

  Material* get() const { return material.get(); }
  // At creation: looks the name up; a name the library does not know is
  // logged as a warning naming the component.
  void resolve(Component& owner, const char* typeName);
};

}  // namespace boleia
