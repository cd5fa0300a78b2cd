#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a parameterised test after its table row's `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};
