#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Stops the fuzzer when a property fails, naming it; libFuzzer keeps the input as a crash.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

// Whether `part` can be had from `whole` by leaving elements out, keeping the order.
template <class Sequence>
bool IsSubsequence(const Sequence& part, const Sequence& whole) {
  auto next = whole.begin();
  for (const auto& element : part) {
    next = std::find(next, whole.end(), element);
    if (next == whole.end()) return false;
    ++next;
  }
  return true;
}

inline bool Contains(std::string_view text, std::string_view bytes) {
  return text.find(bytes) != std::string_view::npos;
}
