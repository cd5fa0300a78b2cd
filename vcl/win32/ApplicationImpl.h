#pragma once

#include "WindowsApi.h"

#include "vcl/Forms.h"

namespace vcl {

struct TApplication::Impl {
  // The owner of every form: never seen itself (no size), it carries the application title
  // and so is the program's entry in the task bar, while the forms keep their own captions.
  HWND Window = nullptr;
  // The form to give the activation to when the program as a whole is activated.
  HWND ActiveForm = nullptr;
};

// The application window, once Initialize has made it; else none.
HWND ApplicationWindow();

}  // namespace vcl
