// The form layer's panel, a bevelled area with a caption.
#pragma once

#include "vcl/Controls.h"
#include "vcl/String.h"

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised };

struct TPanelDescription {
  // A panel is never a focus stop itself.
  TControlDescription Control;
  String Caption;
  TBevelCut BevelOuter = bvRaised;
  TBevelCut BevelInner = bvNone;
};

// A bevelled area with a centred caption, which screen readers take as a status text and
// read again when it changes.
class TPanel : public TControl {
 public:
  TPanel(TForm* Owner, const TPanelDescription& Description);
  String Caption() const;
  void SetCaption(const String& Caption);
  // Paints the panel at once, also while the message loop is not running.
  void Repaint();
};

}  // namespace vcl
