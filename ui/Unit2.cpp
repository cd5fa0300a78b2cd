/*
 * Builds a form from its design data and wires its button's click to a handler that closes the
 * form.
 */
#include "ui/Unit2.h"

#include "ui/Unit2Form.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(vcl::TComponent* Owner)
    : TForm(Owner, Unit2Form::Form2),
      BitBtn1(new vcl::TBitBtn(this, Unit2Form::BitBtn1)),
      Label1(new vcl::TLabel(this, Unit2Form::Label1)) {
  BitBtn1->OnClick = [this](vcl::TObject* Sender) { BitBtn1Click(Sender); };
}

void TForm2::BitBtn1Click(vcl::TObject* /*Sender*/) { Close(); }
