#pragma once

#include "thinning/encoding/SourceEncoding.h"

// The settings of one thinning run, fixed for the whole run.
struct ThinningOptions {
  // true keeps the entry lines whose body holds a 【発 label; false drops them.
  bool KeepPronunciation = true;
  // How many word breaks a headword may have and still be kept: 0 or 1.
  int MaxExtraWords = 0;
  // How the source's encoding is taken: decided from its first block unless asked.
  EncodingChoice Encoding = EncodingChoice::Auto;
};
