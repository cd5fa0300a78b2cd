#include "ui/Unit1.h"

#include <string>
#include <vector>

#include "quoting/NameQuoting.h"
#include "thinning/RunWarnings.h"
#include "thinning/ThinningRun.h"
#include "ui/Unit1Form.h"
#include "ui/Unit2.h"
#include "vcl/FileName.h"
#include "vcl/System.h"

TForm1* Form1 = nullptr;

namespace {

// Writes `Text` into the panel and paints it before anything else takes the thread.
void ShowStatus(vcl::TPanel& Panel, const char* Text) {
  Panel.SetCaption(Text);
  Panel.Repaint();
}

// What the person should know of a run that succeeded, before it is reported as finished.
void ShowWarnings(const ThinningSummary& Summary) {
  const std::vector<std::string> warnings = WarningsOf(Summary);
  if (warnings.empty()) {
    return;
  }
  std::string text = "変換先ファイルは書き終えましたが、次の点にご注意ください。\n";
  for (const std::string& warning : warnings) {
    text += "\n・" + warning + "。";
  }
  vcl::Application->ShowMessageBox(text, vcl::mtWarning);
}

}  // namespace

TForm1::TForm1(vcl::TComponent* Owner)
    : TForm(Owner, Unit1Form::Form1),
      Button1(new vcl::TButton(this, Unit1Form::Button1)),
      Edit1(new vcl::TEdit(this, Unit1Form::Edit1)),
      Button2(new vcl::TButton(this, Unit1Form::Button2)),
      OpenDialog1(new vcl::TOpenDialog(this, Unit1Form::OpenDialog1)),
      Label1(new vcl::TLabel(this, Unit1Form::Label1)),
      Button3(new vcl::TButton(this, Unit1Form::Button3)),
      Panel1(new vcl::TPanel(this, Unit1Form::Panel1)),
      Label2(new vcl::TLabel(this, Unit1Form::Label2)),
      Edit2(new vcl::TEdit(this, Unit1Form::Edit2)),
      Button4(new vcl::TButton(this, Unit1Form::Button4)),
      CheckBox1(new vcl::TCheckBox(this, Unit1Form::CheckBox1)),
      CheckBox2(new vcl::TCheckBox(this, Unit1Form::CheckBox2)) {
  Button1->OnClick = [this](vcl::TObject* Sender) { Button1Click(Sender); };
  Button2->OnClick = [this](vcl::TObject* Sender) { Button2Click(Sender); };
  Button3->OnClick = [this](vcl::TObject* Sender) { Button3Click(Sender); };
  Button4->OnClick = [this](vcl::TObject* Sender) { Button4Click(Sender); };
  // A file the program was started with ("Open with", a file dropped onto the program) is
  // the source, as if it had been chosen in the dialog; nothing else changes.
  if (vcl::ParamCount() >= 1) {
    OpenDialog1->SetFileName(vcl::ParamStr(1));
    Edit1->SetText(OpenDialog1->FileName());
  }
}

void TForm1::Button2Click(vcl::TObject* /*Sender*/) {
  if (OpenDialog1->Execute()) {
    Edit1->SetText(OpenDialog1->FileName());
  }
}

void TForm1::Button4Click(vcl::TObject* /*Sender*/) {
  if (OpenDialog1->Execute()) {
    Edit2->SetText(OpenDialog1->FileName());
  }
}

void TForm1::Button3Click(vcl::TObject* /*Sender*/) { Close(); }

void TForm1::Button1Click(vcl::TObject* /*Sender*/) {
  if (Edit1->Text().empty()) {
    return;
  }
  if (Edit2->Text().empty()) {
    return;
  }
  ShowStatus(*Panel1, Unit1Form::BusyText);
  KeepPronunciation = !CheckBox1->Checked();
  const ThinningOptions options{.KeepPronunciation = KeepPronunciation,
                                .MaxExtraWords = CheckBox2->Checked() ? 1 : 0};
  ThinningSummary summary;
  try {
    // The names in its messages quoted as the command line quotes them: a name that holds
    // bytes that are no UTF-8 reads as its bytes, not as replacement characters.
    summary = RunThinning(vcl::FileNameFromText(Edit1->Text()),
                          vcl::FileNameFromText(Edit2->Text()), options, NameInMessages);
  } catch (...) {
    // A failed run is shown by the exception display, with the panel idle again and without
    // the completion dialog, which would report it as a success.
    ShowStatus(*Panel1, Unit1Form::IdleText);
    throw;
  }
  ShowStatus(*Panel1, Unit1Form::IdleText);
  ShowWarnings(summary);
  Form2->ShowModal();
}
