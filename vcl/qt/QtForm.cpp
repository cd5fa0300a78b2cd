#include <QApplication>
#include <QFont>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

#include "FormImpl.h"
#include "QtText.h"

namespace vcl {

namespace {

Qt::WindowFlags WindowFlags(TFormBorderStyle BorderStyle) {
  const Qt::WindowFlags common = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint;
  if (BorderStyle == bsDialog) {
    return Qt::Dialog | common;
  }
  return Qt::Window | common | Qt::WindowMinimizeButtonHint;
}

QFont FontOf(const TFont& Font) {
  QFont font(ToQString(Font.Name));
  // The layout's pixels are pixels at 96 pixels per inch, which is what Qt's pixel sizes are.
  font.setPixelSize(std::abs(Font.Height));
  return font;
}

void CenterOnScreen(QWidget& Window) {
  QRect frame(QPoint(), Window.frameGeometry().size());
  frame.moveCenter(Window.screen()->geometry().center());
  Window.move(frame.topLeft());
}

}  // namespace

TForm::Impl::Impl(TForm& Owner, const TFormDescription& FormDescription)
    : Form(Owner),
      Description(FormDescription),
      Widget(WindowFlags(FormDescription.BorderStyle), [this] { Closed(); }) {
  Widget.setObjectName(ToQString(Description.Name));
  Widget.setWindowTitle(ToQString(Description.Caption));
  Widget.setFixedSize(Description.ClientWidth, Description.ClientHeight);
  Widget.setFont(FontOf(Description.Font));
  if (Description.Position == poDesigned) {
    Widget.move(Description.Left, Description.Top);
  }
}

void TForm::Impl::AddTabStop(int TabOrder, QWidget* Control) {
  TabStops.emplace(TabOrder, Control);
}

void TForm::Impl::ChainTabStops() {
  QWidget* previous = nullptr;
  for (const auto& [order, control] : TabStops) {
    if (previous != nullptr) {
      QWidget::setTabOrder(previous, control);
    }
    previous = control;
  }
}

void TForm::Impl::Closed() {
  if (ModalLoop != nullptr) {
    ModalLoop->quit();
  }
  if (Application != nullptr && Application->MainForm() == &Form) {
    QCoreApplication::quit();
  }
}

TForm::TForm(TComponent* Owner, const TFormDescription& Description)
    : TComponent(Owner), impl_(std::make_unique<Impl>(*this, Description)) {}

// The controls go before the window they sit in.
TForm::~TForm() { DestroyComponents(); }

void TForm::Show() {
  QWidget& widget = impl_->Widget;
  widget.setWindowIconText(ToQString(Application->Title()));
  const bool centred = impl_->Description.Position == poScreenCenter;
  if (centred) {
    CenterOnScreen(widget);
  }
  impl_->ChainTabStops();
  widget.show();
  if (centred) {
    // Again, now that the window system has put its frame around the window.
    CenterOnScreen(widget);
  }
  widget.activateWindow();
  const auto first =
      std::find_if(impl_->TabStops.begin(), impl_->TabStops.end(), [](const auto& stop) {
        return (stop.second->focusPolicy() & Qt::TabFocus) != 0 && stop.second->isEnabled();
      });
  if (first != impl_->TabStops.end()) {
    first->second->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TForm::ShowModal() {
  QEventLoop loop;
  impl_->ModalLoop = &loop;
  impl_->Widget.setWindowModality(Qt::ApplicationModal);
  Show();
  loop.exec(QEventLoop::DialogExec);
  impl_->ModalLoop = nullptr;
  impl_->Widget.setWindowModality(Qt::NonModal);
}

void TForm::Close() { impl_->Widget.close(); }

}  // namespace vcl
