// How the form layer calls an event handler.
#pragma once

#include "vcl/Classes.h"

namespace vcl {

// Calls `Handler` for an event of `Sender`, if it is set. This is the handlers' boundary: no
// exception gets past it into the window system's code; Application shows it instead.
void DispatchEvent(const TNotifyEvent& Handler, TObject* Sender) noexcept;

}  // namespace vcl
