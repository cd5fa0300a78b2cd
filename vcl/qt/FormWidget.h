#pragma once

#include <QWidget>
#include <functional>

namespace vcl {

// The top-level window of a form. Unlike a dialog it does not close on Esc; when the person
// closes it, it lets the form decide what that does.
class FormWidget : public QWidget {
 public:
  FormWidget(Qt::WindowFlags Flags, std::function<void()> OnClose);

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  std::function<void()> onClose_;
};

}  // namespace vcl
