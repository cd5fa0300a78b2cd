#pragma once

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The main window: the two file names, the options, the start and quit buttons and the
// status panel.
class TForm1 : public vcl::TForm {
 public:
  vcl::TButton* Button1;
  vcl::TEdit* Edit1;
  vcl::TButton* Button2;
  vcl::TOpenDialog* OpenDialog1;
  vcl::TLabel* Label1;
  vcl::TButton* Button3;
  vcl::TPanel* Panel1;
  vcl::TLabel* Label2;
  vcl::TEdit* Edit2;
  vcl::TButton* Button4;
  vcl::TCheckBox* CheckBox1;
  vcl::TCheckBox* CheckBox2;
  void Button2Click(vcl::TObject* Sender);
  void Button3Click(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);
  void Button4Click(vcl::TObject* Sender);

 private:
  bool KeepPronunciation = true;

 public:
  explicit TForm1(vcl::TComponent* Owner);
};

extern TForm1* Form1;
