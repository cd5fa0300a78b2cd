#pragma once

#include <stdexcept>
#include <string>

// The one error the thinning code raises. Its message (UTF-8, in the current message
// language) names the file and the system's reason, ready to be shown to the person as it
// stands.
class ThinningError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
