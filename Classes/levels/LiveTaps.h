#pragma once
// Some tap rules hold only in some states of their level (the door opens only
// once the thermometer rises, the second handle only after the first). Such a
// level hands its tap table the hits without the bones whose rule is off in
// the current state, so that a hit list holding two rule bones goes on to the
// first row whose rule is on, as a chain of "bone and state" tests does.
#include <string>

#include "BaseLayer.h"
#include "armature/Bone.h"

class LiveTaps {
 public:
  LiveTaps() = delete;

  // The bones of `hits` for whose name `live(name)` holds (autoreleased);
  // null for a null list.
  template <class Live>
  static BoneList* only(BoneList* hits, Live live) {
    if (!hits) return nullptr;
    BoneList* out = BoneList::create();
    for (mw::Bone* bone : *hits) {
      if (live(bone->getName())) out->add(bone);
    }
    return out;
  }
};
