#pragma once
// Named shader programs. The SDL backend draws without them, but nodes keep
// the program the game sets, and a node drawn without one reports it.
#include <map>
#include <string>

#include "core/Ref.h"

namespace mw {

class Node;

class ShaderProgram : public Ref {
 public:
  const std::string& getName() const { return name_; }

 private:
  friend class ShaderCache;
  explicit ShaderProgram(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

class ShaderCache {
 public:
  static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
  static ShaderCache& shared();
  // The built-in program of that name, or nullptr for an unknown name. Not retained for the caller.
  ShaderProgram* programForKey(const std::string& name);
  // Rebuilds the built-in programs after the graphics context was lost.
  void reloadDefaultShaders();

 private:
  friend class Engine;
  ShaderCache();
  std::map<std::string, RefPtr<ShaderProgram>> programs_;
};

// The standard draw set-up for a node with a shader program. Without one it
// logs "No shader program set for this node" (once per node) and returns false.
bool prepareNodeDraw(const Node& node);

}  // namespace mw
