#pragma once

#include "thinning/MessageLanguage.h"

// Takes on the person's locale for the whole program (so that the system's reasons come
// in its language too) and tells which language the messages should be in: Japanese
// under a Japanese locale or, on Windows, a Japanese user interface; English otherwise.
MessageLanguage TakeUserLocale();
