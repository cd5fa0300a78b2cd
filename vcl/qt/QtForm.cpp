#include "QtForm.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

#include "FileDropLineEdit.h"
#include "PanelWidget.h"
#include "QtControl.h"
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

QWidget& WidgetOf(NativeControl& Control) { return static_cast<QtControl&>(Control).Widget(); }

}  // namespace

QtForm::QtForm(TForm& Form, const TFormDescription& Description)
    : description_(Description),
      widget_(WindowFlags(Description.BorderStyle), [&Form] { Form.Close(); }) {
  widget_.setObjectName(ToQString(description_.Name));
  widget_.setWindowTitle(ToQString(description_.Caption));
  widget_.setFixedSize(description_.ClientWidth, description_.ClientHeight);
  widget_.setFont(FontOf(description_.Font));
  if (description_.Position == poDesigned) {
    widget_.move(description_.Left, description_.Top);
  }
}

std::unique_ptr<NativeControl> QtForm::Place(QWidget* Widget, const TControlDescription& Control) {
  auto control = std::make_unique<QtControl>(Widget);
  Widget->setParent(&widget_);
  Widget->setObjectName(ToQString(Control.Name));
  Widget->setGeometry(Control.Left, Control.Top, Control.Width, Control.Height);
  Widget->setEnabled(Control.Enabled);
  return control;
}

std::unique_ptr<NativeControl> QtForm::AddLabel(const TLabelDescription& D) {
  auto* label = new QLabel(ToQString(D.Caption));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return Place(label, D.Control);
}

std::unique_ptr<NativeControl> QtForm::AddEdit(const TEditDescription& D) {
  auto* edit = new FileDropLineEdit;
  edit->setText(ToQString(D.Text));
  return Place(edit, D.Control);
}

std::unique_ptr<NativeControl> QtForm::AddButton(const TButtonDescription& D,
                                                 std::function<void()> Click) {
  auto* button = new QPushButton(ToQString(D.Caption));
  // Enter presses the focused button, as on the forms this layer stands for.
  button->setAutoDefault(true);
  QObject::connect(button, &QPushButton::clicked, button, std::move(Click));
  return Place(button, D.Control);
}

std::unique_ptr<NativeControl> QtForm::AddCheckBox(const TCheckBoxDescription& D) {
  auto* box = new QCheckBox(ToQString(D.Caption));
  box->setChecked(D.Checked);
  return Place(box, D.Control);
}

std::unique_ptr<NativeControl> QtForm::AddPanel(const TPanelDescription& D) {
  return Place(new PanelWidget(ToQString(D.Caption), D.BevelOuter, D.BevelInner), D.Control);
}

void QtForm::SetTabOrder(const std::vector<NativeControl*>& Stops) {
  for (std::size_t i = 1; i < Stops.size(); ++i) {
    QWidget::setTabOrder(&WidgetOf(*Stops[i - 1]), &WidgetOf(*Stops[i]));
  }
}

void QtForm::Show(NativeControl* Focus) {
  widget_.setWindowIconText(ToQString(Application->Title()));
  const bool centred = description_.Position == poScreenCenter;
  if (centred) {
    CenterOnScreen(widget_);
  }
  widget_.show();
  if (centred) {
    // Again, now that the window system has put its frame around the window.
    CenterOnScreen(widget_);
  }
  widget_.activateWindow();
  if (Focus != nullptr) {
    WidgetOf(*Focus).setFocus(Qt::ActiveWindowFocusReason);
  }
}

void QtForm::ShowModal(NativeControl* Focus) {
  QEventLoop loop;
  modalLoop_ = &loop;
  widget_.setWindowModality(Qt::ApplicationModal);
  Show(Focus);
  loop.exec(QEventLoop::DialogExec);
  modalLoop_ = nullptr;
  widget_.hide();
  widget_.setWindowModality(Qt::NonModal);
}

void QtForm::EndModal() {
  if (modalLoop_ != nullptr) {
    modalLoop_->quit();
  }
}

void QtForm::Hide() { widget_.hide(); }

}  // namespace vcl
