// The form layer's standard controls: labels, edit boxes, buttons and check boxes.
#pragma once

#include "vcl/Controls.h"
#include "vcl/String.h"

namespace vcl {

struct TLabelDescription {
  TControlDescription Control;
  String Caption;
  // The name of the control the label names, if any: screen readers read the caption as
  // that control's name.
  String FocusControl = "";
};

// A line of text; never a focus stop. It sizes itself to its caption in the form's font, at
// its designed place: the designed width and height are those of the designer's font.
class TLabel : public TControl {
 public:
  TLabel(TForm* Owner, const TLabelDescription& Description);
  const String& FocusControl() const { return focusControl_; }

 private:
  String focusControl_;
};

struct TEditDescription {
  TControlDescription Control;
  String Text;
};

// A single-line edit box. A file dropped onto it replaces its text with the file's local path
// (the first file when several are dropped).
class TEdit : public TControl {
 public:
  TEdit(TForm* Owner, const TEditDescription& Description);
  String Text() const;
  void SetText(const String& Text);
};

struct TButtonDescription {
  TControlDescription Control;
  String Caption;
};

// A push button; Enter presses the focused one.
class TButton : public TControl {
 public:
  TButton(TForm* Owner, const TButtonDescription& Description);
  TNotifyEvent OnClick;
};

struct TCheckBoxDescription {
  TControlDescription Control;
  String Caption;
  bool Checked = false;
};

class TCheckBox : public TControl {
 public:
  TCheckBox(TForm* Owner, const TCheckBoxDescription& Description);
  bool Checked() const;
};

}  // namespace vcl
