#include "render/ShaderProgram.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Node.h"

namespace mw {

ShaderCache& ShaderCache::shared() { return Engine::current().shaders(); }

ShaderCache::ShaderCache() { reloadDefaultShaders(); }

ShaderProgram* ShaderCache::programForKey(const std::string& name) {
  auto it = programs_.find(name);
  return it == programs_.end() ? nullptr : it->second.get();
}

void ShaderCache::reloadDefaultShaders() {
  // The programs carry no graphics state in this backend, so the existing
  // objects stay: nodes that hold them keep a valid program.
  for (const char* name : {kPositionTextureColor}) {
    if (programs_.count(name)) continue;
    auto* program = new ShaderProgram(name);
    programs_[name] = RefPtr<ShaderProgram>(program);
    program->release();  // the map's reference is the only one
  }
}

bool prepareNodeDraw(const Node& node) {
  if (node.getShaderProgram()) return true;
  if (!node.missingShaderReported_) {
    node.missingShaderReported_ = true;
    log("No shader program set for this node (%s)", node.getClassName().c_str());
  }
  return false;
}

}  // namespace mw
