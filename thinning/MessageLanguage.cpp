/*
 * Keeps the chosen language in one plain variable without a lock, which Say reads afresh at each
 * call.
 */
#include "thinning/MessageLanguage.h"

namespace {

MessageLanguage current = MessageLanguage::Japanese;

}  // namespace

void SetMessageLanguage(MessageLanguage language) { current = language; }

MessageLanguage CurrentMessageLanguage() { return current; }

const char* Say(const char* japanese, const char* english) {
  return current == MessageLanguage::English ? english : japanese;
}
