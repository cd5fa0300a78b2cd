#pragma once

#include <functional>
#include <string>

#include "thinning/ThinningError.h"

// The message of the ThinningError that `run` throws, or "" when it throws none.
inline std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ThinningError& error) {
    return error.what();
  }
  return "";
}
