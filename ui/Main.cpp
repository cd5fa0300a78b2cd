// The window program's entry: the application object, its two forms and the message loop.

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "vcl/Forms.h"

using vcl::Application;

int main() {
  vcl::TApplication application;
  try {
    Application->Initialize();
    Application->SetTitle("語彙箱間引きツール");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
  } catch (...) {
    Application->HandleException();
  }
  return 0;
}
