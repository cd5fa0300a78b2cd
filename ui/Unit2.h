#pragma once

#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The completion dialog, shown modally after every successful run.
class TForm2 : public vcl::TForm {
 public:
  vcl::TBitBtn* BitBtn1;
  vcl::TLabel* Label1;
  void BitBtn1Click(vcl::TObject* Sender);

  explicit TForm2(vcl::TComponent* Owner);
};

extern TForm2* Form2;
