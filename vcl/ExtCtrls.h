#pragma once

#include "vcl/Controls.h"
#include "vcl/String.h"

namespace vcl {

enum TBevelCut { bvNone, bvLowered, bvRaised };

struct TPanelDescription {
  String Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  String Caption;
  // Its place in the tab order; a panel is never a focus stop itself.
  int TabOrder = 0;
  TBevelCut BevelOuter = bvRaised;
  TBevelCut BevelInner = bvNone;
};

// A bevelled area with a centred caption.
class TPanel : public TControl {
 public:
  TPanel(TForm* Owner, const TPanelDescription& Description);
  String Caption() const;
  void SetCaption(const String& Caption);
  // Paints the panel at once, also while the message loop is not running.
  void Repaint();
};

}  // namespace vcl
