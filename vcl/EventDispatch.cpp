/*
 * Runs an event handler and passes whatever it throws to HandleException while still inside the
 * catch block.
 */
#include "vcl/EventDispatch.h"

#include "vcl/Forms.h"

namespace vcl {

void DispatchEvent(const TNotifyEvent& Handler, TObject* Sender) noexcept {
  if (!Handler) {
    return;
  }
  try {
    Handler(Sender);
  } catch (...) {
    Application->HandleException();
  }
}

}  // namespace vcl
