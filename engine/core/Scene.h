#pragma once
#include "core/Node.h"

namespace mw {

// The root of what the director shows: its size is the visible size.
class Scene : public Node {
 public:
  static Scene* create();  // autoreleased
  bool init() override;
};

}  // namespace mw
