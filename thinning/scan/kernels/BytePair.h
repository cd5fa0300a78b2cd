#pragma once

// Two adjacent bytes looked for together.
struct BytePair {
  char Lead;
  char Trail;
};
