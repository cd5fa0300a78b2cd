#pragma once

#include <QWidget>
#include <functional>

namespace vcl {

// The top-level window of a form. Unlike a dialog it does not close on Esc; it tells the form
// when it has been closed.
class FormWidget : public QWidget {
 public:
  FormWidget(Qt::WindowFlags Flags, std::function<void()> OnClosed);

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  std::function<void()> onClosed_;
};

}  // namespace vcl
