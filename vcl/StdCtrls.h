#pragma once

#include "vcl/Controls.h"
#include "vcl/String.h"

namespace vcl {

struct TLabelDescription {
  String Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  String Caption;
};

// A line of text; never a focus stop.
class TLabel : public TControl {
 public:
  TLabel(TForm* Owner, const TLabelDescription& Description);
};

struct TEditDescription {
  String Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  String Text;
  int TabOrder = 0;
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
  String Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  String Caption;
  int TabOrder = 0;
};

class TButton : public TControl {
 public:
  TButton(TForm* Owner, const TButtonDescription& Description);
  TNotifyEvent OnClick;
};

struct TCheckBoxDescription {
  String Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  String Caption;
  int TabOrder = 0;
  bool Checked = false;
  bool Enabled = true;
};

class TCheckBox : public TControl {
 public:
  TCheckBox(TForm* Owner, const TCheckBoxDescription& Description);
  bool Checked() const;
  bool Enabled() const;
};

}  // namespace vcl
