#include "FormWidget.h"

#include <QCloseEvent>

namespace vcl {

FormWidget::FormWidget(Qt::WindowFlags Flags, std::function<void()> OnClosed)
    : QWidget(nullptr, Flags), onClosed_(std::move(OnClosed)) {}

void FormWidget::closeEvent(QCloseEvent* Event) {
  Event->accept();
  onClosed_();
}

}  // namespace vcl
