#pragma once
// What a Java host hands the library before its first nativeInit (the
// renderer's nativeHandOver): where the packaged files are (a folder, or a
// reader object such as a phone's asset manager wrapped in MirthwickAssets),
// the writable folder for the stores, the language and whether sound is on.
// Nothing is then read or written relative to the working directory.
#include <jni.h>

class HandOver {
 public:
  // Takes the host's settings (main-thread state: the caller holds the engine
  // lock and no game runs). `assets` (a MirthwickAssets, may be null) wins
  // over `assetsRoot`; one of them and `writableFolder` must be given, and
  // the folder must be absolute and usable. `language` is a locale name or
  // tag ("zh-CN", "en_GB"; null or "" keeps the device's). False with one log
  // line, changing nothing, when the settings are unusable.
  static bool accept(JNIEnv* env, jstring assetsRoot, jobject assets, jstring writableFolder, jstring language,
                     bool soundOn);
  // Before each fresh start of the game (a new engine): the folders handed
  // over and the audio backend the host's sound choice asks for (nothing when
  // no host handed settings over).
  static void prepareStart();
};
