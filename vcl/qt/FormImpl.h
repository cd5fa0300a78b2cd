#pragma once

#include <QEventLoop>
#include <map>

#include "FormWidget.h"
#include "vcl/Forms.h"

namespace vcl {

struct TForm::Impl {
  Impl(TForm& Form, const TFormDescription& Description);
  // Puts `Control` into the tab order at `TabOrder`; stops are chained when the form is shown.
  void AddTabStop(int TabOrder, QWidget* Control);
  void ChainTabStops();
  void Closed();

  TForm& Form;
  TFormDescription Description;
  FormWidget Widget;
  std::multimap<int, QWidget*> TabStops;
  QEventLoop* ModalLoop = nullptr;
};

}  // namespace vcl
