/*
 * Maps the layer's form and control descriptions onto one fixed-size Qt window and its child
 * widgets. Each Add method builds a widget, sets what is particular to it and hands it to Place,
 * which wraps it in a QtControl for the caller to own. Events run the other way, through the
 * callbacks for clicks and for the close box. Buddies and tab order refer to widgets already
 * added. ShowModal is Show plus a nested event loop, which EndModal ends.
 */
#include "vcl/qt/QtForm.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

#include "vcl/qt/FileDropLineEdit.h"
#include "vcl/qt/FormWidget.h"
#include "vcl/qt/PanelWidget.h"
#include "vcl/qt/QtControl.h"
#include "vcl/qt/QtText.h"

namespace vcl {

namespace {

Qt::WindowFlags WindowFlags(TFormBorderStyle BorderStyle) {
  // CustomizeWindowHint turns off Qt's default decorations, so the title bar gets just the buttons
  // listed.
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

// Centres the window with its frame: 400 by 300 on a 1920 by 1080 screen at the origin goes to
// 760, 390.
void CenterOnScreen(QWidget& Window) {
  QRect frame(QPoint(), Window.frameGeometry().size());
  frame.moveCenter(Window.screen()->geometry().center());
  Window.move(frame.topLeft());
}

// The cast is unchecked, so the control must come from this backend.
QWidget& WidgetOf(NativeControl& Control) { return static_cast<QtControl&>(Control).Widget(); }

class QtForm final : public NativeForm {
 public:
  QtForm(TForm& Form, const TFormDescription& Description)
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

  std::unique_ptr<NativeControl> AddLabel(const TLabelDescription& D) override {
    auto* label = new QLabel(ToQString(D.Caption));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto control = Place(label, D.Control);
    // Sized to its caption in the form's font, which it has now that it is on the form.
    label->resize(label->sizeHint());
    return control;
  }

  std::unique_ptr<NativeControl> AddEdit(const TEditDescription& D) override {
    auto* edit = new FileDropLineEdit;
    edit->setText(ToQString(D.Text));
    return Place(edit, D.Control);
  }

  std::unique_ptr<NativeControl> AddButton(const TButtonDescription& D,
                                           std::function<void()> Click) override {
    auto* button = new QPushButton(ToQString(D.Caption));
    // Enter presses the focused button, as on the forms this layer stands for.
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, button, std::move(Click));
    return Place(button, D.Control);
  }

  std::unique_ptr<NativeControl> AddCheckBox(const TCheckBoxDescription& D) override {
    auto* box = new QCheckBox(ToQString(D.Caption));
    box->setChecked(D.Checked);
    return Place(box, D.Control);
  }

  std::unique_ptr<NativeControl> AddPanel(const TPanelDescription& D) override {
    return Place(new PanelWidget(ToQString(D.Caption), D.BevelOuter, D.BevelInner), D.Control);
  }

  // A buddy is what Qt's accessibility takes a control's name from.
  void SetFocusControl(NativeControl& Label, NativeControl& Named) override {
    // `Label` must come from AddLabel, as this cast is unchecked too.
    static_cast<QLabel&>(WidgetOf(Label)).setBuddy(&WidgetOf(Named));
  }

  void SetTabOrder(const std::vector<NativeControl*>& Stops) override {
    // Chains neighbours in order: A, B, C gives A to B, then B to C. Fewer than two stops change
    // nothing.
    for (std::size_t i = 1; i < Stops.size(); ++i) {
      QWidget::setTabOrder(&WidgetOf(*Stops[i - 1]), &WidgetOf(*Stops[i]));
    }
  }

  void Show(NativeControl* Focus) override {
    // Read at each showing, so a title set after the form was made still counts.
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

  void ShowModal(NativeControl* Focus) override {
    QEventLoop loop;
    modalLoop_ = &loop;
    // Qt ignores a change of modality while a window is visible, so it is set before showing and
    // reset after hiding.
    widget_.setWindowModality(Qt::ApplicationModal);
    Show(Focus);
    loop.exec(QEventLoop::DialogExec);
    // The loop lives on this call's stack, so the pointer must not outlast it.
    modalLoop_ = nullptr;
    widget_.hide();
    widget_.setWindowModality(Qt::NonModal);
  }

  void EndModal() override {
    // Without a running modal loop this does nothing. Hiding is left to ShowModal, once its loop
    // returns.
    if (modalLoop_ != nullptr) {
      modalLoop_->quit();
    }
  }

  void Hide() override { widget_.hide(); }

 private:
  // Puts `Widget` on the form at its designed place and size, under the control's name.
  std::unique_ptr<NativeControl> Place(QWidget* Widget, const TControlDescription& Control) {
    // The QtControl owns the widget although the window becomes its parent, so controls must be
    // destroyed before the window, which would otherwise delete them first.
    auto control = std::make_unique<QtControl>(Widget);
    // Comes before the geometry, because setParent moves the widget to 0, 0.
    Widget->setParent(&widget_);
    Widget->setObjectName(ToQString(Control.Name));
    Widget->setGeometry(Control.Left, Control.Top, Control.Width, Control.Height);
    Widget->setEnabled(Control.Enabled);
    // Left unset when empty, so that Qt can take the name from the widget's text or its label.
    if (!Control.AccessibleName.empty()) {
      Widget->setAccessibleName(ToQString(Control.AccessibleName));
    }
    return control;
  }

  TFormDescription description_;
  FormWidget widget_;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace

// The close box calls back into `Form`, which must therefore outlive the returned window.
std::unique_ptr<NativeForm> NewQtForm(TForm& Form, const TFormDescription& Description) {
  return std::make_unique<QtForm>(Form, Description);
}

}  // namespace vcl
